#include "Classes/Widgets/ServerNoticeBoxes.h"

#include "Classes/Core/GameInfo.h"
#include "Classes/Widgets/Indicator.h"
#include "Classes/Widgets/MessageBox.h"
#include "Classes/Widgets/Navigation.h"
#include "Engine/Director.h"

namespace vorpa {
namespace {

void quit() {
    director().end();
}

void openStoreLink() {
    openOutside(GameInfo::get("play_store"));
}

/// The demand comes with the run's first answer, so it is the login that has to be tried again.
void skipOptionalUpdate() {
    GameInfo& info = GameInfo::getInstance();
    info.versionChecked = true;
    if (info.loginScene) info.loginScene->requestFailed();
}

}  // namespace

void ServerNoticeBoxes::showReason(const std::string& reason, bool endsApplication) {
    Indicator::hideIndicator();
    const auto open = [reason, endsApplication] { return showMessage(reason, endsApplication ? quit : nullptr); };
    MiniPopup* box = open();
    if (!box) return;

    // A screen may answer the failure by changing the scene, which would take the reason away unread.
    director().runOnMainThread([open, isStillThere = box->presence()] {
        if (!isStillThere) open();
    });
}

void ServerNoticeBoxes::showUpdate(const std::string& message, bool isOptional) {
    Indicator::hideIndicator();
    showMessageBox({
        .message = message,
        .yes = YesButton::Ok,
        .no = isOptional ? std::optional{NoButton::Later} : std::nullopt,
        .onYes = openStoreLink,
        .onNo = skipOptionalUpdate,
        .staysOpenOnYes = true,
    });
}

void ServerNoticeBoxes::showMaintenance(const std::string& message) {
    Indicator::hideIndicator();
    showMessageBox({.message = message, .yes = YesButton::Ok, .onYes = quit, .staysOpenOnYes = true});
}

}  // namespace vorpa
