#include "Engine/Layout/LayoutReader.h"

#include <map>
#include <set>

#include <fmt/ranges.h>

#include "Engine/Base/Log.h"
#include "Engine/Graphics/PictureCache.h"
#include "Engine/Layout/Layout.h"
#include "Engine/Layout/TimelinePlayer.h"
#include "Engine/Nodes/Button.h"
#include "Engine/Nodes/ScrollView.h"

namespace vorpa {
namespace {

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
    for (std::size_t depth = 1; depth < kMaxEmbedDepth && !level.empty(); ++depth) {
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

/// Sums up what building a file makes with the files that it embeds, before anything is built of them: its nodes, the
/// embedding ones included, and the bytes of its files, each counted as often as it is embedded. Each file is summed
/// once, so that a few small files that embed one another many times over are refused at once.
class EmbedWalk {
public:
    /// Throws, telling why, if the file goes round in a cycle of embeds, or too deep, or comes to more than any
    /// layout may.
    void check(const LayoutFile& file) { add(file); }

private:
    struct Total {
        std::size_t nodes = 0;
        std::size_t bytes = 0;
    };

    Total add(const LayoutFile& file) {
        if (const auto known = _totals.find(file.path); known != _totals.end()) return known->second;
        enter(file.path);
        Total total{file.nodes.size(), file.bytes};
        for (const LayoutNode& node : file.nodes) {
            const LayoutFile* embedded = node.file.empty() ? nullptr : find(node.file);
            if (!embedded) continue;
            const Total inner = add(*embedded);
            total.nodes += inner.nodes;
            total.bytes += inner.bytes;
            if (total.nodes > kMaxLayoutNodes) {
                throw std::runtime_error{
                    fmt::format("it has more than {} nodes with the files it embeds", kMaxLayoutNodes)};
            }
            if (total.bytes > kMaxBuiltLayoutBytes) {
                throw std::runtime_error{
                    fmt::format("it comes to more than {} bytes with the files it embeds", kMaxBuiltLayoutBytes)};
            }
        }
        _open.pop_back();
        return _totals[file.path] = total;
    }

    void enter(const std::string& path) {
        const auto again = std::ranges::find(_open, path);
        if (again != _open.end()) {
            std::vector<std::string> cycle(again, _open.end());
            cycle.push_back(path);
            throw std::runtime_error{fmt::format("its embeds go round in a cycle: {}", fmt::join(cycle, " > "))};
        }
        if (_open.size() == kMaxEmbedDepth) {
            throw std::runtime_error{
                fmt::format("its embeds go deeper than {} files, to \"{}\"", kMaxEmbedDepth, path)};
        }
        _open.push_back(path);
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

    std::vector<std::string> _open;  ///< the chain of files from the one asked for
    std::map<std::string, Total, std::less<>> _totals;
    std::map<std::string, std::shared_ptr<const LayoutFile>, std::less<>> _files;
};

}  // namespace

Ref<Node> LayoutReader::read(std::string_view path) {
    _asked = layoutPath(path);
    const Ref<Node> root = buildFile(_asked);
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
    const bool isAsked = documents == 0;
    Ref<Node> root;
    try {
        Document& document = _documents.emplace_back(Document{LayoutFile::load(fullPath)});
        const LayoutFile& file = *document.file;
        for (const std::string& sheet : file.sheets)
            loadSheet(sheet);
        // An embedded file was read ahead with the file that embeds it, unless it brings sheets whose frames its
        // pictures may name.
        if (isAsked || !file.sheets.empty()) readAhead(file);
        if (isAsked) EmbedWalk{}.check(file);
        root = build(file.root(), document);
    } catch (const std::exception& error) {
        if (isAsked) {
            logging::warn("cannot read the layout \"{}\": {}", fullPath, error.what());
        } else {
            logging::warn("cannot read the layout \"{}\" that \"{}\" embeds: {}", fullPath, _asked, error.what());
        }
        _documents.resize(documents);
        _built.resize(built);
    }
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
