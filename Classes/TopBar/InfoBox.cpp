#include "Classes/TopBar/InfoBox.h"

#include <algorithm>

#include "Classes/TopBar/TopMenu.h"
#include "Classes/Widgets/BasePayoutMoney.h"
#include "Classes/Widgets/PopActions.h"
#include "Engine/Nodes/Button.h"

namespace vorpa::infoBox {
namespace {

constexpr Seconds kHoldTime = 5;
constexpr std::string_view kCloserName = "tapAwayCloser";

bool hasShownButtonAt(const Node& node, Vec2 world) {
    if (!node.isVisible()) return false;
    if (dynamic_cast<const Button*>(&node) && node.containsWorldPoint(world)) return true;
    return std::ranges::any_of(node.children(),
                               [&](const Ref<Node>& child) { return hasShownButtonAt(*child, world); });
}

/// Whether anything drawn in `node`, a shadow or an edge as much as a panel, lies under `world`.
bool drawsAt(const Node& node, Vec2 world) {
    if (!node.isVisible()) return false;
    if (!Rect{{}, node.contentSize()}.isEmpty() && node.containsWorldPoint(world)) return true;
    return std::ranges::any_of(node.children(), [&](const Ref<Node>& child) { return drawsAt(*child, world); });
}

/// Takes a touch anywhere but on the bar's own buttons beside it while its box is open, and closes the box with it,
/// so that a tap on or beside an open box closes it and reaches nothing beneath.
class TapAwayCloser : public Node {
public:
    void onEnter() override {
        Node::onEnter();
        listenToTouches();
    }

    bool onTouchBegan(const Touch& touch) override {
        Node* box = parent();
        if (!box || !box->isVisible() || box->scale().x <= 0) return false;
        if (drawsAt(*box, touch.location)) return closeWith(*box);
        const Node* bar = box;
        while (bar->parent() && !dynamic_cast<const TopMenu*>(bar))
            bar = bar->parent();
        return !hasShownButtonAt(*bar, touch.location) && closeWith(*box);
    }

private:
    static bool closeWith(Node& box) {
        toggle(box);
        return true;
    }
};

}  // namespace

void toggle(Node& box) {
    box.stopAllActions();
    if (box.isVisible()) return box.run(act::sequence({act::popOut(), act::hide()}));
    if (!box.findChild(kCloserName)) box.addChild(create<TapAwayCloser>())->setName(std::string(kCloserName));
    box.setScale(0);
    box.setVisible(true);
    box.run(act::popInAndOut(kHoldTime));
}

void giveWay(const Ref<Node>& box, Node& opened) {
    if (!box || !box->isVisible()) return;
    box->setZOrder(0);
    opened.setZOrder(1);
    toggle(*box);
}

void dressFigure(const Ref<BasePayoutMoney>& figure, float scale) {
    if (!figure) return;
    figure->setSheet("info_box_num", false);
    figure->setScale(scale);
}

}  // namespace vorpa::infoBox
