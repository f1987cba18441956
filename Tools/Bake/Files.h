#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vorpa::bake {

std::string readFile(const std::filesystem::path& path);
/// Creates the folders, and replaces the file in one step so that no other process sees half of it.
void writeFile(const std::filesystem::path& path, std::string_view bytes);
/// Every file below the folder, relative to it and sorted.
std::vector<std::string> filesBelow(const std::filesystem::path& folder);
/// 32 hexadecimal digits that stand for the bytes.
std::string digest(std::string_view bytes);

}  // namespace vorpa::bake
