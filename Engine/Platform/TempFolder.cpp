#include "Engine/Platform/TempFolder.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>

namespace vorpa {

namespace fs = std::filesystem;

TempFolder::TempFolder(const fs::path& parent) {
    std::string name = parent / "vorpa-XXXXXX";
    if (!::mkdtemp(name.data())) throw fs::filesystem_error("cannot make", name, {errno, std::generic_category()});
    _path = name;
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    fs::remove_all(_path, ignored);
}

fs::path TempFolder::write(const fs::path& name, std::string_view bytes) const {
    const fs::path file = _path / name;
    fs::create_directories(file.parent_path());
    if (!std::ofstream(file, std::ios::binary).write(bytes.data(), std::ssize(bytes)).flush()) {
        throw fs::filesystem_error("cannot write", file, std::make_error_code(std::errc::io_error));
    }
    return file;
}

}  // namespace vorpa
