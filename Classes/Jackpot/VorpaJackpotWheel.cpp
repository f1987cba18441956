/*
 * Runs three jackpot wheels in one popup, of which wheelKind picks the one shown and spun. A spin
 * goes from touchSpin or againSpin through postSpin to the server, and requestSuccess hands the
 * answer to spinWheel, which starts the turning, the pin and a row of timers for the win, the
 * jackpot effect and the end. isSpinning stays set from the request until endSpin or a failure and
 * blocks switching, closing and the winner lists. canOfferAgain limits the offer of another spin
 * to spins that were not themselves bought through it.
 */
#include "Classes/Jackpot/VorpaJackpotWheel.h"

#include <cmath>

#include "Classes/Core/Events.h"
#include "Classes/Core/GameInfo.h"
#include "Classes/Core/Sounds.h"
#include "Classes/Jackpot/JackpotAgainPopup.h"
#include "Classes/Jackpot/RecentJackpotPopup.h"
#include "Classes/Jackpot/VorpaJackpotPopup.h"
#include "Classes/Widgets/BasePayoutMoney.h"
#include "Classes/Widgets/CollectChipEffect.h"
#include "Classes/Widgets/Indicator.h"
#include "Classes/Widgets/MessageBox.h"
#include "Classes/Widgets/OpenPopup.h"
#include "Engine/Layout/Binders.h"
#include "Engine/Nodes/Button.h"
#include "Engine/Nodes/Label.h"
#include "Engine/Scene/Scene.h"
#include "Rules/JackpotWheel.h"

namespace vorpa {
namespace {

constexpr const char* kMusic = "res/VorpaJackpotWheel/sound/jackpot_bgm.mp3";
constexpr const char* kJackpotSound = "res/VorpaJackpotWheel/sound/jackpot_win.mp3";
constexpr const char* kJackpotEffect = "res/VorpaJackpotWheel/JackpotEffect.lytb";
constexpr Vec2 kWinPoint{568, 120};
constexpr Seconds kPrizeCount = 0.7;
constexpr int kGold = 2;
constexpr int kWholeTurns = 14;
// Degrees the wheel turns back after landing; the pin's settling moves follow this way back.
constexpr float kSettleBack = -5;

/// The pin's angle for each whole degree of the wheel within a segment, and while the wheel settles back.
constexpr std::array<float, 10> kPinSwingAngles{19, 20, 25, 31, 36, 39, 42, 45, 47, 25};
// Used in turn, one for each degree turned back, so there are as many entries as degrees in
// kSettleBack.
constexpr std::array<float, 5> kPinSettleAngles{7, 0, 0, 0, 0};

// What differs between the wheels, indexed by wheelKind. prizeKey names the prize in GameInfo,
// ticketKey the ticket count in the user's data, and noTicket is the message when that count is
// below one.
struct JackpotKind {
    const char* prizeKey;
    const char* fontSheet;
    const char* fontPrefix;
    const char* ticketKey;
    const char* noTicket;
};

constexpr std::array<JackpotKind, VorpaJackpotWheel::kKinds> kKindTable{{
    {"jackpot_bronze_prize", "res/BMFont/tourney_bronze_rank.plist", "tourney_bronze_rank_", "bronze_ticket",
     "You need a Bronze Ticket to spin this wheel. Play any slot in Bronze tier and get a ticket!\n"},
    {"jackpot_silver_prize", "res/BMFont/tourney_silver_rank.plist", "tourney_silver_rank_", "silver_ticket",
     "You need a Silver Ticket to spin this wheel. Play any slot in\nSilver tier and get a ticket!\n"},
    {"jackpot_gold_prize", "res/BMFont/tourney_gold_rank.plist", "tourney_gold_rank_", "gold_ticket",
     "You need a Gold Ticket to spin this wheel. Play any slot in\nGold tier and get a ticket!\n"},
}};

// The server's names for the same prizes, in the order of kKindTable.
constexpr const char* kPrizeNames[]{"bronze_prize", "silver_prize", "gold_prize"};

// A prize missing from the answer leaves the stored one as it was.
void storePrizes(const ServerValue& prizes) {
    for (int kind = 0; kind < VorpaJackpotWheel::kKinds; ++kind) {
        GameInfo::setIfPresent(kKindTable[kind].prizeKey, prizes[kPrizeNames[kind]]);
    }
}

}  // namespace

bool VorpaJackpotWheel::onAssignMemberVariable(Node*, std::string_view name, Node* node) {
    return MemberBinder{name, node}("_wheelNode1", _wheels[0])("_wheelNode2", _wheels[1])("_wheelNode3", _wheels[2])(
        "_bronzeTitleNode", _titles[0])("_silverTitleNode", _titles[1])("_goldTitleNode", _titles[2])(
        "_spinButton1", _spinButtons[0])("_spinButton2", _spinButtons[1])("_spinButton3", _spinButtons[2])(
        "_rightSilverButton", _rightSilverButton)("_rightGoldButton", _rightGoldButton)(
        "_leftBronzeButton", _leftBronzeButton)("_leftSilverButton", _leftSilverButton)("_jackpotPin", _jackpotPin)(
        "_spinButton", _spinButton)("_winMoneyLabel", _winMoneyLabel)("_landingMark", _landingMark)("_paidLabel",
                                                                                                    _paidLabel);
}

Handler VorpaJackpotWheel::onResolveControlSelector(Node* target, std::string_view name) {
    return HandlerBinder{this, name}("touchSpin", &VorpaJackpotWheel::touchSpin)(
               "touchUpgrade", &VorpaJackpotWheel::touchUpgrade)("touchDowngrade", &VorpaJackpotWheel::touchDowngrade)(
               "touchBig", &VorpaJackpotWheel::touchBig)("touchRecent", &VorpaJackpotWheel::touchRecent)
        .orElse(BasePopup::onResolveControlSelector(target, name));
}

void VorpaJackpotWheel::onNodeLoaded() {
    listen(events::kAgainVorpaJackpot, &VorpaJackpotWheel::againSpin);
    listen(events::kShowVorpaJackpotAgain, &VorpaJackpotWheel::showVorpaJackpotAgainPopup);
    listen(events::kShowVorpaJackpot, &VorpaJackpotWheel::showAniStart);
    for (int kind = 0; kind < kKinds; ++kind)
        _spinningWheels[kind] = Wheel{_wheels[kind], rules::kJackpotSegmentCount};
    Indicator::showIndicator(this);
    ZvAudioEngine& audio = ZvAudioEngine::getInstance();
    audio.preloadBackgroundMusic(kMusic);
    audio.preloadEffect(kJackpotSound);
    audio.preloadEffect(sounds::kLuckyWheelTurn);
    _winMoneyLabel->setOptions(kKindTable[kGold].fontSheet, kKindTable[kGold].fontPrefix, false);
    _winMoneyLabel->setScale(0.55f);
    // One label serves every spin: it stays hidden between wins and popWinLabel restores it after
    // each use.
    winAmountLabel = create<BasePayoutMoney>();
    winAmountLabel->setOptions("res/BMFont/vadoz_orave_payout.plist", "payoutnum_lucky_", true);
    winAmountLabel->setAnchor({0.5, 0.5});
    winAmountLabel->setPosition(kWinPoint);
    winAmountLabel->setVisible(false);
    addChild(winAmountLabel, 5);
    post(kInformation, "special", {{"kind", "info_vorpa_jackpot_wheel"}, {"wheel_kind", wheelKind}});
}

// In a scene of its own the wheel shows at once with the wheelKind it was given. Under any other
// parent it is set to gold and stays hidden until showWheel.
void VorpaJackpotWheel::onEnter() {
    skipOpenAnimation = true;
    showDim = false;
    swallowTouches = true;
    playOpenSound = false;
    // The loading scene opens the wheel of the tier that was chosen in a scene of its own; the lobby, the gold one.
    const bool opensOwnScene = dynamic_cast<Scene*>(parent()) != nullptr;
    BasePopup::onEnter();
    advancePopupList = false;
    canOfferAgain = true;
    if (opensOwnScene) {
        showUIWithState();
        ZvAudioEngine::getInstance().playBackgroundMusic(kMusic);
        return;
    }
    wheelKind = kGold;
    showUIWithState();
    setVisible(false);
}

void VorpaJackpotWheel::showWheel() {
    canOfferAgain = true;
    wheelKind = kGold;
    showUIWithState();
    setVisible(true);
    // Must follow showUIWithState, which points activeWheel at the gold wheel.
    activeWheel->restOn(0);
    ZvAudioEngine::getInstance().playBackgroundMusic(kMusic);
}

// Brings all nodes in line with wheelKind; call it after each change of that value. The tier goes
// to GameInfo too, where JackpotAgainPopup picks it up. The landing mark is cleared because it
// belongs to the wheel shown before.
void VorpaJackpotWheel::showUIWithState() {
    GameInfo::set("tier", wheelKind);
    activeWheel = &_spinningWheels[wheelKind];
    for (int kind = 0; kind < kKinds; ++kind) {
        _wheels[kind]->setVisible(kind == wheelKind);
        _titles[kind]->setVisible(kind == wheelKind);
        _spinButtons[kind]->setVisible(kind == wheelKind);
    }
    // The side buttons lead only to neighbours: bronze offers silver, silver offers both, gold
    // offers silver.
    _rightSilverButton->setVisible(wheelKind == 0);
    _leftBronzeButton->setVisible(wheelKind == 1);
    _rightGoldButton->setVisible(wheelKind == 1);
    _leftSilverButton->setVisible(wheelKind == 2);
    showLanding(std::nullopt);
    countPrize(0);
}

// Runs the prize label from the given amount to the prize stored for the current wheel, with that
// wheel's digits.
void VorpaJackpotWheel::countPrize(Chips from) {
    const JackpotKind& kind = kKindTable[wheelKind];
    _winMoneyLabel->setOptions(kind.fontSheet, kind.fontPrefix, false);
    _winMoneyLabel->decreaseTo(GameInfo::getll(kind.prizeKey), from, kPrizeCount);
}

void VorpaJackpotWheel::touchUpgrade() {
    if (isSpinning) return;
    // Held at the last wheel, so a further step from gold stays on gold.
    wheelKind = std::min(wheelKind + 1, kKinds - 1);
    showUIWithState();
}

void VorpaJackpotWheel::touchDowngrade() {
    if (isSpinning) return;
    wheelKind = std::max(wheelKind - 1, 0);
    showUIWithState();
}

void VorpaJackpotWheel::touchSpin() {
    if (isSpinning || isClosing()) return;
    const JackpotKind& kind = kKindTable[wheelKind];
    // A missing count reads as no ticket, and the message is shown without posting anything.
    if (GameInfo::userInfo()["vorpa_jackpot"][kind.ticketKey].toInt() < 1) {
        showMessage(kind.noTicket);
        return;
    }
    canOfferAgain = true;
    postSpin(false);
}

// Reached through the event of the bought offer. It asks for no ticket here, and it turns
// canOfferAgain off so that this spin does not lead to a further offer; the next touchSpin turns
// it on again.
void VorpaJackpotWheel::againSpin() {
    canOfferAgain = false;
    postSpin(true);
}

void VorpaJackpotWheel::postSpin(bool again) {
    Indicator::showIndicator(this);
    // Set with the request, not with the first turn, so a second touch while waiting for the
    // answer does nothing.
    isSpinning = true;
    setSpinButtonsEnabled(false);
    post(kSpin, "special", {{"kind", "vorpa_jackpot_wheel"}, {"wheel_kind", wheelKind}, {"again", again ? 1 : 0}});
}

void VorpaJackpotWheel::setSpinButtonsEnabled(bool enabled) {
    for (const Ref<Button>& button : _spinButtons)
        button->setEnabled(enabled);
}

// Called after a miss by playJackpotEffect, and after a jackpot when VorpaJackpotPopup leaves.
void VorpaJackpotWheel::showVorpaJackpotAgainPopup() {
    if (canOfferAgain) openPopup(JackpotAgainPopup::kLayout, {.zOrder = 1});
}

void VorpaJackpotWheel::openWinners(bool biggest) {
    if (isSpinning) return;
    if (RecentJackpotPopup* list = openJackpotWinners(biggest)) stepBackWhile(list->presence());
}

// Serves two requests told apart by tag, whose prizes lie in different places of the answer. After
// a spin the new prize is stored at once, but the label keeps the old one until showSpinWin, so it
// does not give the result away.
void VorpaJackpotWheel::requestSuccess() {
    const ServerValue answer = response();
    if (_requestTag == kSpin) {
        spinWheel();
        GameInfo::setGameInfo(this->answer());
        storePrizes(answer["vorpa_jackpot_prize"]);
    } else {
        GameInfo::setGameInfo(this->answer());
        storePrizes(answer["user_info"]["vorpa_jackpot"]["vorpa_jackpot_money"]);
    }
    const ServerValue notification = answer["user_info"]["jackpot_notification"];
    const bool announces = notification && notification.size() > 0;
    if (announces) GameInfo::setJSON("jackpot_notification", notification, false);
    // Entry and flag are stored before the event goes out. Without a notification the flag falls
    // back to 0.
    GameInfo::set("show_jackpot_notification", announces ? 1 : 0);
    if (announces) dispatch(events::kShowJackpotNotification);
    Indicator::hideIndicator();
}

// Undoes what postSpin set, so the player can try again.
void VorpaJackpotWheel::requestFailed() {
    Indicator::hideIndicator();
    setSpinButtonsEnabled(true);
    isSpinning = false;
}

// Starts the turn and everything timed against it. Run-up, landing and settling take 3, 10 and 3,
// together 16, so the win at 16.2 comes just after the wheel rests; the jackpot effect or the
// offer follows at 18 and the end of the spin at 20. Changing one of these times means checking
// the others.
void VorpaJackpotWheel::spinWheel() {
    isSettling = false;
    showLanding(std::nullopt);
    playEffect(sounds::kLuckyWheelTurn);
    const Chips win = response()["win_money"].toChips();
    // A segment that the wheel does not have is counted round the wheel.
    activeWheel->spinTo(response()["wheel_index"].toInt(),
                        {.wholeTurns = kWholeTurns,
                         .runUp = {{3, 1440, ease::quartIn}},
                         .landing = {10, 0, ease::quintOut},
                         .settle = {{3, kSettleBack, ease::cubicInOut,
                                     [this] {
                                         isSettling = true;
                                         // From here checkPin waits for the wheel to go back. At a
                                         // rotation of 730.6 the threshold becomes 729, so the pin
                                         // first moves once the wheel is below 729.
                                         pinThreshold = std::floor(activeWheel->disc()->rotation()) - 1;
                                         settleStep = 0;
                                     }}}},
                        [this, win] {
                            // The pin needs no more checks once the wheel rests.
                            cancelTimer("wheelSpinCheck");
                            showLanding(win);
                        });
    const int index = activeWheel->index();
    after("once1", 16.2, [this, win] { showSpinWin(win); });
    // The win popup shows this spin's answer, whatever answers come after it.
    after("once2", 18, [this, index, spin = response()] { playJackpotEffect(index, spin); });
    after("once3", 20, [this] { endSpin(); });
    pinThreshold = 1;
    settleStep = 0;
    everyStep("wheelSpinCheck", [this] { checkPin(); });
}

// Runs on every step and moves the pin once per whole degree crossed. At 17.3 the degree is 17,
// entry (17 - 4) % 10 = 3 gives 31, the pin goes to -31 and the next threshold is 18. If a step
// skips several degrees, only the latest one counts.
void VorpaJackpotWheel::checkPin() {
    const float turned = activeWheel->disc()->rotation();
    if (!isSettling && turned > pinThreshold) {
        const int degree = static_cast<int>(std::floor(turned));
        // The pin stays upright until the threshold has reached 4 degrees.
        _jackpotPin->setRotation(pinThreshold < 4 ? 0 : -kPinSwingAngles[((degree - 4) % 10 + 10) % 10]);
        pinThreshold = static_cast<float>(degree + 1);
    } else if (isSettling && turned < pinThreshold && settleStep < static_cast<int>(kPinSettleAngles.size())) {
        _jackpotPin->run(act::rotateTo(0.5, kPinSettleAngles[settleStep++]));
        pinThreshold -= 1;
    }
}

void VorpaJackpotWheel::showSpinWin(Chips win) {
    winAmountLabel->setScale(0);
    winAmountLabel->setVisible(true);
    winAmountLabel->increaseTo(win, 0, kPrizeCount);
    popWinLabel(win);
    // Counts from the value on show to the prize that requestSuccess has stored in the meantime.
    countPrize(_winMoneyLabel->currentValue());
}

void VorpaJackpotWheel::popWinLabel(Chips win) {
    // Lets the fade reach the digits, which are children of the label.
    winAmountLabel->setCascade(true);
    winAmountLabel->stopAllActions();
    winAmountLabel->run(
        act::sequence({act::scaleTo(0.7, 1.1f), act::scaleTo(0.1, 1.0f), act::fadeOut(0.3), act::call([this, win] {
                           // The label is used again, and the fade has left it transparent:
                           // without the reset the next win would not be seen. The chips fly only
                           // now, 1.1 seconds after the pop began.
                           winAmountLabel->setPosition(kWinPoint);
                           winAmountLabel->setScale(1);
                           winAmountLabel->setVisible(false);
                           winAmountLabel->setOpacity(255);
                           CollectChipEffect::start(win, kWinPoint);
                       })}));
}

void VorpaJackpotWheel::playJackpotEffect(int index, const ServerValue& spin) {
    // A miss goes straight to the question of another spin; a jackpot reaches it only when its
    // popup is left.
    if (index != rules::kJackpotIndex) return dispatch(events::kShowVorpaJackpotAgain);
    ZvAudioEngine::getInstance().duckMusic(0);
    playEffect(kJackpotSound);
    const Ref<Node> effect = readLayout(kJackpotEffect);
    if (effect) {
        addChild(effect, 10);
        effect->playTimeline("loop");
    }
    // The music, silenced above, returns after six seconds as the effect makes way for the popup.
    // The captured reference keeps the effect node alive until then, and the captured answer is
    // the one this spin was played with.
    after("share_jackpot", 6, [this, effect, spin] {
        ZvAudioEngine::getInstance().stopAllEffects();
        ZvAudioEngine::getInstance().restoreMusic();
        if (effect) effect->removeFromParent();
        openPopup<VorpaJackpotPopup>(VorpaJackpotPopup::kLayout, {.parent = this},
                                     [&spin](VorpaJackpotPopup& popup) { popup.showWin(spin); });
    });
}

// No value hides mark and label; an amount shows both, even when it is zero. The layout may lack
// either node.
void VorpaJackpotWheel::showLanding(std::optional<Chips> paid) {
    if (_landingMark) _landingMark->setVisible(paid.has_value());
    if (!_paidLabel) return;
    _paidLabel->setVisible(paid.has_value());
    if (paid) _paidLabel->setText("YOU WON\n" + moneyString(*paid));
}

void VorpaJackpotWheel::endSpin() {
    setSpinButtonsEnabled(true);
    isSpinning = false;
}

void VorpaJackpotWheel::touchClose(Node*) {
    // Covers the wait for the answer too, as isSpinning is set along with the request.
    if (isSpinning) return;
    // A wheel of its own scene goes back to the lobby.
    if (dynamic_cast<Scene*>(parent())) return openLoading(SlotKind::Lobby);
    // Elsewhere the wheel lies over a running scene, so it only removes itself.
    removeAllChildren();
    removeFromParent();
}

void VorpaJackpotWheel::onExit() {
    ZvAudioEngine& audio = ZvAudioEngine::getInstance();
    audio.stopBackgroundMusic();
    // The spin ends at 20 seconds but a jackpot's effect lasts until 24, so the wheel can be left
    // while the music is still silenced. This brings the volume back before the lobby music
    // starts.
    audio.restoreMusic();
    audio.playBackgroundMusic(sounds::kLobbyMusic);
    BasePopup::onExit();
}

}  // namespace vorpa
