#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vorpa {

/// Finds the game's files by name: in the packaged folder first, then along the search paths. It does not warn of a
/// missing file; the caller knows whether that matters.
class Files {
public:
    Files(std::filesystem::path packagedFolder, std::filesystem::path writableFolder);

    /// The player's own files and the downloaded packages.
    const std::filesystem::path& writableFolder() const { return _writableFolder; }
    /// Searches `folder` after the earlier ones. A relative folder lies in the packaged folder.
    void addSearchPath(const std::filesystem::path& folder);

    /// Where the file lies. A name that is absolute or climbs out with ".." is refused with a warning, so that what a
    /// package names stays in the packaged folder and along the search paths.
    std::optional<std::filesystem::path> resolve(std::string_view name) const;
    bool exists(std::string_view name) const { return resolve(name).has_value(); }
    std::optional<std::string> read(std::string_view name) const;
    struct Found {
        std::filesystem::path path;
        std::string bytes;
    };
    /// Where the file lies, and its bytes or at most its first `most`: the same as `resolve` and `readFile`, in fewer
    /// calls to the system.
    std::optional<Found> readFound(std::string_view name, std::size_t most = std::string::npos) const;

    /// Reads a file of the writable folder, whatever the search paths hold.
    std::optional<std::string> readWritable(std::string_view name) const;
    /// Replaces a file of the writable folder as `writeFileAtomically` does, and warns if it cannot.
    bool write(std::string_view name, std::string_view bytes) const;
    /// Keeps what was read of a damaged file of the writable folder beside it, out of the way of the next save, and
    /// gives the copy's name: NAME.damaged, then NAME.2.damaged and so on. The few latest copies are kept, so that a
    /// second damage leaves the first.
    std::string keepAside(std::string_view name, std::string_view bytes) const;

private:
    std::filesystem::path _packagedFolder;
    std::filesystem::path _writableFolder;
    std::vector<std::filesystem::path> _searchPaths;
};

Files& files();

/// The folder "share" beside the running program's own folder: it holds "res" and what the practice server serves.
std::filesystem::path installedShareFolder();

/// The whole file, or at most its first `most` bytes.
std::optional<std::string> readFile(const std::filesystem::path& path, std::size_t most = std::string::npos);
/// Leaves either the old file or the whole new one, whenever the program is killed. Only its owner may read it.
bool writeFileAtomically(const std::filesystem::path& path, std::string_view bytes);

}  // namespace vorpa
