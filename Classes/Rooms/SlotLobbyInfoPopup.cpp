/*
 * Shows a seat's largest win and winning rate and takes the player on to the machine's loading.
 * The opener sets the seat, the kind and the figures; confirming stores the seat in GameInfo
 * before the loading opens.
 */
#include "Classes/Rooms/SlotLobbyInfoPopup.h"

#include <fmt/format.h>

#include "Classes/Core/GameInfo.h"
#include "Classes/Core/Text.h"
#include "Classes/Widgets/OpenPopup.h"
#include "Engine/Layout/Binders.h"
#include "Engine/Nodes/Label.h"

namespace vorpa {

bool SlotLobbyInfoPopup::onAssignMemberVariable(Node*, std::string_view name, Node* node) {
    return MemberBinder{name, node}("_mostWinLabel", _mostWinLabel)("_winningRateLabel", _winningRateLabel);
}

Handler SlotLobbyInfoPopup::onResolveControlSelector(Node* target, std::string_view name) {
    return HandlerBinder{this, name}("touchOK", &SlotLobbyInfoPopup::touchOK)
        .orElse(BasePopup::onResolveControlSelector(target, name));
}

void SlotLobbyInfoPopup::onEnter() {
    skipOpenAnimation = false;
    showDim = true;
    swallowTouches = true;
    BasePopup::onEnter();
}

// Both labels must already be bound by the layout, as neither is tested. The cast drops the
// fraction of the rate, so 96.7 would read "96%".
void SlotLobbyInfoPopup::setInfoLabel(Chips mostWin, float winningRate) {
    _mostWinLabel->setText(moneyString(mostWin));
    _winningRateLabel->setText(fmt::format("{}%", moneyString(static_cast<Chips>(winningRate))));
}

void SlotLobbyInfoPopup::touchOK(Node* sender) {
    // A repeated tap on the same button ends here, so the loading is opened once.
    if (!takeOnce(sender)) return;
    GameInfo::getInstance().slotNo = seatNumber;
    if (isMachine(slotKind)) openLoading(slotKind);
}

void SlotLobbyInfoPopup::touchClose(Node* sender) {
    if (takeOnce(sender)) BasePopup::touchClose(sender);
}

void SlotLobbyInfoPopup::popupDelete() {
    // Set before the base class runs its removal, which then finds the flag cleared.
    flyAway = false;
    BasePopup::popupDelete();
}

}  // namespace vorpa
