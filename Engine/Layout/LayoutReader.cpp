#include "Engine/Layout/LayoutReader.h"

#include "Engine/Base/Log.h"
#include "Engine/Graphics/PictureCache.h"
#include "Engine/Layout/Layout.h"
#include "Engine/Layout/NodeProperties.h"
#include "Engine/Layout/TimelinePlayer.h"
#include "Engine/Nodes/Button.h"
#include "Engine/Nodes/ScrollView.h"

namespace vorpa {
namespace {

constexpr std::string_view kExtension = ".lytb";
constexpr int kMaxOpenFiles = 12;

std::string withExtension(std::string_view path) {
    return fmt::format("{}{}", path, path.ends_with(kExtension) ? "" : kExtension);
}

/// What the nodes of a file name that is worth reading ahead: the files that they embed, and their pictures. Each
/// node's members are gone through once, as a file of many nodes, such as a hundred pay lines, has many to look at.
struct ReadAhead {
    std::vector<std::string> embedded;
    std::vector<std::string> images;

    void collect(const Json& node) {
        using namespace std::literals;
        if (!node.is_object()) return;
        bool embeds = false;
        const Json* file = nullptr;
        for (const auto& [key, value] : node.items()) {
            if (key == "children"sv || key == "content"sv) {
                collectEach(value);
            } else if (key == "type"sv) {
                embeds = value == "embed";
            } else if (key == "file"sv) {
                file = &value;
            } else if ((key == "image"sv || key == "pressedImage"sv || key == "disabledImage"sv) && value.is_string()) {
                images.push_back(value.get<std::string>());
            }
        }
        if (embeds && file && file->is_string()) embedded.push_back(withExtension(file->get<std::string>()));
    }
    /// A list of nodes, or one.
    void collectEach(const Json& nodes) {
        if (!nodes.is_array()) return collect(nodes);
        for (const Json& node : nodes)
            collect(node);
    }
};

/// A file that embeds many has them, and those that they embed, read together first, a level at a time, and the
/// files of the pictures that it and they name found together.
void readAhead(const Json& root) {
    ReadAhead ahead;
    ahead.collect(root);
    std::vector<std::string> level = std::move(ahead.embedded);
    // Deeper than that, the reader refuses the files anyway.
    for (int depth = 1; depth < kMaxOpenFiles && !level.empty(); ++depth) {
        ReadAhead inner;
        for (const std::shared_ptr<const LayoutFile>& file : LayoutFile::loadTogether(level)) {
            if (file) inner.collect(file->root);
        }
        ahead.images.insert(ahead.images.end(), inner.images.begin(), inner.images.end());
        level = std::move(inner.embedded);
    }
    pictures().findTogether(ahead.images);
}

}  // namespace

Ref<Node> LayoutReader::read(std::string_view path) {
    const Ref<Node> root = buildFile(path);
    for (const Document& document : _documents)
        startTimelines(document);
    for (const Ref<Node>& node : _built)
        node->onNodeLoaded();
    return root;
}

Ref<Node> LayoutReader::buildFile(std::string_view path) {
    const std::string fullPath = withExtension(path);
    const std::size_t documents = _documents.size();
    const std::size_t built = _built.size();
    Ref<Node> root;
    ++_openFiles;
    try {
        if (_openFiles > kMaxOpenFiles) throw std::runtime_error{"it is embedded in itself"};
        Document& document = _documents.emplace_back(Document{LayoutFile::load(fullPath)});
        const Json sheets = document.file->root.value("sheets", Json::array());
        for (const Json& sheet : sheets)
            loadSheet(sheet.get<std::string>());
        // An embedded file was read ahead with the file that embeds it, unless it brings sheets whose frames its
        // pictures may name.
        if (_openFiles == 1 || !sheets.empty()) readAhead(document.file->root);
        root = build(document.file->root, document);
    } catch (const std::exception& error) {
        logging::warn("cannot read the layout \"{}\": {}", fullPath, error.what());
        _documents.resize(documents);
        _built.resize(built);
    }
    --_openFiles;
    return root;
}

Ref<Node> LayoutReader::build(const Json& source, Document& document) {
    const bool embedded = source.value("type", "") == "embed";
    const Ref<Node> node = embedded ? buildFile(source.at("file").get<std::string>()) : makeNode(source);
    if (!node) return nullptr;
    if (!document.root) document.root = node;

    layout::applyProperties(source, *node);
    buildChildren(source, *node, document);
    connect(source, *node, document);
    if (!embedded) _built.push_back(node);
    return node;
}

Ref<Node> LayoutReader::makeNode(const Json& source) {
    const std::string className = source.value("class", "");
    if (className.empty()) return layout::makeNodeOfType(source.value("type", "node"));
    if (Ref<Node> node = layoutRegistry().make(className)) return node;
    throw std::runtime_error{fmt::format("the class \"{}\" is not registered", className)};
}

void LayoutReader::buildChildren(const Json& source, Node& node, Document& document) {
    if (auto* view = dynamic_cast<ScrollView*>(&node); view && source.contains("content")) {
        if (const Ref<Node> content = build(source["content"], document)) view->setContent(content);
    }
    if (!source.contains("children")) return;
    for (const Json& child : source["children"])
        node.addChild(build(child, document));
}

void LayoutReader::connect(const Json& source, Node& node, Document& document) {
    Node& root = *document.root;
    const std::string member = source.value("member", "");
    if (!member.empty() && !root.onAssignMemberVariable(&root, member, &node)) {
        logging::warn("the root of \"{}\" has no member \"{}\" for this kind of node", document.file->path, member);
    }
    if (const std::string name = source.value("handler", ""); !name.empty()) {
        Handler handler = root.onResolveControlSelector(&root, name);
        auto* button = dynamic_cast<Button*>(&node);
        if (!handler || !button) logging::warn("no handler \"{}\" for a button of \"{}\"", name, document.file->path);
        if (button) button->setHandler(std::move(handler));
    }
    const std::string id = source.value("id", node.name());
    if (!id.empty() && id != "root") document.nodesById.emplace_back(id, &node);
}

void LayoutReader::startTimelines(const Document& document) {
    if (!document.root || document.file->timelines->timelines.empty()) return;
    TimelinePlayer& player = document.root->timelines();
    player.load(document.file->timelines);
    player.bind("root", *document.root);
    for (const auto& [id, node] : document.nodesById)
        player.bind(id, *node);

    const auto autoplay = document.file->root.find("autoplay");
    if (autoplay != document.file->root.end() && autoplay->is_string()) player.play(autoplay->get<std::string>());
}

}  // namespace vorpa
