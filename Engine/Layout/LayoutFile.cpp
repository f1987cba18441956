#include "Engine/Layout/LayoutFile.h"

#include <utility>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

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

constexpr std::string_view kExtension = ".lytb";

/// Reads a file's nodes, each before its children.
class NodeReading {
public:
    explicit NodeReading(LayoutFile& file) : _file(file) {}

    std::uint32_t read(const Json& source) {
        using namespace std::literals;
        if (!source.is_object()) throw std::runtime_error{"a node is not a map"};
        const auto index = static_cast<std::uint32_t>(_file.nodes.size());
        _file.nodes.emplace_back();
        LayoutNode node;
        const Json* type = nullptr;
        const Json* className = nullptr;
        const Json* file = nullptr;
        const Json* children = nullptr;
        for (const auto& [key, value] : source.items()) {
            if (key == "type"sv) {
                type = &value;
            } else if (key == "class"sv) {
                className = &value;
            } else if (key == "file"sv) {
                file = &value;
            } else if (key == "member"sv) {
                node.member = value.get<std::string>();
                layout::readSetting(key, value, node.settings);  // which names the node too
            } else if (key == "handler"sv) {
                node.handler = value.get<std::string>();
            } else if (key == "id"sv) {
                node.id = value.get<std::string>();
            } else if (key == "content"sv) {
                node.content = read(value);
            } else if (key == "children"sv) {
                children = &value;
            } else if (layout::readSetting(key, value, node.settings)) {
                if ((key == "image"sv || key == "pressedImage"sv || key == "disabledImage"sv) && value.is_string())
                    _file.images.push_back(value.get<std::string>());
            }
        }
        layout::putInOrder(node.settings);
        readKind(type ? type->get<std::string>() : std::optional<std::string>{}, className, file, node);
        if (children) {
            for (const Json& child : *children)
                node.children.push_back(read(child));
        }
        _file.nodes[index] = std::move(node);
        return index;
    }

private:
    /// An embedded file's root, a registered class, or a built-in type, which is a plain node when none is named.
    void readKind(const std::optional<std::string>& type, const Json* className, const Json* file, LayoutNode& node) {
        if (type == "embed") {
            if (!file) throw std::runtime_error{"an embedded file is not named"};
            node.file = layoutPath(file->get<std::string>());
            _file.embedded.push_back(node.file);
            return;
        }
        if (className) node.className = className->get<std::string>();
        if (node.className.empty()) node.make = layout::makerOfType(type.value_or("node"));
    }

    LayoutFile& _file;
};

/// The classes of a file that has just been read, which only the main thread may look up.
std::shared_ptr<const LayoutFile> withClassesFound(std::shared_ptr<LayoutFile> file) {
    const LayoutRegistry& registry = layoutRegistry();
    for (LayoutNode& node : file->nodes) {
        if (!node.className.empty()) node.make = registry.find(node.className);
    }
    return file;
}

}  // namespace

std::string layoutPath(std::string_view path) {
    return fmt::format("{}{}", path, path.ends_with(kExtension) ? "" : kExtension);
}

LayoutFile LayoutFile::decode(const std::string& path, std::string_view bytes) {
    std::optional<Json> root = readCbor(bytes, kMaxDepth);
    if (!root || !root->is_object()) throw std::runtime_error{"the file is damaged"};
    LayoutFile file{path};
    NodeReading{file}.read(*root);

    for (const Json& sheet : root->value("sheets", Json::array()))
        file.sheets.push_back(sheet.get<std::string>());
    if (const auto autoplay = root->find("autoplay"); autoplay != root->end() && autoplay->is_string())
        file.autoplay = autoplay->get<std::string>();
    const auto timelines = root->find("timelines");
    file.timelines = std::make_shared<TimelineSet>(path, timelines != root->end() ? *timelines : Json::object());
    return file;
}

std::shared_ptr<const LayoutFile> LayoutFile::load(const std::string& path) {
    auto& cached = director().service<LayoutCache>().files[path];
    if (!cached) {
        const std::optional<std::string> bytes = files().read(path);
        if (!bytes) throw std::runtime_error{"the file is missing"};
        cached = withClassesFound(std::make_shared<LayoutFile>(decode(path, *bytes)));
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
    std::vector<std::shared_ptr<LayoutFile>> read =
        WorkerPool::shared().makeEach(std::span{std::as_const(missing)}, [&](const std::string& path) {
            std::shared_ptr<LayoutFile> file;
            try {
                if (const std::optional<std::string> bytes = found.read(path))
                    file = std::make_shared<LayoutFile>(decode(path, *bytes));
            } catch (const std::exception&) {
                // left for `load` to tell
            }
            return file;
        });
    for (std::size_t index = 0; index < missing.size(); ++index) {
        if (read[index]) cached[missing[index]] = withClassesFound(std::move(read[index]));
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
