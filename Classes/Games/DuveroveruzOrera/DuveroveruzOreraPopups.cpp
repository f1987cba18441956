#include "Classes/Games/DuveroveruzOrera/DuveroveruzOreraPopups.h"

#include "Classes/Social/StickerPopup.h"
#include "Classes/Widgets/BasePayoutMoney.h"
#include "Classes/Widgets/OpenPopup.h"
#include "Engine/Layout/Binders.h"
#include "Engine/Nodes/Button.h"

namespace vorpa {

void DuveroveruzOreraSharePopup::onEnter() {
    showDim = swallowTouches = true;
    SharingPopup::onEnter();
    setDeleteDelay(kDeleteDelay);
}

void DuveroveruzOreraSharePopup::touchClose(Node* sender) {
    auto* button = dynamic_cast<Button*>(sender);
    if (isClosing() || (button && !button->isEnabled())) return;
    if (button) button->setEnabled(false);
    SharingPopup::touchClose(sender);
}

void DuveroveruzOreraSharePopup::popupDelete() {
    if (isClosing()) return;
    StickerPopup::handOver([this](StickerPopup& sticker) { describeSticker(sticker); });
    SharingPopup::popupDelete();
}

DuveroveruzOreraJackpotPopup::DuveroveruzOreraJackpotPopup()
    : DuveroveruzOreraSharePopup(shares::kMillionaireJackpot) {}

DuveroveruzOreraJackpotPopup* DuveroveruzOreraJackpotPopup::open(Chips amount) {
    return openPopup<DuveroveruzOreraJackpotPopup>(
        kLayout, {.zOrder = 1}, [&](DuveroveruzOreraJackpotPopup& popup) { popup._amount = amount; });
}

bool DuveroveruzOreraJackpotPopup::onAssignMemberVariable(Node*, std::string_view name, Node* node) {
    return MemberBinder{name, node}("_BMLabel", _BMLabel);
}

void DuveroveruzOreraJackpotPopup::onNodeLoaded() {
    if (!_BMLabel) return;
    _BMLabel->setOptions("DuveroveruzOrera/millionaire_wheel_payout.plist", "millionaire_wheel_payout_", false);
    _BMLabel->setScale(0.5f);
}

void DuveroveruzOreraJackpotPopup::onEnter() {
    DuveroveruzOreraSharePopup::onEnter();
    if (!_BMLabel) return;
    _BMLabel->setNumber(_amount);
    _BMLabel->setAnchor(kAnchorCenter);
}

void DuveroveruzOreraJackpotPopup::describeSticker(StickerPopup& sticker) const {
    sticker.setShareMillionaireJackpotVariable(_amount);
}

DuveroveruzOreraMaxPopup::DuveroveruzOreraMaxPopup() : DuveroveruzOreraSharePopup(shares::kMillionaireMax) {}

DuveroveruzOreraMaxPopup* DuveroveruzOreraMaxPopup::open() {
    return openPopup<DuveroveruzOreraMaxPopup>(kLayout, {.zOrder = 1});
}

void DuveroveruzOreraMaxPopup::describeSticker(StickerPopup& sticker) const {
    sticker.setShareMillionaireMaxVariable();
}

}  // namespace vorpa
