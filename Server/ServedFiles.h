#pragma once

#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "Rules/SlotKind.h"

namespace vorpa::server {

/// The body of an HTTP answer.
struct Content {
    std::string bytes;
    std::string type;
};

/// What the server hands out by GET: packages, version texts, pictures and a few pages.
class ServedFiles {
public:
    explicit ServedFiles(std::filesystem::path folder) : _folder(std::move(folder)) {}

    /// Nothing for a path that does not exist or leaves the served folders.
    std::optional<Content> find(std::string_view path) const;

    /// Byte for byte what the machine's version text holds; nothing when it has no package.
    std::optional<std::string> packageVersion(SlotKind machine) const;

    /// Serves `bytes` at `path` from now on, leaving the folder as it is.
    void replace(std::string path, std::string bytes);

    static std::string packagePath(SlotKind machine);
    static std::string versionPath(SlotKind machine);

private:
    std::optional<std::string> read(std::string_view path) const;

    std::filesystem::path _folder;
    mutable std::mutex _mutex;
    std::map<std::string, std::string, std::less<>> _replaced;
};

}  // namespace vorpa::server
