/*
 * Opens the two celebration popups and supplies what each one shares and leaves on its sticker.
 * The jackpot's amount lives in jackpotMoney alone: open sets it, and the label, the share record
 * and the sticker read it, so the three agree.
 */
#include "Classes/Games/DuveroveruzOrera/DuveroveruzOreraPopups.h"

#include "Classes/Social/StickerPopup.h"
#include "Classes/Widgets/BasePayoutMoney.h"
#include "Classes/Widgets/OpenPopup.h"
#include "Engine/Layout/Binders.h"

namespace vorpa {

DuveroveruzOreraJackpotPopup* DuveroveruzOreraJackpotPopup::open(Chips amount) {
    return openPopup<DuveroveruzOreraJackpotPopup>(
        kLayout, {.flyAway = true, .zOrder = 1},
        [&](DuveroveruzOreraJackpotPopup& popup) { popup.jackpotMoney = amount; });
}

bool DuveroveruzOreraJackpotPopup::onAssignMemberVariable(Node*, std::string_view name, Node* node) {
    return MemberBinder{name, node}("_BMLabel", _BMLabel);
}

void DuveroveruzOreraJackpotPopup::onNodeLoaded() {
    // A layout without the label still gives a working popup, which then shows no amount.
    if (!_BMLabel) return;
    _BMLabel->setOptions("DuveroveruzOrera/millionaire_wheel_payout.plist", "millionaire_wheel_payout_", false);
    _BMLabel->setScale(0.5f);
}

void DuveroveruzOreraJackpotPopup::onEnter() {
    JackpotSharePopup::onEnter();
    if (!_BMLabel) return;
    _BMLabel->setNumber(jackpotMoney);
    _BMLabel->setAnchor(kAnchorCenter);
}

SocialShare DuveroveruzOreraJackpotPopup::shareRecord() const {
    return record(shares::kMillionaireJackpot, jackpotMoney);
}

void DuveroveruzOreraJackpotPopup::fillSticker(StickerPopup& sticker) const {
    sticker.setShareMillionaireJackpotVariable(jackpotMoney);
}

DuveroveruzOreraMaxPopup* DuveroveruzOreraMaxPopup::open() {
    // No amount is set: neither the record nor the sticker of this popup uses one.
    return openPopup<DuveroveruzOreraMaxPopup>(kLayout, {.flyAway = true, .zOrder = 1});
}

SocialShare DuveroveruzOreraMaxPopup::shareRecord() const {
    return record(shares::kMillionaireMax);
}

void DuveroveruzOreraMaxPopup::fillSticker(StickerPopup& sticker) const {
    sticker.setShareMillionaireMaxVariable();
}

}  // namespace vorpa
