#include "Classes/Games/VorpaHitStars/VorpaHitStars.h"

#include <algorithm>

#include <fmt/format.h>

#include "Classes/Core/GameInfo.h"
#include "Classes/Core/Sounds.h"
#include "Classes/Core/ZvAudioEngine.h"
#include "Classes/Games/VorpaHitStars/VorpaHitStarsGetFreeSpinText.h"
#include "Classes/Games/VorpaHitStars/VorpaHitStarsIcon.h"
#include "Classes/Games/VorpaHitStars/VorpaHitStarsJackpotPopup.h"
#include "Classes/Games/VorpaHitStars/VorpaHitStarsReels.h"
#include "Classes/Widgets/BasePayoutMoney.h"
#include "Engine/Layout/Binders.h"
#include "Engine/Layout/Layout.h"
#include "Rules/Machines/VorpaHitStars.h"

namespace vorpa {
namespace {

constexpr MachineFolder inFolder{"VorpaHitStars"};

constexpr int kStarReels = 3;
/// This many stars slow the reels that follow.
constexpr int kSuspenseStars = 3;
/// A reel slowed by the stars crawls, and heads for its stop only this long after the reel before it.
constexpr int kSlowSpeed = 2;
constexpr int kSlowStopTime = 2000;
/// Where the effect stands over the reel that the stars slow, by that reel, from the second.
constexpr std::array<float, 3> kSlowedReelEffectX{-175, 1, 179};
constexpr Seconds kShortStarShow = 1.5;
constexpr Seconds kLongStarShow = 3;
constexpr std::string_view kStarShowTimer = "showCounterDelaySchedule";
/// Once the star chance has been announced, its spin may be stopped again.
constexpr Seconds kStopAfterChance = 4;
constexpr std::string_view kStopAfterChanceTimer = "stopAfterChance";
/// By count, from 5 up to 9.
constexpr std::array<float, 5> kJackpotLabelScales{0.8f, 0.84f, 0.92f, 0.96f, 1.2f};

const std::string kPrepareMusic = inFolder("sound/ZHS_bgm_prepare.mp3");
const std::string kPrepareInEffect = inFolder("sound/ZHS_effect_prepare_in.mp3");
const std::string kWildMultiEffect = inFolder("sound/ZHS_effect_wild_multi.mp3");
const std::string kWildStompEffect = inFolder("sound/ZHS_effect_wild_stomp.mp3");
const std::string kJackpotEffect = inFolder("sound/ZHS_jackpot.mp3");
const std::string kHitEffect = inFolder("sound/ZHS_effect_hit.mp3");
const std::string kReelStopEffect = inFolder("sound/ZHS_reel_stop.mp3");
const std::string kStarEffect = inFolder("sound/ZHS_special_hit.mp3");

SymbolArt starSymbol(std::string_view file, Size size = {160, 120}) {
    return {.picture = fmt::format("icon_star_{}.png", file),
            .layout = inFolder(fmt::format("icon_star_{}.lytb", file)),
            .size = size,
            .blurredPicture = fmt::format("icon_star_{}_blur.png", file)};
}

std::vector<SymbolArt> starSymbols() {
    std::vector<SymbolArt> symbols{{.picture = "icon_star_blank.png", .layout = "", .size = {160, 80}}};
    for (const std::string_view file : {"low3", "low2", "low1", "middle2", "middle1", "high", "wild", "scatter",
                                        "jackpot1", "jackpot2", "jackpot3"}) {
        symbols.push_back(starSymbol(file));
    }
    // The tall wilds of the fifth reel by their factor; the frames and the layouts name them apart.
    for (const auto& [frame, layout] : {std::pair{"wild_x1", "wildx1"},
                                        {"wild_x2", "wildx2"},
                                        {"wild_x3", "wildx3"},
                                        {"wild_x5", "wildx5"},
                                        {"wild_x10_2", "wildx10"}}) {
        SymbolArt art = starSymbol(frame, {160, 320});
        art.layout = inFolder(fmt::format("icon_star_{}.lytb", layout));
        symbols.push_back(art);
    }
    return symbols;
}

bool isJackpotCount(int stars) {
    return stars >= VorpaHitStars::kLowestJackpot && stars <= VorpaHitStars::kHighestJackpot;
}

}  // namespace

const MachineDescription VorpaHitStars::kDescription{
    .kind = SlotKind::VorpaHitStars,
    .name = "Vorpa Hit Stars",
    .rules = rules::kVorpaHitStars,
    .layout = inFolder("VorpaHitStars.lytb"),
    .symbols = starSymbols(),
    .reelShape = {.iconSize = {160, 80},
                  .gap = {18, 0},
                  .leadCells = 6,
                  // Each of the four reels of symbols heads for its stop as soon as the one before it stands.
                  .nextStopTime = 0,
                  .timesFirstStopFromStart = true,
                  .landing = ReelLanding::ThreeSteps,
                  // Two landings overlap: a dip of a whole row, a rise past the rest and a settle back.
                  .stepLandings = 2,
                  // Before the first spin, three stars above and below a blank, which pay no line.
                  .firstSymbolsByRow = {rules::kVorpaHitStarsBlank, rules::kVorpaHitStarsThreeStars,
                                        rules::kVorpaHitStarsBlank, rules::kVorpaHitStarsThreeStars,
                                        rules::kVorpaHitStarsBlank},
                  .clipsAnimations = false,
                  .blursWhileTurning = true,
                  .recyclesBelow = 40},
    .payoutFont = {inFolder("vorpa_hit_stars_payout.plist"), "vorpa_hit_stars_payout_"},
    .payTable = {inFolder("paytable_star.lytb"),
                 {7, 6, 5, 4, 3, rules::kVorpaHitStarsMixedSevens, 2, 1, rules::kVorpaHitStarsMixedBars}},
    .music = {.normal = inFolder("sound/ZHS_bgm_normal.mp3"),
              .bonus = inFolder("sound/ZHS_bgm_bonus.mp3"),
              .bonusIn = inFolder("sound/ZHS_bonus_in.mp3"),
              .bonusOut = inFolder("sound/ZHS_bonus_out.mp3"),
              .bonusInAndOutAreEffects = true,
              .isLoweredByWins = false},
    // A win sounds the same at every pace.
    .effects = {.expectation = inFolder("sound/ZHS_spin_slow.mp3"),
                .win = kHitEffect,
                .superFastWin = kHitEffect,
                .others = {kPrepareMusic, kPrepareInEffect, kWildMultiEffect, kWildStompEffect, kJackpotEffect,
                           kReelStopEffect, kStarEffect}},
    .scatterTimeline = "eff_star_scatter",
    .freeSpins = {.entry = FreeSpinEntry::Screen,
                  .announcement = 5,
                  .announcedWithResult = true,
                  .resumeDelay = 2,
                  .resumesModeAsItSpins = true,
                  .modeChangeAt = 2},
    // The symbols of the winning lines play, and no line is drawn.
    .result = {.drawsLines = false, .countUp = 0.3, .showsWholeWin = true, .celebratesFiveOfAKind = false},
    .extraAmounts = {{.name = "bonus_money", .isPartOfWin = true}, {.name = "jackpot_money", .isPartOfWin = true}},
};

VorpaHitStars::VorpaHitStars()
    : BaseSlot(kDescription), _jackpots(rules::kVorpaHitStarsJackpots, {.countsUpFirst = true, .onTimer = false}) {
    _popups.define(kJackpotPopup, [this](const Achievement& jackpot) { return openJackpotPopup(jackpot); });
}

VorpaHitStarsReels& VorpaHitStars::starReels() const {
    return static_cast<VorpaHitStarsReels&>(*_reels);
}

bool VorpaHitStars::onAssignMemberVariable(Node* target, std::string_view name, Node* node) {
    // The award text is the entry's screen.
    if (name == "freeSpinText") _cabinet.bind("_bonusIn", node);
    MemberBinder member{name, node};
    member("_jackpotLabel", _jackpotLabels, kLowestJackpot)("_jackpotLight", _jackpotLights, kLowestJackpot);
    return member("backlight", _backlight)("superBonusAlarm", _superBonusAlarm)("freeSpinText", _freeSpinText) ||
           BaseSlot::onAssignMemberVariable(target, name, node);
}

void VorpaHitStars::onNodeLoaded() {
    for (int count = kHighestJackpot; count >= kLowestJackpot; --count) {
        BasePayoutMoney* label = _jackpotLabels[count - kLowestJackpot].get();
        if (!label) continue;
        label->setOptions(inFolder("vorpa_hit_stars_jackpot.plist"), "vorpa_hit_stars_jackpot_", false);
        label->setAnchor({0.5f, 0.5f});
        label->setScale(kJackpotLabelScales[count - kLowestJackpot]);
        label->setBasicNumber(0);
        _jackpots.add(count, label);
    }
    if (!_backlight) _backlight = addChild(create<Node>());
    if (!_superBonusAlarm) _superBonusAlarm = addChild(create<Node>());
    BaseSlot::onNodeLoaded();
}

void VorpaHitStars::onEnter() {
    BaseSlot::onEnter();
    _jackpots.start(*this, [this] { return _totalBet; });
}

std::unique_ptr<Reels> VorpaHitStars::makeReels() {
    return std::make_unique<VorpaHitStarsReels>(_description);
}

Ref<BaseIcon> VorpaHitStars::makeIcon(rules::Symbol symbol) {
    return create<VorpaHitStarsIcon>(_description, symbol);
}

// A spin.

void VorpaHitStars::startSpin() {
    _starCount = 0;
    cancelTimer(kStarShowTimer);
    for (Node* light : _jackpotLights) {
        if (light) light->setVisible(false);
    }
    BaseSlot::startSpin();
}

void VorpaHitStars::receivedGameResult() {
    const ServerValue answer = response();
    // The tall wilds must know where to land before the reels are told their stops.
    const bool inFreeSpins = _freeSpins.isBonusMode();
    const bool isMultiHit = inFreeSpins && answer["isMultiHit"].toInt() == 1;
    const int factor = inFreeSpins ? answer["multiply"].toInt() : 1;
    starReels().setWildTarget(rules::vorpaHitStarsTallWildOf(factor), inFreeSpins, isMultiHit);

    BaseSlot::receivedGameResult();
    _jackpots.setPool(answer["jackpot_prize_pool"].toChips(_jackpots.pool()));
    _extraBonusSpins = answer["getBonusSpin"].toInt(_extraBonusSpins);
    _toldStars = answer["countJackpot"].toInt(_toldStars);
    if (answer.has("is_super_bonus_mode")) setSuperBonusMode(answer["is_super_bonus_mode"].toInt() != 0);
}

void VorpaHitStars::playReelStopEffect(int column) {
    playEffect(column == VorpaHitStarsReels::kWildReel ? kWildStompEffect : kReelStopEffect);
}

void VorpaHitStars::updateScatterInfoWhileSpinningWithCol(int column) {
    // The stars take the place of the scatters' suspense: the effect follows only the reel that they slow.
    _cabinet.scatterEffect1->stopAnimate();
    if (column < kStarReels) countStars(column);
}

void VorpaHitStars::countStars(int column) {
    for (int row = 0; row < _reels->rows(); ++row) {
        const int stars = rules::starsOf(_reels->at({row, column}).value);
        if (stars == 0) continue;
        _starCount += stars;
        playEffect(kStarEffect);
    }
    if (_starCount >= kSuspenseStars && buildsSuspense()) slowDown(column + 1);
}

void VorpaHitStars::slowDown(int column) {
    _reels->expect(column);
    Reel& reel = (*_reels)[column];
    reel.motion.speed = kSlowSpeed;
    reel.motion.stopTime = kSlowStopTime;
    reel.motion.blurOn = false;
    for (BaseIcon* icon : reel.icons) {
        icon->changeIcon(icon->value);
    }
    BaseAnimationNode& effect = *_cabinet.scatterEffect1;
    effect.setPositionX(kSlowedReelEffectX.at(static_cast<std::size_t>(column - 1)));
    showExpectation(effect);
}

// Its result.

void VorpaHitStars::continueCheckGameResult() {
    // A count beyond the jackpots is heard and waited for as theirs are, and lights and opens none.
    _starCount = _toldStars;
    _jackpots.write();
    if (_starCount >= kSuspenseStars) after(kStarShowTimer, 0, [this] { showJackpotCounter(); });
    // The stars light with the lines that won, or with the scatters of a spin that won only free spins; on a spin
    // that won nothing else they are marked and stay as they are.
    markStars();
    BaseSlot::continueCheckGameResult();
    if (shownWin() > 0 || !entersBonus()) return;
    for (BaseIcon* wild : starReels().tallWilds()) {
        wild->setNoHitColor();
    }
}

Seconds VorpaHitStars::figureDelay() const {
    if (_starCount < kSuspenseStars) return 0;
    return _starCount >= kLowestJackpot ? kLongStarShow : kShortStarShow;
}

void VorpaHitStars::markStars() {
    if (_starCount < kSuspenseStars) return;
    for (int column = 0; column < kStarReels; ++column) {
        for (int row = 0; row < _reels->rows(); ++row) {
            BaseIcon& icon = _reels->at({row, column});
            if (rules::starsOf(icon.value) > 0) icon.isHit = true;
        }
    }
}

void VorpaHitStars::showJackpotCounter() {
    playEffect(kJackpotEffect);
    if (!isJackpotCount(_starCount)) return;
    if (Node* light = _jackpotLights[_starCount - kLowestJackpot].get()) light->setVisible(true);
    playLayerOnce(*this, inFolder("bonus_star_counter.lytb"), fmt::format("{}_jackpot", _starCount));
}

void VorpaHitStars::showWin(Chips win) {
    BaseSlot::showWin(win);
    // The tall wilds' sound once for each cell of theirs that a line crosses.
    int wildCells = 0;
    for (int row = 0; row < _reels->rows(); ++row) {
        if (!_reels->at({row, VorpaHitStarsReels::kWildReel}).isHit) continue;
        ++wildCells;
        playEffect(kWildMultiEffect);
    }
    for (BaseIcon* wild : starReels().tallWilds()) {
        if (wildCells == 0) {
            wild->setNoHitColor();
            continue;
        }
        wild->setHitColor();
        if (!isSuperFast()) wild->animate();
    }
}

bool VorpaHitStars::showMultiplier() {
    // Only a run across all five reels takes the tall wilds' factor, and then the figure swells.
    const auto acrossTheReels = [this](const rules::LineResult& win) { return win.run.length == _reels->columns(); };
    return _freeSpins.isBonusMode() && _result.multiply > 1 &&
           std::ranges::any_of(_lines->evaluation().wins, acrossTheReels);
}

void VorpaHitStars::raiseBigWin(Chips win) {
    BaseSlot::raiseBigWin(win);
    if (_starCount < rules::kVorpaHitStarsCelebratedJackpot || !isJackpotCount(_starCount)) return;
    // The popup celebrates all that the spin won: its lines, and the jackpot from the pool.
    const int kind = _starCount - rules::kVorpaHitStarsCelebratedJackpot;
    _popups.raise(kJackpotPopup, {.amount = shownWin(), .count = kind, .slotName = getSlotName()});
}

BasePopup* VorpaHitStars::openJackpotPopup(const Achievement& jackpot) {
    return VorpaHitStarsJackpotPopup::open(jackpot.count, jackpot.amount);
}

// Free spins and the star chance.

void VorpaHitStars::startBonusIn() {
    if (!_freeSpins.isBonusMode()) _backlight->playTimeline("bonus");
    BaseSlot::startBonusIn();
    if (!_freeSpinText) return;
    _freeSpinText->setLabel(_extraBonusSpins);
    _freeSpinText->startLabelAni();
}

void VorpaHitStars::prepareBonusMode() {
    BaseSlot::prepareBonusMode();
    if (!_isSuperBonusMode) _superBonusAlarm->playTimeline("none");
}

void VorpaHitStars::prepareNormalMode() {
    BaseSlot::prepareNormalMode();
    _backlight->playTimeline("normal");
}

void VorpaHitStars::resumeFromEntry(const ServerValue& gameInfo) {
    if (gameInfo.has("jackpot_prize_pool")) {
        _jackpots.setPool(gameInfo["jackpot_prize_pool"].toChips(_jackpots.pool()));
        GameInfo::set("zeus_jackpotPrizePool", _jackpots.pool());
    }
    if (gameInfo.has("is_bonus_mode"))
        _backlight->playTimeline(gameInfo["is_bonus_mode"].toInt() == 1 ? "bonus" : "normal");
    BaseSlot::resumeFromEntry(gameInfo);
}

void VorpaHitStars::setSuperBonusMode(bool on) {
    if (std::exchange(_isSuperBonusMode, on) == on || !on) return;
    // The alarm rings on until the free spins that the star chance leads to.
    ZvAudioEngine::getInstance().playBackgroundMusic(kPrepareMusic);
    playEffect(kPrepareInEffect);
    _superBonusAlarm->playTimeline("loop");
    // Whatever the reels do by then: a stop with no spin to stop does nothing.
    after(kStopAfterChanceTimer, kStopAfterChance, [this] { _cabinet.gameUI->enableRightSpinStopBtn(true); });
    playLayerOnce(*this, inFolder("bonus_star_chance.lytb"), "once");
}

void VorpaHitStars::changedBet(const BetChange& change) {
    BaseSlot::changedBet(change);
    _jackpots.write();
}

}  // namespace vorpa
