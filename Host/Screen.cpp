/*
 * Answers what the running scene shows by walking its tree of nodes. `firstShown` does the walk,
 * skipping hidden branches, and `shownNodes` is built on it with a test that never accepts, so
 * that it sees every match. `shownTexts` and `describe` filter those nodes further. Nothing is
 * kept between calls, and the node pointers returned are not owned.
 */
#include "Host/Screen.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <set>

#include <cxxabi.h>
#include <fmt/format.h>

#include "Engine/Director.h"
#include "Engine/Nodes/Button.h"
#include "Engine/Nodes/Label.h"

namespace vorpa::screen {

namespace {

/// Visits the shown nodes within `node` front to back, each after those it holds, until `visit` says it is done.
bool visitFrontToBack(Node& node, const std::function<bool(Node&)>& visit) {
    // The draw order runs from back to front, hence the reverse walk. It is held by reference, so
    // `visit` must not add or remove nodes.
    const std::vector<Node*>& order = node.drawOrder();
    for (auto child = order.rbegin(); child != order.rend(); ++child) {
        if ((*child)->isVisible() && visitFrontToBack(**child, visit)) return true;
    }
    return visit(node);
}

// Matches the path from its last name outwards. For "a/b/c" the node must be c, with some b around
// it that has some a around it; if the nearest b has no such a, farther ones are tried. Without a
// slash, `npos + 1` wraps to 0 and the whole path is the name.
bool isNamed(const Node& node, std::string_view path) {
    const auto slash = path.rfind('/');
    if (node.name() != path.substr(slash + 1)) return false;
    if (slash == path.npos) return true;
    for (const Node* outer = node.parent(); outer; outer = outer->parent()) {
        if (isNamed(*outer, path.substr(0, slash))) return true;
    }
    return false;
}

}  // namespace

// Climbs the parents until it meets `outer` or runs out of them, so a null `node` lies within
// nothing but a null `outer`.
bool liesWithin(const Node* node, const Node* outer) {
    return node == outer || (node && liesWithin(node->parent(), outer));
}

std::vector<Node*> shownNodes(std::string_view path) {
    std::vector<Node*> nodes;
    firstShown(path, [&](Node& node) {
        nodes.push_back(&node);
        return false;
    });
    return nodes;
}

Node* firstShown(std::string_view path, const std::function<bool(Node&)>& fits) {
    Scene* scene = director().runningScene();
    Node* found = nullptr;
    if (scene) {
        visitFrontToBack(*scene, [&](Node& node) {
            // The name is tested first, so `fits` is asked only about nodes that the path names.
            if ((path.empty() || isNamed(node, path)) && fits(node)) found = &node;
            return found != nullptr;
        });
    }
    return found;
}

std::vector<std::string> shownTexts(const Node* node) {
    std::vector<std::string> texts;
    for (const Node* shown : shownNodes()) {
        const auto* label = dynamic_cast<const Label*>(shown);
        if (!label || label->text().empty()) continue;
        // Within a given node every shown label with text counts, even a transparent one or one
        // beyond the edge. For the whole screen a label must have some opacity of its own and its
        // center inside the design area.
        const bool counts = node ? liesWithin(label, node) : label->opacity() > 0 && contains(centerOf(*label));
        if (counts) texts.push_back(label->text());
    }
    std::ranges::reverse(texts);
    return texts;
}

std::string describe() {
    // Sets, so that each name appears once and in sorted order, however many nodes share it.
    std::set<std::string> classes;
    std::set<std::string> buttons;
    for (const Node* node : shownNodes()) {
        classes.insert(className(typeid(*node)));
        if (const auto* button = dynamic_cast<const Button*>(node); button && !button->name().empty()) {
            buttons.insert(button->name() + (button->isEnabled() ? "" : " (disabled)"));
        }
    }
    return fmt::format("On the screen at step {}:\n  classes: {}\n  buttons: {}\n  texts: {}", director().stepCount(),
                       fmt::join(classes, ", "), fmt::join(buttons, ", "), fmt::join(shownTexts(), " | "));
}

Vec2 centerOf(const Node& node) {
    return node.toWorld(node.contentSize().center());
}

bool contains(Vec2 place) {
    return Rect{{}, kDesignSize}.contains(place);
}

std::string className(const std::type_info& type) {
    // The demangled name is allocated with malloc, hence `std::free`. If demangling fails the
    // pointer is null and the raw name is used.
    const std::unique_ptr<char, decltype(&std::free)> plain(abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr),
                                                            std::free);
    const std::string name = plain ? plain.get() : type.name();
    // Drops the namespaces: "vorpa::Button" gives "Button". A name without a colon stays whole, as
    // `npos + 1` is 0.
    return name.substr(name.rfind(':') + 1);
}

}  // namespace vorpa::screen
