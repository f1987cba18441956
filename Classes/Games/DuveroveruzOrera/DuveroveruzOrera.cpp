#include "Classes/Games/DuveroveruzOrera/DuveroveruzOrera.h"

#include "Classes/Core/GameInfo.h"
#include "Classes/Core/Text.h"
#include "Classes/Core/ZvAudioEngine.h"
#include "Classes/Games/DuveroveruzOrera/DuveroveruzOreraBonusResult.h"
#include "Classes/Games/DuveroveruzOrera/DuveroveruzOreraIcon.h"
#include "Classes/Games/DuveroveruzOrera/DuveroveruzOreraPopups.h"
#include "Engine/Base/Log.h"
#include "Engine/Layout/Binders.h"
#include "Engine/Layout/Layout.h"
#include "Engine/Nodes/Button.h"
#include "Rules/Machines/DuveroveruzOrera.h"

namespace vorpa {
namespace {

constexpr MachineFolder inFolder{"DuveroveruzOrera"};

const std::string kBonusHitSound = inFolder("sound/millionaire_wheel_spin_hit.mp3");
const std::string kHitSound = inFolder("sound/millionaire_wheel_effect_hit.mp3");
const std::string kReelStopSound = inFolder("sound/millionaire_wheel_reel_stop.mp3");
const std::string kWheelSound = inFolder("sound/millionaire_wheel_spin.mp3");
const std::string kAlarmSound = inFolder("sound/millionaire_wheel_button_alram.mp3");
const std::string kClickSound = inFolder("sound/millionaire_wheel_button_click.mp3");
const std::string kJackpotSound = inFolder("sound/millionaire_wheel_jackpot.mp3");

constexpr Seconds kBlink = 0.2;
constexpr Seconds kPanelSlide = 2;
constexpr Vec2 kPanelAway{0, -690};
/// From the tap to the request of the turn, while the panel slides away.
constexpr Seconds kTurnAskedAfter = 3;
/// A turn taken up on entry goes to its mode before its button comes.
constexpr Seconds kResumedModeAfter = 2;
/// The wheel's turn: three whole turns and on to the segment.
const WheelSpin kTurn{.wholeTurns = 3, .landing = {10, 0, ease::inOut(1.5f)}};
/// From the wheel's rest: the result panel, the glow that loops under it, and the panel's end.
constexpr Seconds kResultAfterRest = 2;
constexpr Seconds kLoopAfterResult = 5;
constexpr Seconds kResultShown = 10;
constexpr Seconds kLeaveAfterResult = 1;
/// From the start of the panel's way back to the next spin.
constexpr Seconds kBackAfterSlide = 3;

/// The pay table's labels of the top hat, the seven and the single bar.
constexpr std::size_t kJackpotLabel = 0;
constexpr std::size_t kSevenLabel = 3;
constexpr std::size_t kBarLabel = 6;

std::vector<SymbolArt> duveroveruzOreraSymbols() {
    std::vector<SymbolArt> symbols;
    for (const std::string_view file : {"blank", "bar1", "bar2", "bar3", "7", "77", "777", "jackpot", "spin"}) {
        // The pictures are frames of the symbols' sheet, which the layout loads. The blank turns as it stands.
        const bool isBlank = symbols.empty();
        symbols.push_back({.picture = fmt::format("icon_milli_{}.png", file),
                           .layout = inFolder(fmt::format("icon_milli_{}.lytb", file)),
                           .size = {175, 87},
                           .blurredPicture = isBlank ? "" : fmt::format("icon_milli_{}_blur.png", file)});
    }
    return symbols;
}

}  // namespace

const MachineDescription DuveroveruzOrera::kDescription{
    .kind = SlotKind::DuveroveruzOrera,
    .name = "Duveroveruz Orera",
    .rules = rules::kDuveroveruzOrera,
    .layout = inFolder("DuveroveruzOrera.lytb"),
    .symbols = duveroveruzOreraSymbols(),
    .reelShape = {.iconSize = {175, 87},
                  .gap = {90, 0},
                  .leadCells = 5,
                  // An answer that comes late lets the first reel head for its stop at once.
                  .timesFirstStopFromStart = true,
                  .speed = 40,
                  .landing = ReelLanding::ThreeSteps,
                  // A triple seven, a top hat and a double seven on the pay line, which pay nothing, between blanks.
                  .firstStops = {8, 14, 28},
                  .clipsAnimations = false,
                  .blursWhileTurning = true},
    .payoutFont = {inFolder("millionaire_wheel_payout.plist"), "millionaire_wheel_payout_"},
    .payTable = {inFolder("paytable_milli.lytb"), {7, 6, 5, 4, 3, 2, 1}},
    .music = {.normal = inFolder("sound/millionaire_wheel_bgm_normal.mp3"),
              .bonus = inFolder("sound/millionaire_wheel_bgm_bonus.mp3"),
              // The wheel's music plays once, however long its popups keep the machine away.
              .loopsBonus = false,
              .isLoweredByWins = false},
    // Each reel sounds its stop once, in the step that counts its spin symbols, which may sound one of theirs instead.
    .effects = {.expectation = inFolder("sound/millionaire_wheel_special_effect.mp3"),
                // The same at every pace.
                .win = kHitSound,
                .superFastWin = kHitSound,
                .reelStop = kReelStopSound,
                .soundsEachLanding = false,
                .others = {kBonusHitSound, kWheelSound, kAlarmSound, kClickSound, kJackpotSound}},
    .scatterTimeline = "eff_milli_scatter",
    // The win of a turn whose popups have closed is collected as the machine starts back.
    .freeSpins = {.collectedRunEndsAfter = 0, .announcement = 5, .announcedWithResult = true},
    .result = {.drawsLines = false, .countUp = 0.3, .showsWholeWin = true},
    .extraAmounts = {{.name = "bonus_money", .isPartOfWin = true}, {.name = "jackpot_money", .isPartOfWin = true}},
};

DuveroveruzOrera::DuveroveruzOrera() : BaseSlot(kDescription) {
    _round = &_wheelRound;
    _popups.define(kJackpotPopup,
                   [](const Achievement& jackpot) { return DuveroveruzOreraJackpotPopup::open(jackpot.amount); });
    _popups.define(kMaxPopup, [](const Achievement&) { return DuveroveruzOreraMaxPopup::open(); });
}

bool DuveroveruzOrera::onAssignMemberVariable(Node* target, std::string_view name, Node* node) {
    MemberBinder member{name, node};
    member("_bonusInBtn", _bonusInBtn)("_bonusInBtnLight", _bonusInBtnLight)("_bonusWheel", _bonusWheel);
    member("_bonusWheelResultPopup", _bonusWheelResultPopup)("_machineUi", _machineUi);
    if (member("_jackpotLabel", _jackpotLabel)("machineAnimationNode", _machineAnimationNode)) return true;
    return BaseSlot::onAssignMemberVariable(target, name, node);
}

Handler DuveroveruzOrera::onResolveControlSelector(Node* target, std::string_view name) {
    if (name == "touchBonusSpinIn") return [this](Node*) { touchBonusSpinIn(); };
    return BaseSlot::onResolveControlSelector(target, name);
}

void DuveroveruzOrera::prepare() {
    standIn(_bonusInBtnLight, _bonusWheel, _machineUi, _machineAnimationNode, _bonusInBtn);
    if (!_bonusWheelResultPopup) _bonusWheelResultPopup = create<DuveroveruzOreraBonusResult>();
    if (!_jackpotLabel) _jackpotLabel = create<BasePayoutMoney>();
    _bonusInBtn->setEnabled(false);
    _bonusWheelResultPopup->setVisible(false);
    _jackpotLabel->setOptions(inFolder("millionaire_wheel_jackpot.plist"), "millionaire_wheel_jackpot_", false);
    _jackpotLabel->setAnchor({1, 0.5f});
    _jackpots.add(rules::kDuveroveruzOreraJackpots.jackpots.front().count, _jackpotLabel.get());

    Ref<Node> disc = _bonusWheel->childWithTag(0);
    if (!disc) {
        logging::warn("DuveroveruzOrera: the wheel has no disc");
        disc = _bonusWheel->addChild(create<Node>());
    }
    _wheel = Wheel(disc, DuveroveruzOreraBonusResult::kSegments);
    BaseSlot::prepare();
}

Ref<BaseIcon> DuveroveruzOrera::makeIcon(rules::Symbol symbol) {
    return create<DuveroveruzOreraIcon>(_description, symbol);
}

void DuveroveruzOrera::onEnter() {
    BaseSlot::onEnter();
    _jackpots.start(*this, [this] { return _totalBet; });
}

Button* DuveroveruzOrera::waitingButton() const {
    return _waitsForTap ? _bonusInBtn.get() : nullptr;
}

void DuveroveruzOrera::changedBet(const BetChange& change) {
    BaseSlot::changedBet(change);
    _jackpots.write();
}

std::vector<std::string> DuveroveruzOrera::payTableLabels() const {
    // Beside the lines' pays: the jackpot of three top hats, and the mixed runs under the single bar and seven.
    const Chips unit = lineBet();
    std::vector<std::string> texts = BaseSlot::payTableLabels();
    const auto anyOf = [&](std::string_view kind, rules::Symbol row) {
        return fmt::format("\nANY {} - {}", kind,
                           moneyString(rules::kDuveroveruzOrera.pay(row, 3) * unit, false, true));
    };
    texts.at(kJackpotLabel).insert(0, "3 - JACKPOT\n");
    texts.at(kSevenLabel) += anyOf("7s", rules::kDuveroveruzOreraMixedSevens);
    texts.at(kBarLabel) += anyOf("BARS", rules::kDuveroveruzOreraMixedBars);
    return texts;
}

// The jackpot.

void DuveroveruzOrera::resumeFromEntry(const ServerValue& gameInfo) {
    _jackpots.setPool(gameInfo["jackpot_prize_pool"].toChips(_jackpots.pool()));
    GameInfo::set("zeusJackpotPrizePool", _jackpots.pool());
    if (gameInfo["is_bonus_mode"].toInt() != 1) return;
    // The turn that the player left is taken up at its spin button, with the bet that won it, and with its counter.
    setSpinning(true);
    _result.leftBonusSpin = gameInfo["left_bonus_spin"].toInt();
    _freeSpins.showCounter(_result.leftBonusSpin);
    _cabinet.gameUI->setSpinCountVisible(false);
    resumeBet(gameInfo);
    _audio.stopBackgroundMusic();
    ZvAudioEngine::getInstance().playEffect(kBonusHitSound);
    after(kResumedModeAfter, [this] { prepareBonusMode(); });
    after("startBonusIn", kTurnAskedAfter, [this] { startBonusIn(); });
}

// A spin.

void DuveroveruzOrera::receivedGameResult() {
    BaseSlot::receivedGameResult();
    const ServerValue answer = response();
    // What the answer leaves out stays as it was.
    _jackpots.setPool(answer["jackpot_prize_pool"].toChips(_jackpots.pool()));
    _jackpotCount = answer["countJackpot"].toInt(_jackpotCount);
}

rules::SymbolSet DuveroveruzOrera::undimmedInCycle() const {
    rules::SymbolSet lit = BaseSlot::undimmedInCycle();
    if (_jackpotCount >= 3) lit.insert(rules::kDuveroveruzOreraJackpot);
    return lit;
}

void DuveroveruzOrera::raiseBigWin(Chips win) {
    // The jackpot has a celebration of its own, before the big win's.
    BaseSlot::raiseBigWin(win);
    if (_jackpotCount >= 3) _popups.raise(kJackpotPopup, {.amount = win, .slotName = getSlotName()});
}

void DuveroveruzOrera::continueCheckGameResult() {
    _jackpots.write();
    // The wheel and the jackpot are announced with the result that brings them.
    if (entersBonus()) {
        _audio.stopBackgroundMusic();
        ZvAudioEngine::getInstance().playEffect(kBonusHitSound);
    }
    if (_jackpotCount >= 3) {
        for (BaseIcon* icon : _reels->visibleIcons()) {
            if (icon->value == rules::kDuveroveruzOreraJackpot) icon->isHit = true;
        }
        ZvAudioEngine::getInstance().playEffect(kJackpotSound);
    }
    BaseSlot::continueCheckGameResult();
}

/// The popups of the wheel's end come back here, as those of the last free spin do.
void DuveroveruzOrera::checkAutoSpin() {
    if (!std::exchange(_isEndingWheel, false)) return BaseSlot::checkAutoSpin();
    startBonusOut();
}

// The wheel.

void DuveroveruzOrera::startBonusIn() {
    _freeSpins.begin();
    // The turn's total shows from the tap; until then the win reads nothing.
    _cabinet.gameUI->setWinMoneyNode(false);
    _lines->clear();
    _winCounter.hide();
    _cabinet.bonusIn->setVisible(true);
    _bonusInBtn->setEnabled(true);
    _bonusInBtnLight->run(act::forever(act::sequence({act::fadeTo(kBlink, 0), act::fadeTo(kBlink, 255)})));
    ZvAudioEngine::getInstance().playEffect(kAlarmSound, 1, true);
    _waitsForTap = true;
}

void DuveroveruzOrera::touchBonusSpinIn() {
    if (!std::exchange(_waitsForTap, false)) return;
    _audio.playBonusBackgroundMusic();
    ZvAudioEngine::getInstance().stopAllEffects();
    ZvAudioEngine::getInstance().playEffect(kClickSound);
    _cabinet.gameUI->setWinMoneyNode(true);
    _cabinet.bonusIn->setVisible(false);
    _bonusInBtn->setEnabled(false);
    _bonusInBtnLight->stopAllActions();
    _machineUi->run(act::moveTo(kPanelSlide, kPanelAway));
    after("startWheelSpin", kTurnAskedAfter, [this] { askForTheTurn(); });
}

void DuveroveruzOrera::askForTheTurn() {
    RequestParams params = betRequest();
    params.insert({"is_bonus_mode", 1});
    _wheelRound.ask(std::move(params), [this](const ServerValue& answer) { startSpinBonusWheel(answer); });
}

void DuveroveruzOrera::startSpinBonusWheel(const ServerValue& answer) {
    const int segment = answer["wheel_index"].toInt(-1);
    const Chips win = answer["win_money"].toChips();
    _freeSpins.addWin(win);
    const bool isOnTheWheel = segment >= 0 && segment < _wheel.segmentCount();
    if (!isOnTheWheel) {
        // A segment that the wheel does not have is not shown, and its win is collected all the same.
        logging::warn("DuveroveruzOrera: the wheel has no segment {}", segment);
        return endWheel();
    }
    if (segment == 0) _popups.raise(kMaxPopup);
    _bonusWheel->playTimeline("eff1");
    ZvAudioEngine::getInstance().playEffect(kWheelSound);
    _wheel.spinTo(segment, kTurn, [this, segment, win] {
        _bonusWheel->playTimeline("eff2");
        after("showResult", kResultAfterRest, [this, segment, win] { showWheelResult(segment, win); });
    });
}

void DuveroveruzOrera::showWheelResult(int segment, Chips win) {
    _cabinet.gameUI->setWinMoneyString(win);
    _bonusWheelResultPopup->setVisible(true);
    _bonusWheelResultPopup->setBonusResultSceneInfo(segment, _totalBet, win);
    after("loop", kLoopAfterResult, [this] { _bonusWheel->playTimeline("loop"); });
    after("hideResult", kResultShown, [this] {
        _bonusWheelResultPopup->setVisible(false);
        after("startBonusOut", kLeaveAfterResult, [this] { endWheel(); });
    });
}

/// The win is collected as a run's total is: after its popups, if it raises any.
void DuveroveruzOrera::endWheel() {
    _isEndingWheel = true;
    startBonusOut();
}

void DuveroveruzOrera::finishBonusRun(bool) {
    _isEndingWheel = false;
    _wheelRound.end();
    _winCounter.hide();
    _audio.stopBackgroundMusic();
    bonusOutAnimationEnded();
    prepareNormalMode();
}

/// The machine comes back, and the next spin waits until it stands.
void DuveroveruzOrera::bonusOutAnimationEnded() {
    _machineUi->run(act::moveTo(kPanelSlide, Vec2{}));
    after("startNormalSpin", kBackAfterSlide, [this] {
        _wheel.restOn(0);
        checkAutoSpin();
        _audio.playNormalBackgroundMusic();
    });
    _cabinet.gameUI->setWinMoneyNode(false);
}

}  // namespace vorpa
