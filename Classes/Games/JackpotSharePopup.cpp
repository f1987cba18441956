/*
 * Closes a jackpot popup by its button or after a delay, and both touchClose and popupDelete do
 * nothing once it is closing.
 */
#include "Classes/Games/JackpotSharePopup.h"

#include "Classes/Social/StickerPopup.h"
#include "Engine/Nodes/Button.h"

namespace vorpa {

void JackpotSharePopup::onEnter() {
    showDim = swallowTouches = true;
    SharingPopup::onEnter();
    if (_deleteDelay > 0) startDeleteDelay(_deleteDelay);
}

void JackpotSharePopup::startDeleteDelay(Seconds delay) {
    // A share that is under way closes the popup when it ends.
    if (!isSharing()) setDeleteDelay(delay);
}

void JackpotSharePopup::touchClose(Node* sender) {
    auto* button = dynamic_cast<Button*>(sender);
    if (isClosing() || (button && !button->isEnabled())) return;
    if (button) button->setEnabled(false);
    SharingPopup::touchClose(sender);
}

void JackpotSharePopup::popupDelete() {
    if (isClosing()) return;
    // The sticker is filled from this popup's fields, so it is handed over before the base deletes
    // the popup.
    StickerPopup::handOver([this](StickerPopup& sticker) { fillSticker(sticker); });
    SharingPopup::popupDelete();
}

}  // namespace vorpa
