#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace vorpa::bake {

/// Packs the files at `root / name` under their names. The same files always give the same bytes.
void writeZip(const std::filesystem::path& archive, const std::filesystem::path& root,
              const std::vector<std::string>& names);

}  // namespace vorpa::bake
