#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "Classes/Games/Cabinet.h"
#include "Classes/Games/MachineDescription.h"
#include "Engine/Layout/Layout.h"

namespace vorpa {

/// A machine's cabinet built in code rather than read from one layout. Its screens stand one above another on the
/// base node, a view's height apart, and the machine scrolls between them; the nodes that the framework drives are
/// bound under the names that a layout gives them, so that `BaseSlot` sets them up as it does a read cabinet's.
///
///     BuiltCabinet built{*this, _cabinet, 3, inFolder, kSheets};
///     built.read("DazevazAdiviviv/vamp_ui_normal.lytb", built.screen(0), {}, 2);
///     built.place(create<Node>(), built.screen(0), {568, 290}, 0, "_iconsNode");
class BuiltCabinet {
public:
    static constexpr float kScreenHeight = 640;

    /// Loads the machine's sprite sheets in `folder`, which the machine unloads as it leaves, and builds the base node
    /// and `screens` screens on it in `layer`, the machine.
    BuiltCabinet(Node& layer, Cabinet& cabinet, int screens, MachineFolder folder, std::span<const char* const> sheets);

    Node& layer() const { return _layer; }
    /// The base node, bound as "_gameBasePositionNode".
    Node& base() const { return *_cabinet.gameBasePositionNode; }
    /// The screen `index` screens above the first, of the view's size.
    Node& screen(int index) const { return *_screens.at(index); }

    /// Adds `node` to `parent` at `at`, and binds it under `member`, which names it as a layout would.
    template <class T>
    T* place(const Ref<T>& node, Node& parent, Vec2 at, int zOrder = 0, std::string_view member = {}) {
        if (!node) return nullptr;
        node->setPosition(at);
        parent.addChild(node, zOrder);
        if (!member.empty()) {
            node->setName(std::string(member));
            _cabinet.bind(member, node.get());
        }
        return node.get();
    }

    /// Reads a small layout, whose own classes bind their own members and nothing of the machine's, and places it.
    /// Null, with the reader's warning, for a file that cannot be read.
    template <class T = Node>
    T* read(std::string_view path, Node& parent, Vec2 at = {}, int zOrder = 0, std::string_view member = {}) {
        return place(readLayout<T>(path), parent, at, zOrder, member);
    }

    /// The top bar and the in-game controls, over every screen.
    void addPanels(int zOrder);

    /// The base node shows screen `index`: at once, or after a move of `time` at an even pace.
    static void scrollTo(Node& base, int index, Seconds time = 0);
    /// The screen that the base node shows, or is on its way to.
    static int shownScreen(const Node& base);

private:
    Node& _layer;
    Cabinet& _cabinet;
    std::vector<Node*> _screens;
};

}  // namespace vorpa
