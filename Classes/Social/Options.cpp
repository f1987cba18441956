/*
 * Shows the settings and carries out each touch at once. The three switches take their first state
 * from the JSON under kOptionsKey, and a touch writes the new state back through saveOption. The
 * account button leads to the login scene, directly for a guest and after a confirmed logout for
 * others. A social login passes through onLogin and onAPI to a server request, whose answer
 * requestSuccess tells from a store restore by _requestTag.
 */
#include "Classes/Social/Options.h"

#include "Classes/Core/GameInfo.h"
#include "Classes/Core/Sounds.h"
#include "Classes/Widgets/Indicator.h"
#include "Classes/Widgets/MessageBox.h"
#include "Classes/Widgets/OpenPopup.h"
#include "Engine/Events/Event.h"
#include "Engine/Layout/Binders.h"
#include "Engine/Nodes/Button.h"

namespace vorpa {
namespace {

constexpr const char* kLogoutQuestion =
    "Are you sure you want to log out from your Facebook account?\nYou won't be able to send or receive Friend Gifts.";
constexpr const char* kRestored = "\nYour In-App Purchase products have been restored.\n";

bool isOn(std::string_view key) {
    return GameInfo::getJSON(Options::kOptionsKey)[key].toBool();
}

}  // namespace

bool Options::onAssignMemberVariable(Node*, std::string_view name, Node* node) {
    MemberBinder bind{name, node};
    bind("_userIDLabel", _userIDLabel);
    bind("_musicButton", _musicButton);
    bind("_soundButton", _soundButton);
    bind("_pushButton", _pushButton);
    bind("_facebookButton", _facebookButton);
    bind("_restoreButton", _restoreButton);
    bind("_rateButton", _rateButton);
    return bind;
}

Handler Options::onResolveControlSelector(Node* target, std::string_view name) {
    HandlerBinder bind{this, name};
    bind("touchMusic", &Options::touchMusic);
    bind("touchSound", &Options::touchSound);
    bind("touchPush", &Options::touchPush);
    bind("touchFacebook", &Options::touchFacebook);
    bind("touchRate", &Options::touchRate);
    bind("touchRestore", &Options::touchRestore);
    return bind.orElse(BasePopup::onResolveControlSelector(target, name));
}

void Options::onNodeLoaded() {
    _userIDLabel->setSheet("vorpa_jackpot_num", false);
}

void Options::onEnter() {
    swallowTouches = true;
    showDim = true;
    BasePopup::onEnter();
    advancePopupList = false;
    keep(socialPlugin().setListener(*this));

    _userIDLabel->setBasicNumber(GameInfo::userInfo()["user_id"].toChips());
    _musicButton->setHighlighted(isOn("music"));
    _soundButton->setHighlighted(isOn("effect"));
    _pushButton->setHighlighted(isOn("push"));
    // This one is no switch: it is lit for a guest, who has no account connected.
    _facebookButton->setHighlighted(GameInfo::isLocal());
}

void Options::saveOption(std::string_view key, bool on) {
    // The whole object is stored again with one key replaced, so the other options keep their
    // values.
    GameInfo::setJSON(kOptionsKey, GameInfo::getJSON(kOptionsKey).with(key, ServerValue::ofBool(on)), true);
}

void Options::touchMusic(Node*) {
    toggleSound(*_musicButton, "music", &ZvAudioEngine::isMuteBG, &ZvAudioEngine::setMuteBG);
}

void Options::touchSound(Node*) {
    toggleSound(*_soundButton, "effect", &ZvAudioEngine::isMuteEffect, &ZvAudioEngine::setMuteEffect);
}

void Options::toggleSound(Button& button, std::string_view key, bool (ZvAudioEngine::*isMuted)() const,
                          void (ZvAudioEngine::*setMuted)(bool)) {
    // The member pointers let music and effects share these steps. The engine's own mute state is
    // what gets flipped, not the saved option.
    ZvAudioEngine& audio = ZvAudioEngine::getInstance();
    (audio.*setMuted)(!(audio.*isMuted)());
    // After the switch, so that turning effects on is heard and turning them off is not.
    playButtonSound();
    // Muted and on are opposites: a muted engine is switched to false here, which makes the option
    // true, lights the button and saves true.
    const bool on = !(audio.*isMuted)();
    button.setHighlighted(on);
    saveOption(key, on);
}

void Options::touchPush(Node*) {
    playButtonSound();
    // The saved option is the state to flip here; button, push state and storage all get the same
    // new value.
    const bool on = !isOn("push");
    _pushButton->setHighlighted(on);
    GameInfo::setPushState(on);
    saveOption("push", on);
}

void Options::touchFacebook(Node*) {
    playButtonSound();
    if (GameInfo::isLocal()) return goToLogin();
    showMessageBox({.message = kLogoutQuestion, .yes = YesButton::Yes, .no = NoButton::No, .onYes = guarded([this] {
                                                                                               confirmLogout();
                                                                                           })});
}

void Options::confirmLogout() {
    // The key that onAPI stored at login is cleared along with the social session, so neither
    // outlasts the logout.
    GameInfo::setFBKey("");
    socialPlugin().logout();
    goToLogin();
}

void Options::goToLogin() {
    ZvAudioEngine::getInstance().stopBackgroundMusic();
    // Done before the login scene opens, so that listeners which that scene adds are not removed
    // with the old ones.
    removeAllListeners();
    openScene(scenes::kLogin);
}

void Options::touchRate(Node*) {
    playButtonSound();
    // The options stay open, dimmed, beneath it.
    openPopup("res/Popup/like_us.lytb", {.showDim = true});
}

void Options::touchRestore(Node*) {
    Indicator::showIndicator(this);
    post(kRestore, "purchase", {{"purchase_kind", "restore"}});
}

void Options::requestSuccess() {
    Indicator::hideIndicator();
    // A login answer only refreshes the stored game data; the message below belongs to the
    // restore.
    if (_requestTag == kLogin) return GameInfo::setGameInfo(answer());
    showBriefMessage(kRestored);
}

void Options::requestFailed() {
    Indicator::hideIndicator();
}

void Options::onLogin(bool isLoggedIn, const std::string&) {
    if (isLoggedIn) socialPlugin().api("me", "GET", {{"fields", "id, name"}}, "userInfo");
}

void Options::onAPI(const std::string& tag, const std::string& jsonText) {
    if (tag != "userInfo") return;
    const ServerValue me = ServerValue::parse(jsonText);
    // Without a usable id the login ends here, with the stored key unchanged and nothing posted.
    if (!me["id"].isText() || me["id"].toText().empty()) return;
    GameInfo::setFBKey(me["id"].toText());
    post(kLogin, "login", {{"user_name", me["name"].toText()}});
}

}  // namespace vorpa
