#include "Engine/Layout/LayoutFile.h"

#include "Engine/Director.h"
#include "Engine/Layout/CborReader.h"
#include "Engine/Layout/Layout.h"
#include "Engine/Platform/Files.h"

namespace vorpa {
namespace {

struct LayoutCache {
    std::map<std::string, std::shared_ptr<const LayoutFile>> files;
    Subscription purging = director().afterSceneChange([this] { files.clear(); });
};

/// Deep enough for any layout, and shallow enough for the stack of the reader, which is recursive.
constexpr int kMaxDepth = 100;

}  // namespace

LayoutFile LayoutFile::decode(const std::string& path, std::string_view bytes) {
    std::optional<Json> root = readCbor(bytes, kMaxDepth);
    if (!root || !root->is_object()) throw std::runtime_error{"the file is damaged"};
    LayoutFile file{path, std::move(*root)};

    Json timelines = Json::object();
    if (const auto found = file.root.find("timelines"); found != file.root.end()) {
        timelines = std::move(*found);
        file.root.erase(found);
    }
    file.timelines = std::make_shared<TimelineSet>(path, timelines);
    return file;
}

std::shared_ptr<const LayoutFile> LayoutFile::load(const std::string& path) {
    auto& cached = director().service<LayoutCache>().files[path];
    if (!cached) {
        const std::optional<std::string> bytes = files().read(path);
        if (!bytes) throw std::runtime_error{"the file is missing"};
        cached = std::make_shared<LayoutFile>(decode(path, *bytes));
    }
    return cached;
}

void purgeLayouts() {
    director().service<LayoutCache>().files.clear();
}

}  // namespace vorpa
