/*
 * Makes a uniquely named folder, writes files below it, and removes the whole tree in the
 * destructor, where errors are swallowed because a destructor must not throw.
 */
#include "Engine/Platform/TempFolder.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>

namespace vorpa {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kPrefix = "vorpa-";
constexpr std::string_view kPattern = "XXXXXX";

}  // namespace

TempFolder::TempFolder(const fs::path& parent) {
    std::string name = parent / (std::string(kPrefix) + std::string(kPattern));
    // `mkdtemp` overwrites the six X's in place, so `name` holds the real path afterwards.
    if (!::mkdtemp(name.data())) throw fs::filesystem_error("cannot make", name, {errno, std::generic_category()});
    _path = name;
}

bool TempFolder::isNamedLikeOne(const fs::path& folder) {
    const std::string name = folder.filename().string();
    // "vorpa-a1B2c3" has 6 + 6 characters and matches; "vorpa-cache" has 11 and does not.
    return name.size() == kPrefix.size() + kPattern.size() && name.starts_with(kPrefix);
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    fs::remove_all(_path, ignored);
}

fs::path TempFolder::write(const fs::path& name, std::string_view bytes) const {
    const fs::path file = _path / name;
    fs::create_directories(file.parent_path());
    // The flush brings out a write error that buffering would hide, such as a full disk.
    if (!std::ofstream(file, std::ios::binary).write(bytes.data(), std::ssize(bytes)).flush()) {
        throw fs::filesystem_error("cannot write", file, std::make_error_code(std::errc::io_error));
    }
    return file;
}

}  // namespace vorpa
