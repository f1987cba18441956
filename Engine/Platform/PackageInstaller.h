#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace vorpa {

inline constexpr std::uint64_t kMaxUnpackedBytes = 256 << 20;

enum class InstallResult { Installed, BadPackage, CannotWrite };

/// The one folder of `storage` that a package may write. It is a plain name: no dot, no slash.
struct PackagePlace {
    std::filesystem::path storage;
    std::string folder;
};

/// Removes what installs into `storage` left when they were killed half-way, which is the size of a package or more:
/// the start does it, so that it goes even when nothing is installed again.
void removeUnfinishedInstalls(const std::filesystem::path& storage);

/// Unpacks a zip, all of it or nothing, into its place, whose folder it replaces whole, and warns of what was wrong.
/// Every entry must lie in that folder. Any thread may call it.
InstallResult installPackage(const std::string& name, std::string_view zip, const PackagePlace& place,
                             std::uint64_t maxUnpackedBytes = kMaxUnpackedBytes);

}  // namespace vorpa
