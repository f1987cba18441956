#include "Engine/Platform/Files.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include <unistd.h>

#include "Engine/Base/Log.h"
#include "Engine/Platform/HostService.h"

namespace vorpa {

namespace fs = std::filesystem;

namespace {

bool writeAll(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes.remove_prefix(written);
    }
    return true;
}

}  // namespace

Files::Files(fs::path packagedFolder, fs::path writableFolder)
    : _packagedFolder(fs::absolute(packagedFolder)),
      _writableFolder(fs::absolute(writableFolder)),
      _searchPaths{_packagedFolder} {}

void Files::addSearchPath(const fs::path& folder) {
    _searchPaths.push_back(_packagedFolder / folder);
}

std::optional<fs::path> Files::resolve(std::string_view name) const {
    for (const fs::path& folder : _searchPaths) {
        std::error_code error;
        if (fs::path candidate = folder / name; fs::is_regular_file(candidate, error)) return candidate;
    }
    return std::nullopt;
}

std::optional<std::string> Files::read(std::string_view name) const {
    const auto path = resolve(name);
    return path ? readFile(*path) : std::nullopt;
}

std::optional<std::string> Files::readWritable(std::string_view name) const {
    return readFile(_writableFolder / name);
}

bool Files::write(std::string_view name, std::string_view bytes) const {
    const fs::path path = _writableFolder / name;
    if (writeFileAtomically(path, bytes)) return true;
    logging::warn("cannot write {}", path.string());
    return false;
}

Files& files() {
    return hostService<Files>();
}

fs::path installedShareFolder() {
    return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "share";
}

std::optional<std::string> readFile(const fs::path& path) {
    std::error_code error;
    if (!fs::is_regular_file(path, error)) return std::nullopt;
    // Measured once it is open, since the name may be given to a new file at any moment.
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file) return std::nullopt;
    std::string bytes(file.tellg(), '\0');
    if (!file.seekg(0).read(bytes.data(), std::ssize(bytes))) return std::nullopt;
    return bytes;
}

bool writeFileAtomically(const fs::path& path, std::string_view bytes) {
    std::string draft = path.string() + ".XXXXXX";
    const int descriptor = ::mkstemp(draft.data());  // made with mode 0600
    if (descriptor < 0) return false;
    const bool written = writeAll(descriptor, bytes) && ::fdatasync(descriptor) == 0;
    if (::close(descriptor) == 0 && written && std::rename(draft.c_str(), path.c_str()) == 0) return true;
    std::remove(draft.c_str());
    return false;
}

}  // namespace vorpa
