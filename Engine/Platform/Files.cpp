#include "Engine/Platform/Files.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include <fcntl.h>
#include <sys/stat.h>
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

/// Fills `bytes` whole, or fails.
bool readAll(int descriptor, std::string& bytes) {
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t read = ::read(descriptor, bytes.data() + done, bytes.size() - done);
        if (read < 0 && errno == EINTR) continue;
        if (read <= 0) return false;
        done += read;
    }
    return true;
}

/// A name that a package or the game gives stays among the game's files: it is not absolute and does not climb.
bool staysInside(std::string_view name) {
    const fs::path path{name};
    if (path.has_root_path() || std::ranges::find(path, "..") != path.end()) {
        logging::warn("\"{}\" lies outside the game's files", name);
        return false;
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
    if (!staysInside(name)) return std::nullopt;
    for (const fs::path& folder : _searchPaths) {
        std::error_code error;
        if (fs::path candidate = folder / name; fs::is_regular_file(candidate, error)) return candidate;
    }
    return std::nullopt;
}

std::optional<std::string> Files::read(std::string_view name) const {
    std::optional<Found> found = readFound(name);
    return found ? std::optional{std::move(found->bytes)} : std::nullopt;
}

std::optional<Files::Found> Files::readFound(std::string_view name, std::size_t most) const {
    if (!staysInside(name)) return std::nullopt;
    // Opening a name that is missing fails as fast as asking about it would.
    for (const fs::path& folder : _searchPaths) {
        fs::path candidate = folder / name;
        if (std::optional<std::string> bytes = readFile(candidate, most))
            return Found{std::move(candidate), std::move(*bytes)};
    }
    return std::nullopt;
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

std::string Files::keepAside(std::string_view name, std::string_view bytes) const {
    std::string aside = std::string(name) + ".damaged";
    write(aside, bytes);
    return aside;
}

Files& files() {
    return hostService<Files>();
}

fs::path installedShareFolder() {
    return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "share";
}

std::optional<std::string> readFile(const fs::path& path, std::size_t most) {
    // Not blocking, so that a pipe of that name is refused rather than waited for.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (descriptor < 0) return std::nullopt;
    // Measured once it is open, since the name may be given to a new file at any moment.
    struct stat status {};
    std::optional<std::string> bytes;
    if (::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode)) {
        bytes.emplace(std::min<std::size_t>(status.st_size, most), '\0');
        if (!readAll(descriptor, *bytes)) bytes.reset();
    }
    ::close(descriptor);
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
