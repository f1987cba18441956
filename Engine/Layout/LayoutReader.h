#pragma once

#include <deque>

#include "Engine/Layout/LayoutFile.h"
#include "Engine/Scene/Node.h"

namespace vorpa {

/// One reading of a layout file together with the files embedded in it.
class LayoutReader {
public:
    /// Null, with a warning, if the file is missing or damaged or names a class that is not registered.
    Ref<Node> read(std::string_view path);

private:
    /// One file's share of the tree.
    struct Document {
        std::shared_ptr<const LayoutFile> file;
        Ref<Node> root;
        std::vector<std::pair<std::string, Ref<Node>>> nodesById;
    };

    Ref<Node> buildFile(std::string_view path);
    Ref<Node> build(const LayoutNode& source, Document& document);
    void buildChildren(const LayoutNode& source, Node& node, Document& document);
    static Ref<Node> makeNode(const LayoutNode& source);
    static void connect(const LayoutNode& source, Node& node, Document& document);
    static void startTimelines(const Document& document);

    std::deque<Document> _documents;
    std::vector<Ref<Node>> _built;  ///< children before their parent
    std::string _asked;             ///< the path of the file that the reading began with
};

}  // namespace vorpa
