/*
 * Puts popups on the stage and replaces scenes. `openPopup` reads and prepares a popup, then
 * `presentPopup` merges the options into it and adds it to its parent.
 */
#include "Classes/Widgets/OpenPopup.h"

#include "Engine/Director.h"
#include "Engine/Platform/HostService.h"
#include "Engine/Scene/Scene.h"

namespace vorpa {

bool presentPopup(BasePopup& popup, const PopupOptions& options) {
    Node* parent = options.parent ? options.parent : director().runningScene();
    if (!parent) return false;

    // The switches can only be turned on here: a popup whose class sets `showDim` keeps it when
    // the option is false.
    popup.showDim |= options.showDim;
    popup.swallowTouches |= options.swallowTouches;
    popup.skipOpenAnimation |= options.skipOpenAnimation;
    popup.flyAway |= options.flyAway;
    popup.muteOpenSound |= options.muteOpenSound;
    if (options.deleteDelay > 0) popup.setDeleteDelay(options.deleteDelay);
    parent->addChild(&popup, options.zOrder);
    return true;
}

void openScene(std::string_view layout) {
    director().replaceScene(create<Scene>(readLayout(layout)));
}

// The launch step must have set `open` before this is called, as calling an empty `std::function`
// throws.
void openLoading(SlotKind destination) {
    hostService<LoadingRoad>().open(destination);
}

}  // namespace vorpa
