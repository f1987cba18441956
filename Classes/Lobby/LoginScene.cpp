/*
 * Signs the player in as a guest or through the social plug-in, and both ways end in the same
 * "login" request. The guest needs just a local key; the social way goes from plug-in login to
 * profile request to `onAPI`, which posts what the profile yields. While any of this runs, the
 * buttons are hidden behind an indicator, and each failure brings them back. A successful answer
 * is stored in `GameInfo` before the loading scene leads on to the lobby.
 */
#include "Classes/Lobby/LoginScene.h"

#include <utility>

#include "Classes/Core/Events.h"
#include "Classes/Core/GameInfo.h"
#include "Classes/Core/HostMethods.h"
#include "Classes/Core/ZvAudioEngine.h"
#include "Classes/Lobby/LoadingScene.h"
#include "Classes/Lobby/SocialProfile.h"
#include "Classes/Widgets/Indicator.h"
#include "Classes/Widgets/MessageBox.h"
#include "Classes/Widgets/OpenPopup.h"
#include "Engine/Director.h"
#include "Engine/Layout/Binders.h"
#include "Engine/Layout/Layout.h"
#include "Engine/Nodes/Button.h"
#include "Engine/Nodes/Label.h"
#include "Engine/Platform/KeyValueStore.h"

namespace vorpa {
namespace {

constexpr std::string_view kNewUserKey = "isNewUser";
constexpr float kVersionFontSize = 12;
constexpr const char* kTransferNotice =
    "Your chips, level and any other status in \"LATER\" mode will be transferred to your FB account.\n"
    "FB accounts already logged\nin the game are excepted.";
constexpr const char* kLostLogin =
    "Your saved login was damaged,\nso your guest is not found.\nTap OK to play as a new guest.";

std::string versionText() {
    const GameInfo& info = GameInfo::getInstance();
    if (info.isLiveBuild == 1) return "Live v" + info.appVersion;
    if (info.isLiveBuild == 0) return "Test v" + info.appVersion;
    // Any other build value leaves the label empty.
    return {};
}

}  // namespace

Ref<Scene> LoginScene::createScene() {
    return create<Scene>(readLayout(scenes::kLogin));
}

bool LoginScene::onAssignMemberVariable(Node*, std::string_view name, Node* node) {
    return MemberBinder{name, node}("_fb", _fb)("_guest", _guest)("_fbAnimationNode", _fbAnimationNode);
}

Handler LoginScene::onResolveControlSelector(Node*, std::string_view name) {
    return HandlerBinder{this, name}("touchLogin:", &LoginScene::touchLogin)("touchGuest:", &LoginScene::touchGuest);
}

void LoginScene::onNodeLoaded() {
    addVersionLabel();
    listen(events::kReceivedGcmToken, &LoginScene::receivedGCMToken);
    listen(kBackKey, &LoginScene::onKeyReleased);
}

void LoginScene::addVersionLabel() {
    Label* label = addChild(create<Label>("", kVersionFontSize), 1);
    label->setName("version");
    label->setFont("fonts/arial.ttf");
    label->setText(versionText());
    // Placed last, because the size depends on the font and the text set above.
    label->setPosition({kDesignSize.width - label->contentSize().width, label->contentSize().height});
}

void LoginScene::onEnter() {
    NetworkLayer::onEnter();
    keep(socialPlugin().setListener(*this));
    applyOptions();
    GameInfo::getInstance().loginScene = this;
}

void LoginScene::applyOptions() {
    const ServerValue options = GameInfo::getJSON("optionInfo");
    // A missing setting counts as on, so nothing is muted before the player has chosen.
    ZvAudioEngine::getInstance().setMuteBG(!options["music"].toBool(true));
    ZvAudioEngine::getInstance().setMuteEffect(!options["effect"].toBool(true));
    // A stored "push" entry shows that the defaults were written before, and they are not written
    // again.
    if (options.has("push")) return;

    const ServerValue on = ServerValue::ofBool(true);
    GameInfo::setJSON("optionInfo", options.with("music", on).with("effect", on).with("push", on), true);
    GameInfo::setPushState(true);
}

void LoginScene::onEnterTransitionDidFinish() {
    host::checkAndroidPermission();
}

void LoginScene::onExit() {
    GameInfo::getInstance().loginScene = nullptr;
    NetworkLayer::onExit();
}

void LoginScene::getDeviceUUID() {
    // An existing key is kept, since a new one would stand for a different guest.
    if (GameInfo::getLocalKey().empty()) GameInfo::setLocalKey(host::getDevicesUUID());
}

// After a lost store the first call shows the notice and sets `_isLossTold`; OK calls this method
// again, which then passes the check and logs in.
void LoginScene::touchGuest() {
    // The player learns why the chips are gone before the guest who replaces them is made.
    if (GameInfo::getLocalKey().empty() && keyValueStore().wasLost() && !std::exchange(_isLossTold, true))
        return static_cast<void>(showMessage(kLostLogin, guarded([this] { touchGuest(); })));
    getDeviceUUID();
    keyValueStore().setBool(kNewUserKey, false);
    // A social login that the server did not answer has left its key behind.
    if (!GameInfo::isLocal()) GameInfo::setFBKey("");
    showLoading();
    post("login");
}

void LoginScene::touchLogin() {
    // Read before the next line overwrites it. Without a stored value the player counts as new and
    // is spared the notice about transferring guest progress.
    const bool wasNew = keyValueStore().getBool(kNewUserKey, true);
    keyValueStore().setBool(kNewUserKey, false);
    if (socialPlugin().isLoggedIn()) return isFBLoggedIn();
    if (wasNew) return startSocialLogin();
    showMessageBox({.message = kTransferNotice, .yes = YesButton::Yes, .no = NoButton::No, .onYes = guarded([this] {
                                                                                               startSocialLogin();
                                                                                           })});
}

void LoginScene::startSocialLogin() {
    // A popup that came and went may have taken the plug-in's callbacks.
    keep(socialPlugin().setListener(*this));
    showLoading();
    socialPlugin().login();
}

// Skips the login step for a session that already exists and goes straight to the profile.
void LoginScene::isFBLoggedIn() {
    if (!socialPlugin().isLoggedIn()) return;
    keep(socialPlugin().setListener(*this));
    showLoading();
    socialProfile::request();
}

void LoginScene::appExit() {
    director().end();
}

void LoginScene::onLogin(bool isLoggedIn, const std::string&) {
    if (!isLoggedIn) return hideLoading();
    socialProfile::request();
}

void LoginScene::onPermission(bool, const std::string&) {
    // The outcome is judged by what the plug-in may read now, not by the arguments of the
    // callback.
    if (!socialProfile::mayReadFriends()) return hideLoading();
    socialProfile::request();
}

void LoginScene::onAPI(const std::string& tag, const std::string& jsonText) {
    // Done ahead of the tag check, so that the local key exists before the login is posted.
    getDeviceUUID();
    if (tag != socialProfile::kTag) return;
    const auto params = socialProfile::adopt(jsonText);
    // Without usable profile data there is nothing to post, so the buttons return for another try.
    if (!params) return hideLoading();
    post("login", *params);
}

void LoginScene::requestSuccess() {
    GameInfo::setGameInfo(answer());
    GameInfo::setJSON("specialGiftInfo", response()["special_gift_list"]);
    LoadingScene::open(SlotKind::Lobby);
}

void LoginScene::requestFailed() {
    hideLoading();
    // Only a missing answer is put down to the connection; after other failures the buttons simply
    // come back.
    if (gotNoAnswer()) showMessage(messages::kCheckConnection);
}

void LoginScene::showLoading() {
    Indicator::showIndicator(this);
    // Hidden buttons prevent a second login during the first, and they also hold back the exit
    // prompt, which `onKeyReleased` ties to the visibility of `_fb`.
    showButtons(false);
}

void LoginScene::hideLoading() {
    Indicator::hideIndicator();
    showButtons(true);
}

void LoginScene::showButtons(bool shown) {
    _fb->setVisible(shown);
    _fbAnimationNode->setVisible(shown);
    _guest->setVisible(shown);
}

void LoginScene::receivedGCMToken(const std::string& token) {
    keyValueStore().setString("device_token", token);
}

void LoginScene::onKeyReleased() {
    if (_fb->isVisible()) _exitPrompt.show(*this);
}

// As the plug-in's listener this scene also receives the results of sharing, and passes them on as
// events.
void LoginScene::onSharedSuccess(const std::string&) {
    dispatch(events::kShareSuccess);
}

void LoginScene::onSharedFailed(const std::string&) {
    dispatch(events::kShareFailed);
}

void LoginScene::onSharedCancel() {
    dispatch(events::kShareCancel);
}

}  // namespace vorpa
