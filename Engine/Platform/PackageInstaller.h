#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace vorpa {

inline constexpr std::uint64_t kMaxUnpackedBytes = 256 << 20;

enum class InstallResult { Installed, BadPackage, CannotWrite };

/// Unpacks a zip into `storage`, all of it or nothing, and warns of what was wrong. Every entry must lie in a folder
/// that is new or that the package of this name made earlier; that folder is replaced whole. Any thread may call it.
InstallResult installPackage(const std::string& name, std::string_view zip, const std::filesystem::path& storage,
                             std::uint64_t maxUnpackedBytes = kMaxUnpackedBytes);

}  // namespace vorpa
