#pragma once

#include <filesystem>
#include <string_view>

namespace vorpa {

/// A new private folder that is removed, with all it holds, when this object dies.
class TempFolder {
public:
    /// Throws `std::filesystem::filesystem_error` if the folder cannot be made.
    explicit TempFolder(const std::filesystem::path& parent = std::filesystem::temp_directory_path());
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder();

    const std::filesystem::path& path() const { return _path; }
    /// Whether the folder's name is of the kind that this gives, as one may be that a killed run left behind.
    static bool isNamedLikeOne(const std::filesystem::path& folder);
    /// Writes a file below the folder, making the folders on its way, and gives its path.
    std::filesystem::path write(const std::filesystem::path& name, std::string_view bytes) const;

private:
    std::filesystem::path _path;
};

}  // namespace vorpa
