/*
 * Shows the amount and the winner of one wheel jackpot, taken from the spin's answer. showWin has
 * to run before onEnter, since it only keeps the picture's address and onEnter loads the picture.
 * Leaving the popup dispatches the event that makes the wheel consider another offer.
 */
#include "Classes/Jackpot/VorpaJackpotPopup.h"

#include "Classes/Core/Events.h"
#include "Classes/Core/ZvAudioEngine.h"
#include "Classes/Widgets/BasePayoutMoney.h"
#include "Classes/Widgets/RemotePicture.h"
#include "Engine/Layout/Binders.h"
#include "Engine/Nodes/Label.h"
#include "Engine/Nodes/Sprite.h"

namespace vorpa {

bool VorpaJackpotPopup::onAssignMemberVariable(Node*, std::string_view name, Node* node) {
    return MemberBinder{name, node}("_winMoney", _winMoney)("_userName", _userName)("_userPhoto", _userPhoto);
}

void VorpaJackpotPopup::onNodeLoaded() {
    _winMoney->setSheet("shop_popup", false);
}

void VorpaJackpotPopup::showWin(const ServerValue& spin) {
    _winMoney->setNumber(spin["win_money"].toChips());
    // Without user data the name and picture stay as they were, and only the amount is written.
    if (const ServerValue user = spin["user_info"]) {
        _userName->setText(user["user_name"].toText());
        pictureUrl = user["user_picture"].toText();
    }
}

void VorpaJackpotPopup::onEnter() {
    showDim = true;
    swallowTouches = true;
    SharingPopup::onEnter();
    advancePopupList = false;
    if (!pictureUrl.empty()) RemotePicture::show(*_userPhoto, pictureUrl);
}

void VorpaJackpotPopup::onExit() {
    // Every way out leads to the offer of another spin, once.
    ZvAudioEngine::getInstance().restoreMusic();
    // The wheel listens for this and decides by canOfferAgain whether an offer opens.
    dispatch(events::kShowVorpaJackpotAgain);
    SharingPopup::onExit();
}

}  // namespace vorpa
