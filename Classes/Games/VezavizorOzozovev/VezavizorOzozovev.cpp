/*
 * Runs a grid slot with a chest of gold beside it, on top of the spin flow that GridSlot provides.
 * An answer from the server sets the chest's gold and may offer the chest: receivedGameResult then
 * plays a sign over the darkened grid, and bonusProcessing starts the show after the spin's own
 * win. The show is a chain of timed steps, startPotEvent, openPot and showPotResult, which ends in
 * finishPot, by way of payPot and collectPot when the chest is won. The steps share _potState,
 * _potStage and two flags, _isPotShowing and _isPotWinPending, which tell bonusProcessing where
 * the show stands each time it is called.
 */
#include "Classes/Games/VezavizorOzozovev/VezavizorOzozovev.h"

#include <fmt/format.h>

#include "Classes/Core/Events.h"
#include "Classes/Core/Sounds.h"
#include "Classes/Core/ZvAudioEngine.h"
#include "Classes/Games/Panels/GameUI.h"
#include "Classes/Games/VezavizorOzozovev/VezavizorOzozovevIcon.h"
#include "Classes/Widgets/CollectPotBonusChipEffect.h"
#include "Engine/Layout/Binders.h"
#include "Rules/Machines/VezavizorOzozovev.h"

namespace vorpa {
namespace {

constexpr MachineFolder inFolder{"VezavizorOzozovev"};

// Objects at namespace scope are initialised in the order they are written, so these strings must
// stay above kDescription and kLook, which read them while being built.
const std::string kPotHitSound = inFolder("sound/eff_reravezud_hit_pot.mp3");
const std::string kPotLoseSound = inFolder("sound/eff_reravezud_lose_pot.mp3");
const std::string kPotOpenBadSound = inFolder("sound/eff_reravezud_open_pot_bad.mp3");
const std::string kPotOpenGoodSound = inFolder("sound/eff_reravezud_open_pot_good.mp3");
const std::string kPotAppearSound = inFolder("sound/eff_reravezud_pot_appear_narr.mp3");
const std::string kPotCoinsSound = inFolder("sound/eff_reravezud_pot_coins.mp3");
const std::string kPotStackSound = inFolder("sound/eff_reravezud_pot_stack_light.mp3");
const std::string kPotSignSound = inFolder("sound/eff_reravezud_sign_pot.mp3");
const std::string kPotWinSound = inFolder("sound/eff_reravezud_win_pot.mp3");
const std::string kJackpotSound = inFolder("sound/eff_reravezud_win_jackpot.mp3");
/// A win's own sound, at every pace.
const std::string kHitSound = inFolder("sound/eff_reravezud_win_normal.mp3");
// Indexed by the new stage less one: reaching stage 1 plays the first sound.
const std::array<std::string, 3> kPotLevelUpSounds{inFolder("sound/eff_reravezud_sign_lv1to2.mp3"),
                                                   inFolder("sound/eff_reravezud_sign_lv2to3.mp3"),
                                                   inFolder("sound/eff_reravezud_sign_lv3to4.mp3")};

/// The music at rest, under the sea.
constexpr float kMusicAtRest = 0.5;
constexpr Seconds kPotSignLift = 3;
// The steps of the show follow one another: a lost pot takes 1 + 4 + 3 + 3 = 11 seconds from
// bonusProcessing to finishPot, and a won one 2 more for the coins, besides the time its popup
// stays open.
constexpr Seconds kPotEventDelay = 1;
constexpr Seconds kPotAppearance = 4;
constexpr Seconds kPotOpening = 3;
constexpr Seconds kPotResult = 3;
constexpr Seconds kPotCollect = 2;
constexpr std::uint8_t kDarkOpacity = 160;
/// Where the coins of a won pot burst out, by the chest.
constexpr Vec2 kPotCoinsFrom{377, 498};
/// The pot's stages begin at these many total bets.
constexpr std::array<Chips, 3> kPotStageBets{2, 6, 10};

/// A pot outside 0 to 2 is none, so that its spin ends as any other.
PotState potStateOf(int told) {
    return told == 1 || told == 2 ? static_cast<PotState>(told) : PotState::None;
}

// The picture and the animation share one name: "low4" gives icon_carib_low4.png and
// icon_carib_low4.lytb.
SymbolArt treasure(std::string_view name) {
    return {fmt::format("icon_carib_{}.png", name), fmt::format("icon_carib_{}.lytb", name)};
}

std::vector<SymbolArt> doubloonCoveSymbols() {
    // The order sets each symbol's place in the list: these ten take 0 to 9, and the numbered
    // doubloons follow, number n at 9 + n, so the fifth is at 14.
    std::vector<SymbolArt> symbols{treasure("low4"),    treasure("low3"),    treasure("low2"),    treasure("low1"),
                                   treasure("middle4"), treasure("middle3"), treasure("middle2"), treasure("middle1"),
                                   treasure("high"),    treasure("jackpot")};
    // The numbered doubloons have pictures and pay nothing; the fifth shares the second's animation.
    for (int number = 1; number <= 9; ++number) {
        const std::string layout = number == 5 ? "icon_carib_jackpot2.lytb" : "";
        symbols.push_back({fmt::format("icon_carib_jackpot{}.png", number), layout});
    }
    return symbolsIn(inFolder.name, std::move(symbols));
}

}  // namespace

// Unlike the two amounts before it, get_pot_money is not marked as part of the win, because payPot
// and collectPot raise and collect it on their own after the spin's win.
const MachineDescription VezavizorOzozovev::kDescription{
    .kind = SlotKind::VezavizorOzozovev,
    .name = "Vezavizor Ozozovev",
    .rules = rules::kVezavizorOzozovev,
    .layout = inFolder("VidaroredOravudo.lytb"),
    .symbols = doubloonCoveSymbols(),
    .reelShape = {.gap = {0, 0}, .firstStopTime = 0, .nextStopTime = 0, .bouncesOnceBy = 40, .firstSymbols = {7, 8, 5}},
    .payoutFont = {"res/BMFont/reravezud_payout.plist", "reravezud_payout_"},
    .payTable = {inFolder("paytable_carib.lytb"), {8, 7, 6, 5, 4, 3, 2, 1, 0}},
    // The music stays as it is under a win: silent under a pot's sign until the pot's show is over.
    .music = {.normal = inFolder("sound/bgm_reravezud_normal.mp3"), .isLoweredByWins = false},
    .effects = {.expectation = "",
                .win = kHitSound,
                .superFastWin = kHitSound,
                .others = {kPotHitSound, kPotLoseSound, kPotOpenBadSound, kPotOpenGoodSound, kPotAppearSound,
                           kPotCoinsSound, kPotStackSound, kPotSignSound, kPotWinSound, kJackpotSound,
                           kPotLevelUpSounds[0], kPotLevelUpSounds[1], kPotLevelUpSounds[2]}},
    .scatterTimeline = "eff_carib_scatter",
    // The box of a new level covers the title, clear of the jackpots and the controls beside the grid.
    .result = {.drawsLines = false, .countUp = 0.3, .levelUpAt = {1000, 470}},
    .extraAmounts = {{.name = "bonus_money", .isPartOfWin = true},
                     {.name = "jackpot_money", .isPartOfWin = true},
                     {.name = "get_pot_money"}},
};

const GridLook VezavizorOzozovev::kLook{
    .jackpots = rules::kVezavizorOzozovevJackpots,
    .jackpotSymbol = rules::kVezavizorOzozovevJackpot,
    .counterLayout = inFolder("bonus_carib_counter.lytb"),
    .jackpotSound = kJackpotSound,
    .jackpotSoundDelay = 1,
    .jackpotFont = {"res/BMFont/reravezud_jackpot_num.plist", "reravezud_jackpot_num_"},
};

bool VezavizorOzozovev::onAssignMemberVariable(Node* target, std::string_view name, Node* node) {
    MemberBinder member{name, node};
    // The layout's name for the chest's appearance is _freeSpinAnimationNode, which differs from
    // the member it fills.
    member("_potAnimation", _potAnimation)("_reelEffect", _reelEffect)("_freeSpinAnimationNode", _potAppearance)(
        "_potOpenEffect", _potOpenEffect)("_potResultEffect", _potResultEffect)("_potMoneyLabel", _potMoneyLabel)(
        "_iconDarkLayer", _iconDarkLayer);
    return member || GridSlot::onAssignMemberVariable(target, name, node);
}

void VezavizorOzozovev::onNodeLoaded() {
    // Parts that the layout did not bind become empty nodes, so that the rest of the class can use
    // them without testing for null.
    for (Ref<Node>* part :
         {&_potAnimation, &_reelEffect, &_potAppearance, &_potOpenEffect, &_potResultEffect, &_iconDarkLayer}) {
        if (!*part) *part = addChild(create<Node>());
    }
    if (!_potMoneyLabel) _potMoneyLabel = addChild(create<BasePayoutMoney>());
    GridSlot::onNodeLoaded();
}

Ref<BaseIcon> VezavizorOzozovev::makeIcon(rules::Symbol symbol) {
    return create<VezavizorOzozovevIcon>(_description, symbol);
}

void VezavizorOzozovev::prepare() {
    GridSlot::prepare();
    for (Node* part : {_reelEffect.get(), _potAppearance.get(), _potResultEffect.get(), _potOpenEffect.get()}) {
        part->setVisible(false);
    }
    _potMoneyLabel->setOptions(_description.payoutFont.sheet, _description.payoutFont.framePrefix, true);
    _potMoneyLabel->setNumber(0);
    // The label rests at scale 0; showPotResult grows it from there and shrinks it back, ready for
    // the next win.
    _potMoneyLabel->setScale(0);
    _iconDarkLayer->setCascade(true);
    _iconDarkLayer->setOpacity(0);
    _reelEffect->setZOrder(6);
    _potAnimation->setZOrder(5);
    _iconDarkLayer->setZOrder(4);
    ZvAudioEngine::getInstance().duckMusic(kMusicAtRest);
}

void VezavizorOzozovev::resumeFromEntry(const ServerValue& gameInfo) {
    // No spin is taken up at the entry: a pot that was offered has been shown.
    GridSlot::resumeFromEntry(gameInfo);
    // Without a told pot the gold stays 0 and _isPotToldAtEntry stays false, so later bet changes
    // do not redraw the chest.
    if (!gameInfo.has("pot_money")) return;
    _potMoney = gameInfo["pot_money"].toChips();
    _isPotToldAtEntry = true;
    showPot();
}

void VezavizorOzozovev::changedBet(const BetChange& change) {
    GridSlot::changedBet(change);
    // Stages are measured in total bets, so a new bet can move the same gold to another stage: 600
    // chips are stage 2 at a bet of 100 and stage 1 at 300.
    if (_isPotToldAtEntry) showPot();
}

// The pot's size.

void VezavizorOzozovev::showPot() {
    _potAnimation->setVisible(true);
    int stage = 0;
    // Counts the thresholds reached. With a bet of 100 they are 200, 600 and 1000, so a pot of 600
    // passes two and stops at stage 2.
    while (stage < std::ssize(kPotStageBets) && _potMoney >= kPotStageBets[stage] * _totalBet) {
        ++stage;
    }
    _potStage = stage;
    // Growth plays the rise into the new stage alone, even when it skips some: from 0 to 3 only
    // "pot3_up" plays. An unchanged or smaller stage takes the resting timeline.
    if (stage > 0 && stage > _lastPotStage) {
        _potAnimation->playTimeline(fmt::format("pot{}_up", stage));
        playEffect(kPotLevelUpSounds[stage - 1]);
    } else {
        // Resting timelines count from 1, so stage 0 is "pot1" and stage 3 is "pot4".
        _potAnimation->playTimeline(fmt::format("pot{}", stage + 1));
    }
    // Kept when the stage falls too, so that climbing back is announced again.
    _lastPotStage = stage;
}

// A spin.

void VezavizorOzozovev::startSpin() {
    GridSlot::startSpin();
    _reelEffect->setVisible(true);
    _reelEffect->playTimeline(fmt::format("pot{}", _potStage + 1), [this] { _reelEffect->setVisible(false); });
    playEffect(kPotStackSound);
    // Undoes openPot, which hides the symbols and leaves the opened chest on screen; neither is
    // put back when the show ends.
    setIconsVisible(true);
    _potOpenEffect->setVisible(false);
}

void VezavizorOzozovev::setIconsVisible(bool visible) {
    for (int column = 0; column < _reels->columns(); ++column) {
        for (BaseIcon* icon : (*_reels)[column].icons) {
            icon->setVisible(visible);
        }
    }
}

void VezavizorOzozovev::receivedGameResult() {
    GridSlot::receivedGameResult();
    const ServerValue answer = response();
    // The pot's size stays as it was when an answer leaves it out; a pot that is not told is not offered.
    _potMoney = answer["pot_money"].toChips(_potMoney);
    _potWinMoney = _result.amount("get_pot_money");
    _potState = potStateOf(answer["pot_state"].toInt(0));
    // Comes before showPotSign, which picks its timeline by the stage set here and must have the
    // last word on what the chest plays.
    if (answer.has("pot_money")) showPot();
    if (_potState == PotState::None) return;
    _isPotShowing = true;
    showPotSign();
    after("setPotIconPos", kPotSignLift, [this] { liftPotSign(); });
}

void VezavizorOzozovev::showPotSign() {
    _potAnimation->playTimeline(fmt::format("pot{}_2", _potStage + 1));
    _iconDarkLayer->run(act::fadeTo(0.3, kDarkOpacity));
    ZvAudioEngine::getInstance().duckMusic(0);
    playEffect(kPotSignSound);
}

/// Three seconds after the answer the grid clears, and the stop button lights again as the pot's show goes on.
void VezavizorOzozovev::liftPotSign() {
    _cabinet.gameUI->enableRightSpinStopBtn(true);
    // The chest returns to its resting timeline once the grid is clear, 3.5 seconds after the
    // answer.
    _iconDarkLayer->run(act::sequence({act::fadeTo(0.5, 0), act::call([this] {
                                           _potAnimation->playTimeline(fmt::format("pot{}", _potStage + 1));
                                       })}));
}

void VezavizorOzozovev::playReelStopEffect(int column) {
    // An offered pot replaces the usual stop effect with its own hit sound, on all reels alike.
    if (_potState == PotState::None) return GridSlot::playReelStopEffect(column);
    playEffect(kPotHitSound);
}

// The pot's show, after the spin's win and popups.

void VezavizorOzozovev::bonusProcessing() {
    // Closing the popup that payPot opened leads back here. This must be tested first: the pot is
    // still won and showing at that point, and the show would otherwise start over.
    if (_isPotWinPending) return collectPot();
    // Both are needed, since _potState keeps its value until the next answer while finishPot
    // clears _isPotShowing; testing the state alone could play the same show twice.
    if (_potState == PotState::None || !_isPotShowing) {
        GridSlot::bonusProcessing();
        ZvAudioEngine::getInstance().duckMusic(kMusicAtRest);
        return;
    }
    after("startPotEventIn", kPotEventDelay, [this] { startPotEvent(); });
    // Super-fast mode collects no win, so the top bar fetches the balance.
    if (isSuperFast() && _potState != PotState::Won) dispatch(events::kRefreshTopMenuInfo);
}

void VezavizorOzozovev::startPotEvent() {
    _potAppearance->setVisible(true);
    _potAppearance->playTimeline("once");
    playEffect(kPotAppearSound);
    after("startPotEventShow", kPotAppearance, [this] { openPot(); });
}

void VezavizorOzozovev::openPot() {
    _potOpenEffect->setVisible(true);
    setIconsVisible(false);
    const bool isWon = _potState == PotState::Won;
    _potOpenEffect->playTimeline(isWon ? "pot1" : "pot2");
    playEffect(isWon ? kPotOpenGoodSound : kPotOpenBadSound);
    after("startPotEventOut", kPotOpening, [this] { showPotResult(); });
}

void VezavizorOzozovev::showPotResult() {
    _potResultEffect->setVisible(true);
    // A lost pot leaves _potMoney and the stage alone, so the chest keeps its gold for later
    // spins.
    if (_potState != PotState::Won) {
        _potResultEffect->playTimeline("pot_fail");
        playEffect(kPotLoseSound);
        after("startBonusOut", kPotResult, [this] { finishPot(); });
        return;
    }
    _potResultEffect->playTimeline("pot_win");
    playEffect(kPotWinSound);
    _potMoneyLabel->setVisible(true);
    _potMoneyLabel->setNumber(0);
    // These steps add up to 2.93 seconds, just inside the 3 of kPotResult, so the label is gone
    // before payPot runs. The count of 0.7 seconds runs within the 1.96 of delay; lengthening a
    // step means lengthening kPotResult.
    _potMoneyLabel->run(
        act::sequence({act::delay(0.16), act::scaleTo(0.16, 1.2), act::scaleTo(0.32, 1),
                       act::call([this] { _potMoneyLabel->increaseTo(_potWinMoney, 0, 0.7); }), act::delay(1.96),
                       act::scaleTo(0.01, 1.2), act::scaleTo(0.32, 0), act::call([this] {
                           _potMoneyLabel->setVisible(false);
                           _potMoneyLabel->setNumber(0);
                       })}));
    after("potEventWinProcessing", kPotResult, [this] { payPot(); });
}

void VezavizorOzozovev::payPot() {
    _potStage = 0;
    raiseBigWin(_potWinMoney);
    // With no popup queued nothing would lead back to bonusProcessing, so the coins are collected
    // at once.
    if (_popups.isEmpty()) return collectPot();
    // The popup comes first, and the coins fly when it closes.
    ZvAudioEngine::getInstance().duckMusic(0);
    // Set before the queue runs, because bonusProcessing finds its way to collectPot by this flag.
    _isPotWinPending = true;
    runPopupQueue();
}

void VezavizorOzozovev::collectPot() {
    _isPotWinPending = false;
    _potMoney = 0;
    _potStage = 0;
    // Forgetting the old stage lets the refilled chest announce its growth: were it left at 3,
    // reaching stage 1 would play the resting "pot2" in place of "pot1_up".
    _lastPotStage = 0;
    collectWin(_potWinMoney, &CollectPotBonusChipEffect::start, kPotCoinsFrom);
    playEffect(kPotCoinsSound);
    _potAnimation->playTimeline("pot1");
    after("startBonusOut", kPotCollect, [this] { finishPot(); });
}

// Won and lost pots both end here. The next spin is looked for last, when the flags are cleared
// and the music is back at its resting level.
void VezavizorOzozovev::finishPot() {
    _isPotShowing = false;
    _isPotWinPending = false;
    ZvAudioEngine::getInstance().duckMusic(kMusicAtRest);
    checkAutoSpin();
}

}  // namespace vorpa
