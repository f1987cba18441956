/*
 * Answers a path with bytes from the first source that has them: a built-in page, then a
 * replacement set at run time, then a file on disk. Package versions take the same route through
 * `read`, so a replaced version text is seen by both. The lock covers only the replacements, and
 * disk reads go on without it.
 */
#include "Server/ServedFiles.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

#include "Rules/MachineCatalogue.h"
#include "Server/Pages.h"

namespace vorpa::server {
namespace {

constexpr std::pair<std::string_view, std::string_view> kContentTypes[]{
    {".zip", "application/zip"}, {".txt", "text/plain"}, {".png", "image/png"}, {".jpg", "image/jpeg"}};

std::string contentTypeOf(std::string_view path) {
    for (const auto& [ending, type] : kContentTypes) {
        // Capitals count: a path ending in ".PNG" gets the general type below.
        if (path.ends_with(ending)) return std::string(type);
    }
    return "application/octet-stream";
}

bool staysInServedFolders(std::string_view path) {
    // Taken as unsigned because `std::isalnum` is undefined for negative values, which bytes above
    // 127 can have as plain char.
    const auto isPlain = [](unsigned char c) {
        return std::isalnum(c) || c == '/' || c == '.' || c == '_' || c == '-';
    };
    return (path.starts_with("/packages/") || path.starts_with("/pictures/")) && std::ranges::all_of(path, isPlain) &&
           path.find("/.") == path.npos;
}

}  // namespace

std::optional<Content> ServedFiles::find(std::string_view path) const {
    if (auto page = findPage(path)) return Content{std::move(*page), "text/html; charset=utf-8"};
    if (auto bytes = read(path)) return Content{std::move(*bytes), contentTypeOf(path)};
    return std::nullopt;
}

std::optional<std::string> ServedFiles::packageVersion(SlotKind machine) const {
    return rules::machineEntry(machine).hasPackage() ? read(versionPath(machine)) : std::nullopt;
}

void ServedFiles::replace(std::string path, std::string bytes) {
    const std::scoped_lock lock(_mutex);
    _replaced[std::move(path)] = std::move(bytes);
}

std::string ServedFiles::packagePath(SlotKind machine) {
    return "/packages/" + std::string(rules::machineEntry(machine).packageFile);
}

std::string ServedFiles::versionPath(SlotKind machine) {
    return "/packages/" + std::string(rules::machineEntry(machine).versionFile);
}

std::optional<std::string> ServedFiles::read(std::string_view path) const {
    {
        const std::scoped_lock lock(_mutex);
        // Looked up before the folder and path checks, so a replacement is served even with no
        // folder set. The caller gets a copy, which a later `replace` does not touch.
        if (const auto replaced = _replaced.find(path); replaced != _replaced.end()) return replaced->second;
    }
    if (_folder.empty() || !staysInServedFolders(path)) return std::nullopt;

    // The leading slash must go, since joining an absolute path would discard `_folder`.
    const std::filesystem::path file = _folder / path.substr(1);
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) return std::nullopt;
    const std::ifstream stream(file, std::ios::binary);
    if (!stream) return std::nullopt;
    std::ostringstream bytes;
    // An empty file makes this insertion set the fail bit, yet the text below is still returned,
    // empty, so the file counts as found.
    bytes << stream.rdbuf();
    return std::move(bytes).str();
}

}  // namespace vorpa::server
