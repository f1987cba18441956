/*
 * Counts the hits of a run of free spins and plays the round of wheels that they earn at its end.
 * `finishBonusRun` asks the server, `readWheels` keeps the answer, `scheduleWheels` times the
 * spins and the written rows, and `afterSpinBonusWheel` collects the win and leaves, by way of a
 * popup if the win is big. These steps share `_wheelResult`, which must stay unchanged until the
 * bonus is over. `_edition` decides whether the wheels open over the reels or the reels slide away
 * for them.
 */
#include "Classes/Games/VadozOrave/VadozOrave.h"

#include <algorithm>

#include <fmt/format.h>

#include "Classes/Core/GameInfo.h"
#include "Classes/Core/Text.h"
#include "Classes/Core/ZvAudioEngine.h"
#include "Classes/Games/VadozOrave/VadozOraveBonusResult.h"
#include "Classes/Games/VadozOrave/VadozOraveBonusWheel.h"
#include "Classes/Games/VadozOrave/VadozOraveIcon.h"
#include "Classes/Widgets/CollectChipEffect.h"
#include "Engine/Graphics/PictureCache.h"
#include "Engine/Layout/Binders.h"
#include "Rules/Machines/VadozOrave.h"

namespace vorpa {
namespace {

constexpr MachineFolder inFolder{"VadozOrave_v2"};

constexpr std::string_view kHitTimelines[]{"1st", "2nd", "3th"};
// Names of the timers that write the rows, one for each wheel; "d4" and "d5" follow them for the
// total and the end.
constexpr std::string_view kRowTimers[]{"d1", "d2", "d3"};

/// Between a wheel's rest and what follows it.
constexpr Seconds kAfterRest = 0.5;
constexpr Seconds kTotalAfterLastWheel = 2.5;
constexpr Seconds kEndAfterLastWheel = 4.5;
constexpr Seconds kRowsApart = 2;

constexpr Seconds kScreenFade = 0.25;
constexpr Seconds kWheelRise = 0.25;
constexpr float kWheelRiseFrom = -420;
// The rise is relative: from -420 by 600 the wheels come to rest at 180.
constexpr Vec2 kWheelRiseBy{0, 600};

constexpr Seconds kReelsSlide = 2;
constexpr Vec2 kReelsAway{0, -580};
/// From the start of the reels' way back to the end screen.
constexpr Seconds kEndScreenAfterSlide = 3;
/// How far into the end screen the normal scenery returns, straight from the wheels and after a wheel win's popup.
constexpr Seconds kNormalModeIntoExit = 0.3333;
constexpr Seconds kNormalModeIntoExitAfterPopup = 0.5;

constexpr Vec2 kWheelWinField{650, 130};

// The order matters, because the pay table in `kDescription` names symbols by their place here,
// counted from 0. The card of mixed wilds is 12, and the scatter, 11, is not in that table.
std::vector<SymbolArt> vadozOraveSymbols() {
    return symbolsIn(inFolder.name, {
                                        {"icon_lucky_wild_bg.png", "icon_lucky_wild.lytb"},
                                        {"icon_lucky_multi_bg.png", "icon_lucky_multi.lytb", "x{}"},
                                        {"icon_lucky_high_level_bg.png", "icon_lucky_high.lytb"},
                                        {"icon_lucky_car_bg.png", "icon_lucky_car.lytb"},
                                        {"icon_lucky_watch_bg.png", "icon_lucky_watch.lytb"},
                                        {"icon_lucky_ring_bg.png", "icon_lucky_ring.lytb"},
                                        {"icon_lucky_liquor_bg.png", "icon_lucky_liquor.lytb"},
                                        {"a.png", "icon_lucky_a.lytb"},
                                        {"k.png", "icon_lucky_k.lytb"},
                                        {"q.png", "icon_lucky_q.lytb"},
                                        {"j.png", "icon_lucky_j.lytb"},
                                        {"icon_lucky_scatter_bg.png", "icon_lucky_scatter.lytb"},
                                        // The pay table's card of mixed wilds.
                                        {"pay_lucky_wilds.png", "", ""},
                                    });
}

}  // namespace

std::map<int, std::string> VadozOrave::multiplierPictures(std::string_view folder) {
    std::map<int, std::string> pictures;
    for (int factor = 2; factor <= 6; ++factor) {
        pictures[factor] = MachineFolder{folder}(fmt::format("icon_lucky_multi{}.png", factor));
    }
    return pictures;
}

const MachineDescription VadozOrave::kDescription{
    .kind = SlotKind::VadozOrave,
    .name = "VadozOrave",
    .rules = rules::kVadozOrave,
    .layout = inFolder("VadozOrave.lytb"),
    .symbols = vadozOraveSymbols(),
    .reelShape = {.bouncesOnceBy = 40},
    .payoutFont = {"res/BMFont/vadoz_orave_payout.plist", "payoutnum_lucky_"},
    // The pay table lists figures of its own, which are not what the lines pay.
    .payTable = {inFolder("paytable_lucky.lytb"),
                 {0, 1, 12, 2, 3, 4, 5, 6, 7, 8, 9, 10},
                 {{0, 0, 20, 100, 500, 2000},
                  {0, 0, 20, 100, 500, 2000},
                  {0, 0, 20, 100, 500, 2000},
                  {0, 0, 5, 20, 70, 300},
                  {0, 0, 4, 15, 50, 200},
                  {0, 0, 3, 10, 40, 150},
                  {0, 0, 2, 8, 25, 100},
                  {0, 0, 0, 5, 20, 70},
                  {0, 0, 0, 4, 15, 50},
                  {0, 0, 0, 3, 10, 40},
                  {0, 0, 0, 2, 6, 25},
                  {0, 0, 0, 2, 5, 20}}},
    // Free spins go on with the normal track.
    .music = {.normal = inFolder("sound/bgm_lucky_normal.mp3"),
              .bonus = inFolder("sound/bgm_lucky_normal.mp3"),
              .bonusIn = inFolder("sound/bgm_lucky_bonus_in.mp3"),
              .bonusOut = inFolder("sound/bgm_lucky_bonus_out.mp3"),
              .isLoweredByWins = false},
    .effects = {.scatter = inFolder("sound/eff_lucky_scatter_0{}.mp3"),
                .expectation = inFolder("sound/eff_scatter_particle.mp3"),
                .win = inFolder("sound/eff_win.mp3"),
                .soundsEachLanding = false,
                .others = {"res/WheelOfLuck/sound/eff_wheel.mp3"}},
    .scatterTimeline = "eff_lucky_scatter",
    .multiplier = {.timeline = "eff_lucky_multi", .superFastPictures = multiplierPictures(inFolder.name)},
    .freeSpins = kCloverFreeSpins,
    .result = {.lineChain = {.isOn = true}},
};

// The big win's marks are multiples of the total bet: at a bet of 1,000 they stand at 12,000,
// 24,000, 36,000 and 72,000.
const VadozOraveEdition VadozOrave::kEdition{
    .wheelSound = "res/WheelOfLuck/sound/eff_wheel.mp3",
    .wheelScreen = WheelScreen::OverTheReels,
    .firstWheelAt = 2,
    .wheelWins = {rules::PayUnit::TotalBet, {12, 24, 36, 72}},
};

VadozOrave::VadozOrave(const MachineDescription& description, const VadozOraveEdition& edition)
    : BaseSlot(description), _edition(edition) {
    // The base class reaches the wheels' round through this pointer. The round is a member, so it
    // lives as long as the machine.
    _round = &_wheelRound;
}

bool VadozOrave::onAssignMemberVariable(Node* target, std::string_view name, Node* node) {
    MemberBinder member{name, node};
    member("_bonusResult", _bonusResult)("_bonusWheel", _bonusWheel)("_bonusHitNotice", _bonusHitNotice);
    if (member("_bonusWheelRoot", _bonusWheelRoot)("_bonusWheelBackground", _bonusWheelBackground)("_baseUi",
                                                                                                   _baseUi)) {
        return true;
    }
    return BaseSlot::onAssignMemberVariable(target, name, node);
}

void VadozOrave::onNodeLoaded() {
    // The edition's sheets are loaded before the base class goes on with the nodes; `onExit`
    // unloads the same list, so the two loops have to stay in step.
    for (const std::string& sheet : _edition.sheets) {
        loadSheet(sheet);
    }
    BaseSlot::onNodeLoaded();
}

void VadozOrave::prepare() {
    // Has to come first, since the lines below use these nodes at once.
    standIn(_bonusHitNotice, _bonusWheelRoot, _bonusWheelBackground, _baseUi, _bonusResult, _bonusWheel);
    _bonusWheel->setSound(_edition.wheelSound);
    _bonusResult->setVisible(false);
    _bonusHitNotice->setVisible(false);
    BaseSlot::prepare();
}

void VadozOrave::onExit() {
    for (const std::string& sheet : _edition.sheets) {
        unloadSheet(sheet);
    }
    if (_edition.stopsAudioOnExit) return BaseSlot::onExit();
    // Goes past `BaseSlot::onExit`, so whatever is added there does not run for an edition that
    // leaves its audio playing.
    NetworkLayer::onExit();
}

Ref<BaseIcon> VadozOrave::makeIcon(rules::Symbol symbol) {
    return create<VadozOraveIcon>(_description, symbol);
}

std::string VadozOrave::fiveOfAKindImagePathWithValue(rules::Symbol symbol) const {
    // Both editions share the first one's pictures, which come with the game as well.
    const SymbolArt* art = symbol <= rules::kVadozOraveScatter ? kDescription.artOf(symbol) : nullptr;
    return art ? art->picture : "";
}

void VadozOrave::receivedGameResult() {
    BaseSlot::receivedGameResult();
    // Kept apart from `_shownHits`: this count decides whether there are wheels, the other one
    // only drives the notices.
    _serversHits = response()["bonus_hit_count"].toInt();
}

// Hits.

void VadozOrave::showWin(Chips win) {
    BaseSlot::showWin(win);
    // Each win shown during free spins counts as one hit, whatever its amount.
    if (_freeSpins.isBonusMode()) showHitNotice();
}

void VadozOrave::showHitNotice() {
    _bonusHitNotice->setVisible(true);
    // With `_shownHits` at 0 the first timeline plays and the indicator goes to 1; at 2 the last
    // one plays and it goes to 3. Further hits are still counted but play no timeline and leave
    // the indicator alone.
    if (_shownHits < std::ssize(kHitTimelines)) {
        _bonusHitNotice->playTimeline(kHitTimelines[_shownHits]);
        _cabinet.bonusIndicator->setHitCount(_shownHits + 1);
    }
    ++_shownHits;
}

// Free spins.

void VadozOrave::startBonusIn() {
    // Free spins won again within a run keep the hits so far; a new run starts from none.
    if (!_freeSpins.inBonusRun()) _shownHits = 0;
    BaseSlot::startBonusIn();
}

void VadozOrave::prepareBonusMode() {
    BaseSlot::prepareBonusMode();
    _bonusResult->prepare();
}

void VadozOrave::startBonusInWhenEnterGame() {
    BaseSlot::startBonusInWhenEnterGame();
    // The marks show all three whatever the run has hit so far, but the count goes on from there, and it is the
    // server's that decides the wheels even when no free spin is left.
    _serversHits = GameInfo::getJSON("lastGameInfo")["bonus_hit_count"].toInt();
    // Set after the base class's call, so that a reset on the way, such as the one in
    // `startBonusIn`, cannot undo it.
    _shownHits = _serversHits;
}

void VadozOrave::finishBonusRun(bool) {
    // Without a hit the run ends as a round of wheels that won nothing would.
    if (_serversHits <= 0) return afterSpinBonusWheel();
    _winCounter.hide();
    // The wheels are a request of their own. Nothing turns until its answer has been read, because
    // the stops and the win both come from it.
    _wheelRound.ask({{"slot_kind", toInt(getSlotKind())}, {"total_bet", _totalBet}}, [this](const ServerValue& answer) {
        readWheels(answer);
        spinBonusWheelWithCount(_wheelResult.wheels);
    });
}

void VadozOrave::bonusOutAnimationEnded() {
    // Cleared once the bonus is over, so that a later run without a hit does not collect this win
    // again.
    _wheelResult = {};
    _serversHits = 0;
    BaseSlot::bonusOutAnimationEnded();
}

// The wheels.

void VadozOrave::readWheels(const ServerValue& answer) {
    constexpr std::string_view kIndexes[]{"first_wheel_index", "second_wheel_index", "third_wheel_index"};
    WheelResult& result = _wheelResult;
    result.first = answer["first_wheel"].toInt();
    result.second = static_cast<float>(answer["second_wheel"].toDouble());
    result.third = answer["third_wheel"].toInt();
    for (int wheel = 0; wheel < VadozOraveBonusWheel::kWheels; ++wheel) {
        // The server's index is wrapped for its wheel before it is kept, as the spin and its
        // length are both worked out from it.
        result.indexes[wheel] = _bonusWheel->wrap(wheel, answer[kIndexes[wheel]].toInt());
    }
    result.win = answer["win_money"].toChips();
    // At least one wheel turns even if the answer tells no count, and the upper limit keeps the
    // loops within the arrays that hold an entry for each wheel.
    result.wheels = std::clamp(answer["bonus_hit_count"].toInt(), 1, VadozOraveBonusWheel::kWheels);
}

void VadozOrave::spinBonusWheelWithCount(int count) {
    ZvAudioEngine::getInstance().restoreMusic();
    _bonusWheel->prepareWheel();
    // The count is written back because `scheduleWheels` and its rows go by `_wheelResult.wheels`,
    // not by the argument.
    _wheelResult.wheels = std::clamp(count, 1, VadozOraveBonusWheel::kWheels);
    if (_edition.wheelScreen == WheelScreen::OverTheReels) {
        openWheelsOverTheReels();
        return scheduleWheels(_edition.firstWheelAt, true);
    }
    _baseUi->run(act::moveTo(kReelsSlide, kReelsAway));
    scheduleWheels(_edition.firstWheelAt, false);
}

void VadozOrave::openWheelsOverTheReels() {
    _bonusWheelRoot->setVisible(true);
    _bonusWheelBackground->setOpacity(0);
    _bonusWheelBackground->run(act::fadeTo(kScreenFade, 255));
    // Put back to the start each time, since the move after it is relative and would otherwise
    // lift the wheels higher at every opening.
    _bonusWheel->setPositionY(kWheelRiseFrom);
    _bonusWheel->run(act::moveBy(kWheelRise, kWheelRiseBy));
    _bonusResult->setVisible(true);
}

void VadozOrave::scheduleWheels(Seconds from, bool writesRowsAsTheyRest) {
    // `at` runs along the whole show. Over the reels, with two wheels that each turn for 5
    // seconds, they start at 2 and 7.5, the rows come at 7.5 and 13, the total at 15.5 and the end
    // at 17.5.
    Seconds at = from;
    for (int wheel = 0; wheel < _wheelResult.wheels; ++wheel) {
        const int index = _wheelResult.indexes[wheel];
        // The index is copied into the call, whereas the rows read `_wheelResult` when they are
        // written.
        _bonusWheel->after(at, [this, wheel, index] { _bonusWheel->spinWheel(wheel, index); });
        at += VadozOraveBonusWheel::spinTime(wheel, index) + kAfterRest;
        if (writesRowsAsTheyRest) after(kRowTimers[wheel], at, [this, wheel] { writeRow(wheel); });
    }
    if (writesRowsAsTheyRest) {
        after("d4", at + kTotalAfterLastWheel, [this] { writeTotal(); });
        return after("d5", at + kEndAfterLastWheel, [this] { afterSpinBonusWheel(); });
    }

    // Here the result opens after all the wheels have rested. If the last of two is done at 14, it
    // shows at 16.5, the rows come at 18.5 and 20.5, the total at 22.5 and the end at 24.5.
    at += kTotalAfterLastWheel;
    after("showResult", at, [this] { _bonusResult->setVisible(true); });
    for (int wheel = 0; wheel < _wheelResult.wheels; ++wheel) {
        at += kRowsApart;
        after(kRowTimers[wheel], at, [this, wheel] { writeRow(wheel); });
    }
    after("d4", at + kRowsApart, [this] { writeTotal(); });
    after("d5", at + 2 * kRowsApart, [this] { afterSpinBonusWheel(); });
}

void VadozOrave::writeRow(int wheel) {
    const WheelResult& result = _wheelResult;
    // The first row sets the line bet against the first wheel's factor. The second is rounded to
    // one decimal, so 2 reads "x 2.0".
    if (wheel == 0) return _bonusResult->show1stText(fmt::format("{} x {}", moneyString(lineBet()), result.first));
    if (wheel == 1) return _bonusResult->show2ndText(fmt::format("x {:.1f}", result.second));
    _bonusResult->show3rdText(fmt::format("x {}", result.third));
}

void VadozOrave::writeTotal() {
    // The total is the server's win, not a product of the rows, so the rounding in the second row
    // cannot change it.
    _bonusResult->showTotalText(moneyString(_wheelResult.win));
}

void VadozOrave::afterSpinBonusWheel() {
    const Chips win = _wheelResult.win;
    if (win > 0 && _edition.flightOfWheelWin) {
        // `collect` gives what the bar has yet to gain, so the flight does not add a part that it
        // already has.
        CollectChipEffect::start(_shownBalance.collect(win), kWheelWinField);
    } else if (win > 0) {
        // The callback is empty because nothing here waits for the coins: the check for a big win
        // follows at once.
        collectWin(
            win, [](Chips, Vec2) {}, kWheelWinField);
    }
    const std::optional<Achievement> bigOne = bigWinBy(win, _edition.wheelWins);
    if (!bigOne) return leaveWheels(kNormalModeIntoExit);

    _audio.stopBackgroundMusic();
    // Raised before the queue runs; it tells `bonusProcessing` that the popup being closed is the
    // wheels' and not a spin's.
    _isLeavingWheels = true;
    _popups.raise(GamePopup::BonusBigWin, *bigOne);
    runPopupQueue();
}

void VadozOrave::bonusProcessing() {
    // Reading the flag also lowers it, so the next result takes the base class's way again.
    if (!std::exchange(_isLeavingWheels, false)) return BaseSlot::bonusProcessing();
    ZvAudioEngine::getInstance().restoreMusic();
    // The end's music comes with the popup's close, even where its screen waits for the reels to come back.
    _audio.playBonusOutMusic();
    leaveWheels(kNormalModeIntoExitAfterPopup);
}

void VadozOrave::leaveWheels(Seconds normalModeAfter) {
    // Both ways out of the wheels meet here, with or without a popup, and so does a run without a
    // hit, for which no wheel was opened.
    _wheelRound.end();
    _bonusResult->setVisible(false);
    _lines->clear();
    _winCounter.hide();
    if (_edition.wheelScreen == WheelScreen::OverTheReels) {
        _bonusWheelRoot->setVisible(false);
        // Without a slide to wait for, the end screen opens at once and `normalModeAfter` says how
        // far into it the normal scenery returns.
        return showEndScreen(normalModeAfter);
    }
    _baseUi->run(act::moveTo(kReelsSlide, Vec2{}));
    // The slide takes 2 seconds, so the end screen opens 1 second after the reels are back.
    // `normalModeAfter` plays no part on this way: the scenery returns as the screen opens.
    after("prepareNormalMode", kEndScreenAfterSlide, [this] { showEndScreen(0); });
}

}  // namespace vorpa
