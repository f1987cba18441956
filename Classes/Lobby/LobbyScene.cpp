/*
 * Runs the lobby as a meeting point of events: the bars, the carousel and the popups dispatch, and
 * the listeners registered on loading open popups, rooms or the jackpot wheel. On entry the scene
 * publishes itself and its main nodes in `GameInfo`, and on exit it withdraws them. The greeting
 * popups wait for the transition and for a lifted finger. Page rewards and offer wall points are
 * posted from here under separate request tags, by which the success handler tells the answers
 * apart before it adds chips to the local balance.
 */
#include "Classes/Lobby/LobbyScene.h"

#include "Classes/Core/Events.h"
#include "Classes/Core/GameInfo.h"
#include "Classes/Core/HostMethods.h"
#include "Classes/Core/Packages.h"
#include "Classes/Core/Sounds.h"
#include "Classes/Lobby/LobbyChip.h"
#include "Classes/Lobby/PopupChain.h"
#include "Classes/Lobby/SlotScrollLayer.h"
#include "Classes/Widgets/DownloadManager.h"
#include "Classes/Widgets/Indicator.h"
#include "Classes/Widgets/Navigation.h"
#include "Classes/Widgets/OpenPopup.h"
#include "Classes/Widgets/UnpaidPurchases.h"
#include "Engine/Director.h"
#include "Engine/Events/TouchRouter.h"
#include "Engine/Layout/Binders.h"
#include "Engine/Layout/Layout.h"
#include "Engine/Nodes/ScrollView.h"
#include "Engine/Platform/Address.h"

namespace vorpa {
namespace {

// Has to differ from the `PageReward` values, which serve as request tags too; otherwise
// `requestSuccess` would take this answer for a page reward.
constexpr int kOfferWallRequest = 1003;
constexpr int kLobbyChipTag = 100;

constexpr Vec2 kFloorStart{200, 130};
constexpr int kFloorWidth = 600;

constexpr Seconds kPopupListDelay = 0.3;

bool isTouchDown() {
    return director().service<TouchRouter>().isDown();
}
constexpr Seconds kPageDelay = 0.5;
constexpr Seconds kJackpotScrollTime = 0.2;
constexpr Seconds kJackpotScrollSettled = 0.4;
constexpr Seconds kJackpotEntranceTime = 2.2;

// Levels 1 to 4 give -1, 5 to 19 give 0, 20 to 39 give 1, and 40 or more give 2. A level below 1
// also gives 2.
int tierOfLevel(int level) {
    if (level < 1 || level >= 40) return 2;
    if (level >= 20) return 1;
    return level >= 5 ? 0 : -1;
}

void openWithClick(std::string_view layout, const PopupOptions& options) {
    playButtonSound();
    openPopup(layout, options);
}

}  // namespace

Ref<Scene> LobbyScene::createScene() {
    return create<Scene>(readLayout(scenes::kLobby));
}

LobbyScene* LobbyScene::live() {
    // Null while no lobby is on the stage, since `onExit` clears the pointer.
    return dynamic_cast<LobbyScene*>(GameInfo::getInstance().lobbyScene);
}

bool LobbyScene::onAssignMemberVariable(Node*, std::string_view name, Node* node) {
    return MemberBinder{name, node}("_lobbyBgi", _lobbyBgi)("_slotScrollView", _slotScrollView)(
        "_indicator", _indicator)("_halloweenImg", _halloweenImg)("_firstPurchaseLyt", _firstPurchase.icon)(
        "_firstPurchaseButton", _firstPurchase.button)("_amazingDealLyt", _amazingDeal.icon)("_amazingDealButton",
                                                                                             _amazingDeal.button);
}

Handler LobbyScene::onResolveControlSelector(Node*, std::string_view name) {
    return HandlerBinder{this, name}("touchSale:", &LobbyScene::touchSale)(
        "touchFirstPurchase", &LobbyScene::touchFirstPurchase)("touchAmazingDeal", &LobbyScene::touchAmazingDeal)(
        "touchChipPlansButton", &LobbyScene::touchChipPlansButton);
}

void LobbyScene::onNodeLoaded() {
    listenToTouches();
    registerListeners();
    // Both offers stay hidden until `showPopupList` has looked at their time left.
    _firstPurchase.setVisible(false);
    _amazingDeal.setVisible(false);
    ZvAudioEngine::getInstance().preloadBackgroundMusic(sounds::kLobbyMusic);
}

void LobbyScene::registerListeners() {
    listen(events::kLobbyTouchGame, &LobbyScene::touchGame);
    listen(events::kShowNews, &LobbyScene::receivedShowNews);
    listen(events::kTouchFriends, &LobbyScene::receivedFriendList);
    listen(events::kTouchVorpaTourney, &LobbyScene::receivedTourney);
    listen(events::kTouchSpecial, &LobbyScene::receivedSpecial);
    listen(events::kPurchasedFirst, &LobbyScene::receivedPurchasedFirst);
    listen(events::kAmazingDeal, &LobbyScene::receivedAmazingDeal);
    listen(events::kTouchVorpaJackpot, &LobbyScene::receivedVorpaJackpot);
    listen(events::kShowPopupList, &LobbyScene::showPopupList);
    listen(events::kTouchDownload, &LobbyScene::touchDownloadButton);
    listen(events::kVisitPage, &LobbyScene::visitPage);
    listen(kBackKey, &LobbyScene::onKeyReleased);
}

void LobbyScene::onEnter() {
    NetworkLayer::onEnter();
    GameInfo& info = GameInfo::getInstance();
    // These are plain pointers for other screens to reach the lobby by; `onExit` must clear the
    // same three, or they would outlive the scene.
    info.lobbyScene = this;
    info.lobbyBgi = _lobbyBgi;
    info.slotScrollView = _slotScrollView;
    info.inLobby = true;
    _indicator->removeFromParent();
    ZvAudioEngine::getInstance().playBackgroundMusic(sounds::kLobbyMusic);
    GameInfo::set("tier", tierOfLevel(GameInfo::userInfo()["level"].toInt()));
    // Makes the bottom bar count the waiting gifts, which may have changed while another screen
    // was open.
    dispatch(events::kSetGiftLabel);
    placeEventWidgets();
    UnpaidPurchases::postFrom(*this);
}

void LobbyScene::placeEventWidgets() {
    if (GameInfo::geti("raza_hat_event") > 0) dropOnFloor("res/Popup/4th_hat.lytb");
    if (GameInfo::geti("lobby_chip_event") > 0) {
        // The tag is how `touchGame` finds the coin again to ask whether it is being collected.
        if (Node* coin = dropOnFloor("res/LobbyCoinEvent/vamp_coin.lytb")) coin->setTag(kLobbyChipTag);
    }
    if (GameInfo::geti("ui_transform_halloween_event") != 0) _halloweenImg->setVisible(true);
}

Node* LobbyScene::dropOnFloor(std::string_view layout) {
    const Ref<Node> widget = readLayout(layout);
    // Moves the start point to the right by a random distance and keeps the height: a draw of 250
    // puts the widget at x 450, y 130.
    if (widget) widget->setPosition(kFloorStart + Vec2{director().random().below(kFloorWidth), 0});
    return addChild(widget);
}

void LobbyScene::onEnterTransitionDidFinish() {
    after("showPopupList", kPopupListDelay, [this] { continuePopupList(); });
}

void LobbyScene::onExit() {
    GameInfo& info = GameInfo::getInstance();
    info.lobbyScene = nullptr;
    info.lobbyBgi = nullptr;
    info.slotScrollView = nullptr;
    NetworkLayer::onExit();
}

// The popups and offers that greet the player.

void LobbyScene::continuePopupList() {
    receivePushGift();
    // Comes back to this scene's own `showPopupList` through the listener, so that other code can
    // ask for the list by the same event.
    dispatch(events::kShowPopupList);
    if (GameInfo::geti("show_jackpot_notification") != 0) dispatch(events::kShowJackpotNotification);
    GameInfo::getInstance().slotLeft = false;
}

void LobbyScene::showPopupList() {
    if (isTouchDown()) return showPopupListAfterTouch();
    openFirstDuePopup(*this, _shownPopups);
    _firstPurchase.showIfRunning();
    _amazingDeal.showIfRunning();
}

void LobbyScene::showPopupListAfterTouch() {
    // Looks at the screen on every step until the finger is up, then stops itself and waits a
    // further 0.3 seconds. `showPopupList` checks again after that, so a new touch in the pause
    // starts the wait anew.
    everyStep("popupListAfterTouch", [this] {
        if (isTouchDown()) return;
        cancelTimer("popupListAfterTouch");
        // The tap may have opened a machine, whose scene comes in the meantime.
        after("showPopupList", kPopupListDelay, [this] { showPopupList(); });
    });
}

void LobbyScene::Offer::setVisible(bool visible) const {
    icon->setVisible(visible);
    button->setVisible(visible);
}

void LobbyScene::Offer::showIfRunning() const {
    // The value is the number of seconds left, stored as "0" when the offer is over or absent, so
    // 0 hides the offer.
    setVisible(GameInfo::geti(key) > 0);
}

void LobbyScene::Offer::end() const {
    setVisible(false);
    GameInfo::set(flagKey, 0);
    // The way back from a room asks the server nothing, and would find the offer still running.
    GameInfo::set(key, 0);
}

// The choice of a machine or of the jackpot wheel.

void LobbyScene::touchGame(Node* button) {
    // Opening a room while the coin is being collected would cut off its animation, at whose end
    // the reward is added to the balance.
    const auto* coin = dynamic_cast<LobbyChip*>(childWithTag(kLobbyChipTag));
    if (_jackpotScrollBusy || (coin && coin->isCollecting())) return;

    const auto kind = static_cast<SlotKind>(button->tag());
    GameInfo& info = GameInfo::getInstance();
    // `openMachineRoom` is called without the kind, so the choice is recorded first.
    info.currentSlotKind = kind;
    if (info.isDownloading) return;

    // The order matters: the wheel belongs to the lobby itself and needs no room, and a machine
    // whose package is still to be downloaded must not be opened yet.
    if (kind == SlotKind::JackpotTile) {
        touchVorpaJackpot();
    } else if (packages::needsDownload(kind)) {
        showResDownloadManager(kind);
    } else if (isMachine(kind)) {
        openMachineRoom();
    }
}

void LobbyScene::showResDownloadManager(SlotKind kind) {
    DownloadManager::start(kind, *this);
}

void LobbyScene::touchVorpaJackpot() {
    // Stays set through scroll and entrance, about 2.6 seconds in all, so that `touchGame` ignores
    // further taps. The timer in `playJackpotEntrance` clears it.
    _jackpotScrollBusy = true;
    dispatch(events::kShowVorpaJackpot);
    // With the wheel already in view there is nothing to scroll, and the entrance starts at once
    // with the music left on.
    if (_slotScrollView->offset().x == SlotScrollLayer::kJackpotWheelOffset) return playJackpotEntrance(false);
    scrollToJackpotWheel();
    after("scrollEnd", kJackpotScrollSettled, [this] { playJackpotEntrance(true); });
}

void LobbyScene::playJackpotEntrance(bool stopsMusic) {
    if (SlotScrollLayer* carousel = SlotScrollLayer::live()) carousel->playJackpotEntrance();
    // The timer runs even when there is no carousel to animate; otherwise the busy flag would
    // never be cleared and the lobby would stop taking taps on machines.
    after("wheel_in_ani_end", kJackpotEntranceTime, [this, stopsMusic] {
        if (stopsMusic) ZvAudioEngine::getInstance().stopBackgroundMusic();
        dispatch(events::kEnableVorpaJackpot);
        _jackpotScrollBusy = false;
        setScrollEnabled(true);
    });
}

// Brings the wheel into view without its entrance, and gives scrolling back 0.4 seconds later,
// when the 0.2 second movement is over.
void LobbyScene::receivedVorpaJackpot() {
    scrollToJackpotWheel();
    // Without a key, so that it cannot take the place of an entrance that is waiting for its own scroll.
    after(kJackpotScrollSettled, [this] { setScrollEnabled(true); });
}

void LobbyScene::scrollToJackpotWheel() {
    // Keeps a finger from dragging the carousel against the scripted movement. Whoever calls this
    // has to enable scrolling again, as both callers do by timer.
    setScrollEnabled(false);
    _slotScrollView->setOffset({SlotScrollLayer::kJackpotWheelOffset, 0}, kJackpotScrollTime);
}

void LobbyScene::setScrollEnabled(bool enabled) {
    _slotScrollView->setBounce(enabled);
    _slotScrollView->setTouchEnabled(enabled);
}

// What the bars and the offer buttons open.

void LobbyScene::receivedShowNews() {
    openWithClick(layouts::kRateUs, {.showDim = true});
}

void LobbyScene::receivedFriendList() {
    openWithClick("res/Popup/friends.lytb", {.showDim = true, .parent = this});
}

void LobbyScene::receivedTourney() {
    openWithClick("res/Popup/tourney_main.lytb", {.showDim = true});
}

void LobbyScene::receivedSpecial() {
    openWithClick(layouts::kSpecialBonus, {.parent = this});
}

void LobbyScene::touchSale() {
    openPopup(layouts::kShop, {.showDim = true});
}

void LobbyScene::touchFirstPurchase() {
    openWithClick("res/Popup/1st_purchase.lytb", {.showDim = true, .parent = this});
}

void LobbyScene::touchAmazingDeal() {
    openWithClick("res/Popup/amazing_deal", {.showDim = true, .parent = this});
}

void LobbyScene::touchChipPlansButton() {
    openWithClick(layouts::chipPlans(), {.showDim = true, .parent = this});
}

// Page rewards, the offer wall and push gifts.

// The page opens in a moment, after the reward for the visit is claimed.
void LobbyScene::visitPage(const PageVisit& visit) {
    const char* kind = visit.page == PageReward::Review ? "review" : "like_us";
    // The kind doubles as the timer key, so a wait for one page does not replace a wait for the
    // other. The visit is captured by copy because the reference may be gone when the timer fires.
    after(kind, kPageDelay, [this, visit, kind] {
        if (!visit.rewarded) return openPage(visit.page);
        // The page number travels as the request tag, and `requestSuccess` turns it back into the
        // page to open.
        post(static_cast<int>(visit.page), "receive", {{"kind", kind}});
    });
}

void LobbyScene::checkTapjoy() {
    if (const auto points = host::requestCheck()) _earnedPoints = ServerValue::ofText(*points).toInt();
    post(kOfferWallRequest, "tapjoy", {{"reqvalue", "request_point"}, {"point_value", _earnedPoints}});
    // Kept for `requestSuccess`, which credits this amount, not one from the answer, and then sets
    // it to 0.
    GameInfo::getInstance().offerwallPoints = _earnedPoints;
}

void LobbyScene::requestSuccess() {
    const auto page = static_cast<PageReward>(_requestTag);
    if (page == PageReward::Review || page == PageReward::LikeUs) {
        // For a page reward the server names the amount, unlike for the offer wall below.
        credit(response()["chip"].toChips());
        return openPage(page);
    }
    if (_requestTag != kOfferWallRequest) return;

    GameInfo& info = GameInfo::getInstance();
    credit(info.offerwallPoints);
    info.offerwallPending = 0;
    info.offerwallPoints = 0;
}

// The answers have no record of the player: the chips are added to the balance held here.
void LobbyScene::credit(Chips chips) {
    GameInfo::setBalance(GameInfo::getBalance() + chips);
    // The event carries the increase, not the new total: 1000 chips on a balance of 5000 store
    // 6000 and send 1000.
    dispatch(events::kIncreaseMoney, {.balance = chips});
}

void LobbyScene::requestFailed() {
    GameInfo::getInstance().offerwallPending = 0;
}

void LobbyScene::receivePushGift() {
    // No id is taken from this call; `openPushGiftPopup` reads it from `pushGiftId`.
    host::getPushID();
}

void LobbyScene::openPushGiftPopup() {
    const int giftId = GameInfo::getInstance().pushGiftId;
    if (giftId < 1) return;
    // The id is copied before it is cleared, and cleared both here and at the host before the
    // popup opens, so a repeated call finds 0 and opens nothing.
    GameInfo::set("pushID", giftId);
    clearSavedPushID();
    openPopup("res/Popup/free_chip_collect.lytb", {.showDim = true, .parent = this});
}

void LobbyScene::clearSavedPushID() {
    GameInfo::getInstance().pushGiftId = 0;
    host::clearPushID();
}

void LobbyScene::showIndicator() {
    Indicator::showIndicator(this);
}

void LobbyScene::hideIndicator() {
    Indicator::hideIndicator();
}

}  // namespace vorpa
