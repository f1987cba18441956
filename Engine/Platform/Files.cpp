#include "Engine/Platform/Files.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include "Engine/Base/Log.h"
#include "Engine/Platform/HostService.h"

namespace vorpa {

namespace fs = std::filesystem;

namespace {

/// Damaged copies of one file that are kept at once.
constexpr std::size_t kDamagedCopies = 5;

/// The first copy is NAME.damaged, and each later one NAME.N.damaged, counting on, so that each keeps the name that
/// the log gave it.
std::string damagedName(std::string_view name, int number) {
    return number == 1 ? fmt::format("{}.damaged", name) : fmt::format("{}.{}.damaged", name, number);
}

/// The number of `copy` among the damaged copies of `name`, if it is one.
std::optional<int> damagedNumber(std::string_view copy, std::string_view name) {
    constexpr std::string_view kSuffix = ".damaged";
    if (copy.size() < name.size() + kSuffix.size() || !copy.starts_with(name) || !copy.ends_with(kSuffix))
        return std::nullopt;
    std::string_view middle = copy.substr(name.size(), copy.size() - name.size() - kSuffix.size());
    if (middle.empty()) return 1;
    if (!middle.starts_with('.')) return std::nullopt;
    middle.remove_prefix(1);
    int number = 0;
    const auto [end, error] = std::from_chars(middle.data(), middle.data() + middle.size(), number);
    if (error != std::errc{} || end != middle.data() + middle.size() || number < 2) return std::nullopt;
    return number;
}

/// The numbers of the damaged copies of `file` that are kept, the oldest first.
std::vector<int> damagedCopiesOf(const fs::path& file) {
    std::vector<int> numbers;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(file.parent_path(), error)) {
        if (const auto number = damagedNumber(entry.path().filename().string(), file.filename().string()))
            numbers.push_back(*number);
    }
    std::ranges::sort(numbers);
    return numbers;
}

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
    const std::vector<int> kept = damagedCopiesOf(_writableFolder / name);
    const auto copyName = [name](int number) {
        const fs::path file(name);
        return (file.parent_path() / damagedName(file.filename().string(), number)).string();
    };
    const std::string aside = copyName(kept.empty() ? 1 : kept.back() + 1);
    if (!write(aside, bytes)) return aside;
    // The oldest go, so that a file damaged again and again cannot fill the disk.
    std::error_code ignored;
    for (std::size_t gone = 0; gone + kDamagedCopies <= kept.size(); ++gone)
        fs::remove(_writableFolder / copyName(kept[gone]), ignored);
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
