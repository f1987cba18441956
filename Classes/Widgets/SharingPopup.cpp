/*
 * Takes a share from the button to the reward. `touchShare` hands the subclass's record to the
 * social plug-in, the outcome runs `shareEnded`, and the answer to the reward request ends in
 * `closeAfterShare`. Two flags keep this to a single run: `_sharing` stays set after the first
 * touch, and `_awaitsOutcome` lets one outcome through.
 */
#include "Classes/Widgets/SharingPopup.h"

#include "Classes/Core/GameInfo.h"
#include "Classes/Core/GameSettings.h"
#include "Classes/Widgets/CollectChipEffect.h"
#include "Classes/Widgets/Indicator.h"
#include "Classes/Widgets/MessageBox.h"
#include "Engine/Layout/Binders.h"
#include "Engine/Nodes/Button.h"

namespace vorpa {

Handler SharingPopup::onResolveControlSelector(Node* target, std::string_view name) {
    return HandlerBinder{this, name}("touchShare", &SharingPopup::touchShare)
        .orElse(BasePopup::onResolveControlSelector(target, name));
}

SocialShare SharingPopup::record(std::string title, std::string text, std::string_view imageFile) {
    const GameSettings& settings = gameSettings();
    return {settings.appLink, std::move(title), std::move(text), settings.shareImageFolder + std::string{imageFile}};
}

SocialShare SharingPopup::record(const ShareText& text, Chips number, std::string_view slotName) {
    const auto filled = [figure = moneyString(number), slotName](std::string_view pattern) {
        // `fmt::runtime` is needed because the pattern is not a compile-time constant here; "on
        // {slot}!" with the slot name Orera gives "on Orera!".
        return fmt::format(fmt::runtime(pattern), fmt::arg("number", figure), fmt::arg("slot", slotName));
    };
    return record(filled(text.title), filled(text.text), text.image);
}

void SharingPopup::touchShare(Node* sender) {
    if (isClosing() || std::exchange(_sharing, true)) return;
    cancelDeleteDelay();
    // Noted now because the reward flies later, when the server has answered.
    _shareButtonPos = sender->worldBounds().center();
    if (auto* button = dynamic_cast<Button*>(sender)) button->setEnabled(false);
    if (GameInfo::isLocal()) {
        showMessage(messages::kLoginToShare);
        return closeAfterShare();
    }
    if (_blocksWhileSharing) Indicator::showIndicator(this);
    // Set before `share`, so that an outcome reported from within that call still counts.
    _awaitsOutcome = true;
    keep(socialPlugin().setListener(*this));
    socialPlugin().share(shareRecord());
}

void SharingPopup::takeOutcome() {
    // The plug-in has one listener, so the outcome of another popup's share may arrive here as well.
    if (std::exchange(_awaitsOutcome, false) && !isClosing()) shareEnded();
}

void SharingPopup::shareEnded() {
    if (_blocksWhileSharing) Indicator::hideIndicator();
    giveBonusChip();
}

void SharingPopup::requestSuccess() {
    // The balance is raised here by the fixed reward; no figure is read from the answer.
    GameInfo::setBalance(GameInfo::getBalance() + kShareReward);
    CollectChipEffect::start(kShareReward, _shareButtonPos);
    closeAfterShare();
}

void SharingPopup::requestFailed() {
    closeAfterShare();
}

}  // namespace vorpa
