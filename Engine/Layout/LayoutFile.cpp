#include "Engine/Layout/LayoutFile.h"

#include <utility>

#include "Engine/Director.h"
#include "Engine/Layout/CborReader.h"
#include "Engine/Layout/Layout.h"
#include "Engine/Platform/BackgroundWork.h"
#include "Engine/Platform/Files.h"
#include "Engine/Platform/WorkerPool.h"

namespace vorpa {
namespace {

struct LayoutCache {
    std::map<std::string, std::shared_ptr<const LayoutFile>> files;
    /// The documents of a scene's layouts are many small pieces, which take a new scene's first step a while to free.
    Subscription purging =
        director().afterSceneChange([this] { BackgroundWork::shared().letGo(std::exchange(files, {})); });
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

std::vector<std::shared_ptr<const LayoutFile>> LayoutFile::loadTogether(std::span<const std::string> paths) {
    auto& cached = director().service<LayoutCache>().files;
    std::vector<std::string> missing;
    for (const std::string& path : paths) {
        if (!cached.contains(path) && std::ranges::find(missing, path) == missing.end()) missing.push_back(path);
    }
    const Files& found = files();
    std::vector<std::shared_ptr<const LayoutFile>> read =
        WorkerPool::shared().makeEach(std::span{std::as_const(missing)}, [&](const std::string& path) {
            std::shared_ptr<const LayoutFile> file;
            try {
                if (const std::optional<std::string> bytes = found.read(path))
                    file = std::make_shared<LayoutFile>(decode(path, *bytes));
            } catch (const std::exception&) {
                // left for `load` to tell
            }
            return file;
        });
    for (std::size_t index = 0; index < missing.size(); ++index) {
        if (read[index]) cached[missing[index]] = std::move(read[index]);
    }
    std::vector<std::shared_ptr<const LayoutFile>> loaded;
    for (const std::string& path : paths) {
        const auto found = cached.find(path);
        loaded.push_back(found != cached.end() ? found->second : nullptr);
    }
    return loaded;
}

void purgeLayouts() {
    director().service<LayoutCache>().files.clear();
}

}  // namespace vorpa
