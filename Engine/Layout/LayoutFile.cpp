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

/// A text where the file must have one.
std::string textIn(CborReader& in) {
    return in.peek() == CborReader::Kind::Text ? in.readText() : in.readJson().get<std::string>();
}

bool namesPicture(std::string_view key) {
    return key == "image" || key == "pressedImage" || key == "disabledImage";
}

/// Reads a file's nodes straight from its bytes, each before its children.
class NodeReading {
public:
    NodeReading(LayoutFile& file, CborReader& in) : _file(file), _in(in) {}

    /// The root, with what only the root has.
    void readRoot() {
        readNode([this](std::string_view key) {
            if (key == "sheets") {
                for (const Json& sheet : _in.readJson())
                    _file.sheets.push_back(sheet.get<std::string>());
            } else if (key == "autoplay") {
                const Json autoplay = _in.readJson();
                _file.autoplay = autoplay.is_string() ? std::optional{autoplay.get<std::string>()} : std::nullopt;
            } else if (key == "timelines") {
                _file.timelines = std::make_shared<TimelineSet>(_file.path, _in);
            } else {
                return false;
            }
            return true;
        });
        if (!_file.timelines) _file.timelines = std::make_shared<TimelineSet>(_file.path);
    }

private:
    /// `readOther(key)` reads the value of a key that a node does not know, if it knows it.
    template <class ReadOther>
    std::uint32_t readNode(ReadOther readOther) {
        if (_in.peek() != CborReader::Kind::Map) throw std::runtime_error{"a node is not a map"};
        if (_file.nodes.size() == kMaxLayoutNodes)
            throw std::runtime_error{fmt::format("it has more than {} nodes", kMaxLayoutNodes)};
        const auto index = static_cast<std::uint32_t>(_file.nodes.size());
        _file.nodes.emplace_back();
        LayoutNode node;
        std::optional<std::string> type;
        std::optional<Json> className;
        std::optional<Json> file;
        _in.readMap([&](const std::string& key) {
            if (key == "type") {
                type = textIn(_in);
            } else if (key == "class") {
                className = _in.readJson();
            } else if (key == "file") {
                file = _in.readJson();
            } else if (key == "handler") {
                node.handler = textIn(_in);
            } else if (key == "id") {
                node.id = textIn(_in);
            } else if (key == "content") {
                node.content = readNode(knowsNoOther);
            } else if (key == "children") {
                node.children = readChildren();
            } else if (!readOther(key)) {
                readSetting(key, node);
            }
        });
        layout::putInOrder(node.settings);
        readKind(type, className, file, node);
        _file.nodes[index] = std::move(node);
        return index;
    }

    static bool knowsNoOther(std::string_view) { return false; }

    void readSetting(const std::string& key, LayoutNode& node) {
        if (key == "member") {
            // which names the node as well
            const CborReader::Mark start = _in.mark();
            node.member = textIn(_in);
            _in.comeBack(start);
        }
        const bool isText = _in.peek() == CborReader::Kind::Text;
        if (!layout::readSetting(key, _in, node.settings)) {
            _in.readJson();
        } else if (isText && namesPicture(key)) {
            _file.images.push_back(node.settings.back().text);
        }
    }

    /// A list of nodes; a map's values or nothing (null) as well.
    std::vector<std::uint32_t> readChildren() {
        std::vector<std::uint32_t> children;
        if (_in.readNull()) return children;
        switch (_in.peek()) {
            case CborReader::Kind::Array:
                _in.readArray([&] { children.push_back(readNode(knowsNoOther)); });
                break;
            case CborReader::Kind::Map:
                _in.readMap([&](const std::string&) { children.push_back(readNode(knowsNoOther)); });
                break;
            default:
                throw std::runtime_error{"a node is not a map"};
        }
        return children;
    }

    /// An embedded file's root, a registered class, or a built-in type, which is a plain node when none is named.
    void readKind(const std::optional<std::string>& type, const std::optional<Json>& className,
                  const std::optional<Json>& file, LayoutNode& node) {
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
    CborReader& _in;
};

/// The bytes of a file, or nothing if it is missing. Throws if it is larger than any layout should be.
std::optional<std::string> readBounded(const Files& found, const std::string& path) {
    std::optional<Files::Found> file = found.readFound(path, kMaxLayoutBytes + 1);
    if (!file) return std::nullopt;
    if (file->bytes.size() > kMaxLayoutBytes)
        throw std::runtime_error{fmt::format("it is larger than {} bytes", kMaxLayoutBytes)};
    return std::move(file->bytes);
}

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
    LayoutFile file{path, bytes.size()};
    CborReader in(bytes, kMaxDepth);
    if (in.peek() != CborReader::Kind::Map) throw std::runtime_error{"the file is damaged"};
    NodeReading{file, in}.readRoot();
    if (!in.atEnd()) throw std::runtime_error{"the file is damaged"};
    return file;
}

std::shared_ptr<const LayoutFile> LayoutFile::load(const std::string& path) {
    auto& cached = director().service<LayoutCache>().files[path];
    if (!cached) {
        const std::optional<std::string> bytes = readBounded(files(), path);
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
                if (const std::optional<std::string> bytes = readBounded(found, path))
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
