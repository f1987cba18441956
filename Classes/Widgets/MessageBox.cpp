/*
 * Builds every message box from one description. `showMessage` and `showBriefMessage` fill in a
 * `MessageBox` and hand it to `showMessageBox`, which looks at the running scene to choose the
 * dimming and the z order, then opens a `MiniPopup`. All three give null when the popup cannot be
 * read or there is no scene.
 */
#include "Classes/Widgets/MessageBox.h"

#include <algorithm>

#include "Classes/Widgets/OpenPopup.h"
#include "Classes/Widgets/ZOrder.h"
#include "Engine/Director.h"

namespace vorpa {
namespace {

// Only direct children of the scene are looked at, and the result is never below `z::kMessageBox`.
int zOverEveryScreen() {
    int top = z::kMessageBox;
    if (const Scene* scene = director().runningScene()) {
        for (const Node* child : scene->children()) {
            if (dynamic_cast<const NetworkLayer*>(child)) top = std::max(top, child->zOrder());
        }
    }
    return top;
}

/// A popup that takes every touch shows somewhere under `node`.
bool showsModalPopup(const Node& node) {
    // An invisible node hides its whole subtree from the search. A closing popup does not count
    // itself, but its children are still searched.
    for (const Node* child : node.children()) {
        if (!child->isVisible()) continue;
        const auto* popup = dynamic_cast<const BasePopup*>(child);
        if ((popup && popup->swallowTouches && !popup->isClosing()) || showsModalPopup(*child)) return true;
    }
    return false;
}

// The callbacks are copied into the blocks, because `box` is often a temporary that is gone before
// a button is touched.
void wireButtons(MiniPopup& popup, const MessageBox& box) {
    popup.setTouchedMenu1Block([&popup, onYes = box.onYes, staysOpen = box.staysOpenOnYes] {
        if (staysOpen) {
            popup.menuEnabled = true;
        } else {
            popup.close();
        }
        if (onYes) onYes();
    });
    popup.setTouchedCloseBlock([&popup, onNo = box.onNo] {
        popup.close();
        if (onNo) onNo();
    });
}

}  // namespace

MiniPopup* showMessageBox(const MessageBox& box) {
    // Over another popup the box dims it, so that the two frames and their ribbons do not run together.
    const Scene* scene = director().runningScene();
    // Found out before the new box is on the stage, so the box cannot count itself.
    const bool overPopup = scene && showsModalPopup(*scene);
    const PopupOptions options{.showDim = box.dim || overPopup, .zOrder = zOverEveryScreen()};
    return openPopup<MiniPopup>(MiniPopup::kLayout, options, [&](MiniPopup& popup) {
        popup.message = box.message;
        // Without `yes` there are no buttons, even if `no` is set; `yes` alone gives 1 and both
        // give 2. These fields are set before the popup enters the stage, where
        // `MiniPopup::onEnter` reads them.
        popup.buttonCount = !box.yes ? 0 : box.no ? 2 : 1;
        popup.yesButtonIndex = box.yes.value_or(YesButton::Yes);
        popup.noButtonIndex = box.no.value_or(NoButton::No);
        if (box.noCoinText) popup.showNoCoinText();
        wireButtons(popup, box);
    });
}

MiniPopup* showMessage(std::string message, std::function<void()> onOk) {
    return showMessageBox({.message = std::move(message), .yes = YesButton::Ok, .onYes = std::move(onOk)});
}

MiniPopup* showBriefMessage(std::string message, Seconds duration) {
    MiniPopup* popup = showMessageBox({.message = std::move(message)});
    if (popup) popup->after(duration, [popup] { popup->removeFromParent(); });
    return popup;
}

}  // namespace vorpa
