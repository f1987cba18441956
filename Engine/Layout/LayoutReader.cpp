#include "Engine/Layout/LayoutReader.h"

#include <map>
#include <set>

#include "Engine/Base/Log.h"
#include "Engine/Graphics/PictureCache.h"
#include "Engine/Layout/Layout.h"
#include "Engine/Layout/TimelinePlayer.h"
#include "Engine/Nodes/Button.h"
#include "Engine/Nodes/ScrollView.h"

namespace vorpa {
namespace {

constexpr int kMaxOpenFiles = 12;

/// A file that embeds many has them, and those that they embed, read together first, a level at a time, and the
/// files of the pictures that it and they name found together.
void readAhead(const LayoutFile& root) {
    if (root.embedded.empty()) return pictures().findTogether(root.images);
    std::vector<std::string> images = root.images;
    std::set<std::string, std::less<>> seen;
    // Each file once, however often the files embed it.
    const auto unseenOf = [&](const std::vector<std::string>& embedded) {
        std::vector<std::string> unseen;
        for (const std::string& path : embedded) {
            if (seen.insert(path).second) unseen.push_back(path);
        }
        return unseen;
    };
    std::vector<std::string> level = unseenOf(root.embedded);
    // Deeper than that, the reader refuses the files anyway.
    for (int depth = 1; depth < kMaxOpenFiles && !level.empty(); ++depth) {
        std::vector<std::string> inner;
        for (const std::shared_ptr<const LayoutFile>& file : LayoutFile::loadTogether(level)) {
            if (!file) continue;
            images.insert(images.end(), file->images.begin(), file->images.end());
            std::ranges::move(unseenOf(file->embedded), std::back_inserter(inner));
        }
        level = std::move(inner);
    }
    pictures().findTogether(images);
}

/// Counts the nodes that building a file makes at most, with those of the files that it embeds as deep as the reader
/// goes, until they come to more than any layout may have, so that a few files that embed one another many times over
/// are refused before anything is built of them.
class NodeCount {
public:
    /// Whether the file asked for, at the top, comes to more.
    bool exceeds(const LayoutFile& file) { return add(file, 1), _count > kMaxLayoutNodes; }

private:
    void add(const LayoutFile& file, int depth) {
        for (const LayoutNode& node : file.nodes) {
            if (_count > kMaxLayoutNodes) return;
            if (node.file.empty()) {
                ++_count;
            } else if (const LayoutFile* embedded = depth < kMaxOpenFiles ? find(node.file) : nullptr) {
                add(*embedded, depth + 1);
            }
        }
    }

    /// Null for a file that cannot be read, which the reader then leaves out.
    const LayoutFile* find(const std::string& path) {
        auto [found, isNew] = _files.try_emplace(path);
        if (isNew) {
            try {
                found->second = LayoutFile::load(path);
            } catch (const std::exception&) {
                // told when the reader comes to it
            }
        }
        return found->second.get();
    }

    std::size_t _count = 0;
    std::map<std::string, std::shared_ptr<const LayoutFile>, std::less<>> _files;
};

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
    const std::string fullPath = layoutPath(path);
    const std::size_t documents = _documents.size();
    const std::size_t built = _built.size();
    Ref<Node> root;
    ++_openFiles;
    try {
        if (_openFiles > kMaxOpenFiles) throw std::runtime_error{"it is embedded in itself"};
        Document& document = _documents.emplace_back(Document{LayoutFile::load(fullPath)});
        const LayoutFile& file = *document.file;
        for (const std::string& sheet : file.sheets)
            loadSheet(sheet);
        // An embedded file was read ahead with the file that embeds it, unless it brings sheets whose frames its
        // pictures may name.
        if (_openFiles == 1 || !file.sheets.empty()) readAhead(file);
        if (_openFiles == 1 && NodeCount{}.exceeds(file)) {
            throw std::runtime_error{
                fmt::format("it has more than {} nodes with the files it embeds", kMaxLayoutNodes)};
        }
        root = build(file.root(), document);
    } catch (const std::exception& error) {
        logging::warn("cannot read the layout \"{}\": {}", fullPath, error.what());
        _documents.resize(documents);
        _built.resize(built);
    }
    --_openFiles;
    return root;
}

Ref<Node> LayoutReader::build(const LayoutNode& source, Document& document) {
    const bool embedded = !source.file.empty();
    const Ref<Node> node = embedded ? buildFile(source.file) : makeNode(source);
    if (!node) return nullptr;
    if (!document.root) document.root = node;

    layout::applySettings(source.settings, *node);
    buildChildren(source, *node, document);
    connect(source, *node, document);
    if (!embedded) _built.push_back(node);
    return node;
}

Ref<Node> LayoutReader::makeNode(const LayoutNode& source) {
    if (source.make) return source.make();
    // A class registered after the file was read
    if (const LayoutRegistry::Maker make = layoutRegistry().find(source.className)) return make();
    throw std::runtime_error{fmt::format("the class \"{}\" is not registered", source.className)};
}

void LayoutReader::buildChildren(const LayoutNode& source, Node& node, Document& document) {
    const std::vector<LayoutNode>& nodes = document.file->nodes;
    if (auto* view = dynamic_cast<ScrollView*>(&node); view && source.content) {
        if (const Ref<Node> content = build(nodes[*source.content], document)) view->setContent(content);
    }
    for (const std::uint32_t child : source.children)
        node.addChild(build(nodes[child], document));
}

void LayoutReader::connect(const LayoutNode& source, Node& node, Document& document) {
    Node& root = *document.root;
    if (!source.member.empty() && !root.onAssignMemberVariable(&root, source.member, &node)) {
        logging::warn("the root of \"{}\" has no member \"{}\" for this kind of node", document.file->path,
                      source.member);
    }
    if (!source.handler.empty()) {
        Handler handler = root.onResolveControlSelector(&root, source.handler);
        auto* button = dynamic_cast<Button*>(&node);
        if (!handler || !button)
            logging::warn("no handler \"{}\" for a button of \"{}\"", source.handler, document.file->path);
        if (button) button->setHandler(std::move(handler));
    }
    const std::string& id = source.id ? *source.id : node.name();
    if (!id.empty() && id != "root") document.nodesById.emplace_back(id, &node);
}

void LayoutReader::startTimelines(const Document& document) {
    if (!document.root || document.file->timelines->timelines.empty()) return;
    TimelinePlayer& player = document.root->timelines();
    player.load(document.file->timelines);
    player.bind("root", *document.root);
    for (const auto& [id, node] : document.nodesById)
        player.bind(id, *node);

    if (document.file->autoplay) player.play(*document.file->autoplay);
}

}  // namespace vorpa
