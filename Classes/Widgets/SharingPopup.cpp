#include "Classes/Widgets/SharingPopup.h"

#include "Classes/Core/GameInfo.h"
#include "Classes/Core/GameSettings.h"
#include "Classes/Widgets/CollectChipEffect.h"
#include "Classes/Widgets/Indicator.h"
#include "Classes/Widgets/MessageBox.h"
#include "Engine/Layout/Binders.h"

namespace vorpa {

Handler SharingPopup::onResolveControlSelector(Node* target, std::string_view name) {
    return HandlerBinder{this, name}("touchShare", &SharingPopup::touchShare)
        .orElse(BasePopup::onResolveControlSelector(target, name));
}

SocialShare SharingPopup::record(std::string title, std::string text, std::string_view imageFile) {
    const GameSettings& settings = gameSettings();
    return {settings.appLink, std::move(title), std::move(text), settings.shareImageFolder + std::string{imageFile}};
}

void SharingPopup::touchShare(Node* sender) {
    if (isClosing() || std::exchange(_sharing, true)) return;
    cancelDeleteDelay();
    _shareButtonPos = sender->worldBounds().center();
    if (GameInfo::isLocal()) {
        showMessage(messages::kLoginToShare);
        return closeAfterShare();
    }
    Indicator::showIndicator(this);
    keep(socialPlugin().setListener(*this));
    socialPlugin().share(shareRecord());
}

void SharingPopup::shareEnded() {
    Indicator::hideIndicator();
    giveBonusChip();
}

void SharingPopup::requestSuccess() {
    CollectChipEffect::start(kShareReward, _shareButtonPos);
    closeAfterShare();
}

void SharingPopup::requestFailed() {
    closeAfterShare();
}

}  // namespace vorpa
