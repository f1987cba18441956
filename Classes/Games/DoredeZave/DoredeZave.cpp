#include "Classes/Games/DoredeZave/DoredeZave.h"

#include <bit>
#include <cmath>

#include <fmt/format.h>

#include "Classes/Core/GameInfo.h"
#include "Classes/Core/ZvAudioEngine.h"
#include "Classes/Games/DoredeZave/DoredeZaveArt.h"
#include "Engine/Actions/Action.h"
#include "Engine/Base/Random.h"
#include "Engine/Layout/Binders.h"
#include "Engine/Layout/Layout.h"
#include "Rules/Machines/DoredeZave.h"

namespace vorpa {
namespace {

using zeus::inFolder;
using zeus::playSound;
using zeus::sound;
using zeus::useJackpotFont;

/// The machine's picture rests here, and shakes around it while an event is staged.
constexpr Vec2 kMachineHome{568, 320};
constexpr float kShakeReach = 15;
constexpr Seconds kShakeStep = 0.025;
constexpr std::uint64_t kShakeSeed = 17;
/// The shade over the hall while an event is staged. It blinks in bursts, each a number of blinks over a time and a
/// pause after them, and the pattern plays four times.
constexpr int kShade = 100;
constexpr Seconds kShadeFade = 0.15;
constexpr Seconds kShadeClears = 0.1;
struct ShadeBurst {
    Seconds duration;
    int blinks;
    Seconds pause;
};
constexpr std::array<ShadeBurst, 8> kShadeBursts{{{0.1F, 1, 0.3F},
                                                  {0.3F, 5, 0.5F},
                                                  {0.2F, 4, 0.2F},
                                                  {0.1F, 1, 0.5F},
                                                  {0.3F, 6, 0.5F},
                                                  {0.1F, 3, 0.7F},
                                                  {0.2F, 1, 0.3F},
                                                  {0.2F, 5, 0.1F}}};
constexpr int kShadePatterns = 4;
/// The super bonus holds the turning reels this long as it charges them, and its sign blinks at this pace.
constexpr Seconds kSuperBonusHold = 4;
constexpr Seconds kSignBlink = 1;
/// A reel clock that no spin reaches: the reel turns until it is released.
constexpr int kHeld = 1'000'000;

/// How high the sky pans for free spins: the clouds stand this far above the reels' hall.
constexpr float kCloudsHeight = 675;
constexpr Seconds kPan = 1.5;
constexpr Seconds kResumedBonusModeAt = 4;

/// The summit of the jars stands this far above the reels' hall. The sky pans there after the caption of the coins,
/// and more slowly behind the closed doors of a pick taken up on entry.
constexpr float kSummitHeight = 1280;
constexpr Seconds kBeforePick = 5;
constexpr Seconds kPanToSummit = 2;
constexpr Seconds kPanToResumedSummit = 4;
/// The coins stay revealed on the summit for a while before the plate leaves.
constexpr Seconds kBeforeLeavingSummit = 3;
/// The coins' layer is laid out on the screen with its plate below it, which rises into view.
constexpr Vec2 kPlateOrigin{-568, -660};

/// The flags of the lit jars, from the grand to the mini.
constexpr std::array<const char*, rules::kZeusJackpotCount> kJarFlags{
    "is_grand_jackpot", "is_huge_jackpot", "is_major_jackpot", "is_minor_jackpot", "is_mini_jackpot"};

/// The layer of a cell's strike stands this far from the corner of its cell.
constexpr Vec2 kCellEffectOffset{80, 283};

/// After the reels stop, the window turns to gold for this long before the win shows; Dionysus's sign, this long.
constexpr Seconds kMidasShow = 4.5;
constexpr Seconds kDionysusShow = 1;
constexpr Seconds kGoldWaveStep = 0.15;
constexpr Seconds kBigTreasureAfterWave = 0.5;
/// The big treasure stands a little below the middle of the window.
constexpr Vec2 kBigTreasureOffset{0, -49};

/// A storm of twenty strikes clouds into this row of the window only.
constexpr int kMiddleRow = 1;
/// The clouds fall row by row from the bottom, and the layers of the strike go once they have landed.
constexpr Seconds kCloudRowStep = 0.3;
constexpr Seconds kCloudLands = 0.33;
constexpr Seconds kStrikeEnds = 1;

/// How long each event holds the reels, and the colour of the lightning round the window.
struct EventStyle {
    Seconds hold;
    std::string_view reelEffect;
};

EventStyle styleOf(rules::ZeusEvent event) {
    if (rules::strikesClouds(event)) return {15, "eff_blue_start"};
    if (rules::isStorm(event)) return {14, "eff_blue_start"};
    if (rules::isMidas(event)) return {12, "eff_gold_start"};
    if (rules::isDionysus(event)) return {5, "eff_gold_start"};
    return {15, "eff_red_start"};
}

Action shadeBlinking() {
    std::vector<Action> bursts;
    for (const ShadeBurst& burst : kShadeBursts) {
        bursts.push_back(act::blink(burst.duration, burst.blinks));
        bursts.push_back(act::delay(burst.pause));
    }
    return act::repeat(act::sequence(std::move(bursts)), kShadePatterns);
}

/// The symbols' pictures are frames of the machine's sheet; their animations are files of its folder.
std::vector<SymbolArt> doredeZaveSymbols() {
    std::vector<SymbolArt> symbols;
    for (const std::string_view name :
         {"high", "middle1", "middle2", "middle3", "middle4", "low1", "low2", "low3", "low4", "bonus", "progressive"}) {
        symbols.push_back({fmt::format("icon_zeus_{}.png", name), inFolder(fmt::format("icon_zeus_{}.lytb", name))});
    }
    return symbols;
}

}  // namespace

const MachineDescription DoredeZave::kDescription{
    .kind = SlotKind::DoredeZave,
    .name = "DoredeZave",
    .rules = rules::kDoredeZave,
    .layout = inFolder("DoredeZave.lytb"),
    .symbols = doredeZaveSymbols(),
    // Each reel lands as soon as the one before it has, with its symbols in place; the first reel's time runs from the
    // tap, so an answer that comes late lands it at once.
    .reelShape = {.gap = {0, 0}, .nextStopTime = 0, .timesFirstStopFromStart = true},
    .payoutFont = {"res/BMFont/ziravo_zuvi_payout.plist", "ziravo_zuvi_payout_"},
    .payTable = {inFolder("paytable_zeus.lytb"), {0, 1, 2, 3, 4, 5, 6, 7, 8}},
    // The sounds of the way into free spins and out of them are the pans' own.
    // Only a big win's popup lowers the music; a win sounds its hit over it, at every pace.
    .music = {.normal = inFolder("sound/bgm_zeus_normal.mp3"),
              .bonus = inFolder("sound/bgm_zeus_bonus.mp3"),
              .isLoweredByWins = false},
    .effects = {.expectation = inFolder("sound/bgm_zeus_scatterParticle.mp3"),
                .win = inFolder("sound/sfx_zeus_hit.mp3"),
                .superFastWin = inFolder("sound/sfx_zeus_hit.mp3")},
    .scatterTimeline = "eff_zeus_scatter",
    // The run's end starts as its total flies to the balance.
    .freeSpins = {.entry = FreeSpinEntry::Screen, .emptyRunEndsAfter = 0, .endsAfterCollecting = 0, .resumeDelay = 7},
    // Midas's window wins every line: the lines go by in turn unseen, each lighting its run. The winning symbols play
    // only at super-fast pace; at the others the lines shown in turn light them. A lit run goes on through a Zeus that
    // wins on another line.
    .result = {.cyclesUndrawnLines = true,
               .animatesWinsWhenSuperFast = true,
               .animatesWinsBelowSuperFast = false,
               .lineChain = {.runsOnThrough = {rules::kDoredeZaveZeus}}},
};

bool DoredeZave::onAssignMemberVariable(Node* target, std::string_view name, Node* node) {
    if (name == "_backgroundAnimationNode") _summit = dynamic_cast<DoredeZaveJackpotSelectScene*>(node);
    MemberBinder member{name, node};
    return member("grandJackpotLabel", _grandJackpotLabel)("grandJackpotPlaque", _grandJackpotPlaque)(
               "darkLayer", _darkLayer)("superBonusDarkLayer", _superBonusDarkLayer)(
               "superBonusModeActivatedText", _superBonusModeActivatedText)("reelHideNode", _reelHideNode)(
               "doorNode", _doorNode)("cloudNode", _cloudNode)("titleParentNode", _titleParentNode) ||
           BaseSlot::onAssignMemberVariable(target, name, node);
}

void DoredeZave::onNodeLoaded() {
    useJackpotFont(_grandJackpotLabel.get());
    _jackpots.add(static_cast<int>(rules::ZeusJackpot::Grand), _grandJackpotLabel.get());
    BaseSlot::onNodeLoaded();
}

void DoredeZave::prepare() {
    // The shades and the super bonus's sign wait for their shows.
    for (Node* waiting : {_darkLayer.get(), _superBonusDarkLayer.get(), _superBonusModeActivatedText.get()}) {
        if (waiting) waiting->setVisible(false);
    }
    BaseSlot::prepare();
    _jackpots.start(*this, [this] { return _totalBet; });
}

void DoredeZave::touchSpinStop() {
    if (!_isStopUsed) return BaseSlot::touchSpinStop();
    _cabinet.gameUI->enableRightSpinStopBtn(false);
}

void DoredeZave::startSpin() {
    _isStopUsed = false;
    // The gold of the last Midas event goes with the new spin.
    if (_bigTreasure) std::exchange(_bigTreasure, nullptr)->removeFromParent();
    BaseSlot::startSpin();
    // The music comes back with each spin after a show that stopped it.
    _freeSpins.isBonusMode() ? _audio.playBonusBackgroundMusic() : _audio.playNormalBackgroundMusic();
}

void DoredeZave::receivedGameResult() {
    BaseSlot::receivedGameResult();
    // A kind that is missing or that the machine does not know is no event.
    _event = rules::zeusEventOf(response()["eventkind"].toInt());
    _awardedSpins = response()["getBonusSpin"].toInt();
    // An answer that leaves the pool out keeps the one known. The plaque shows it with the result.
    _answeredPool = response()["jackpot_prize_pool"].toChips(_jackpots.pool());
    _opensPick = response()["isJackpotSelect"].toInt() != 0;
    if (_opensPick) readPick(response(), {});
    // The super bonus goes first, so that a storm which ends it keeps its own lightning.
    if (response().has("is_super_bonus_mode")) setSuperBonusMode(response()["is_super_bonus_mode"].toInt() != 0);
    if (_event != rules::ZeusEvent::None) stageEvent();
}

// The event show.

void DoredeZave::stageEvent() {
    // The event holds the reels to its end: the stop button, given back at the release, stops nothing in this spin.
    _isStopUsed = true;
    _cabinet.gameUI->enableRightSpinStopBtn(false);
    _audio.stopBackgroundMusic();
    playSound("signPhase1");
    if (static_cast<int>(_event) > static_cast<int>(rules::ZeusEvent::FirstDionysus)) {
        playSound("signPhase1_thunderRumble");
    }
    holdReels(true);
    shakeMachine();
    if (_darkLayer) {
        // The last show's blinking may still run on, unseen.
        _darkLayer->stopAllActions();
        _darkLayer->setOpacity(0);
        _darkLayer->setVisible(true);
        _darkLayer->run(act::fadeTo(kShadeFade, kShade));
        _darkLayer->run(shadeBlinking());
    }
    ZvAudioEngine::getInstance().playEffect(sound("reelElectrify"), 1, true);
    loadReelEffect(styleOf(_event).reelEffect);

    TimedScript script = stagedSteps();
    script.push_back({styleOf(_event).hold, [this] { releaseReels(); }});
    std::ranges::stable_sort(script, {}, &TimedStep::at);
    play(*this, script);
}

TimedScript DoredeZave::stagedSteps() {
    using rules::ZeusEvent;
    const auto beep = [] { playSound("signPhase2"); };
    const auto title = [this](std::string_view tone) {
        return [this, tone] {
            playSound("signPhase2_title_machine");
            playLayer("eff_zeus_title.lytb", fmt::format("eff_{}", tone));
        };
    };
    const auto god = [this](std::string_view timeline) { return [this, timeline] { showZeus(timeline); }; };
    const auto thunder = [this](std::string_view tone) {
        return [this, tone] { playLayer("eff_zeus_thunder.lytb", fmt::format("eff_{}", tone)); };
    };
    const auto voice = [](std::string_view name) {
        return [name] {
            playSound(name);
            playSound("sign_BG");
        };
    };

    if (rules::strikesClouds(_event)) {
        return {{4, beep}, {5, title("rainbow")}, {9, voice("signPhase3")}, {12, god("once")}, {13, thunder("blue")}};
    }
    if (rules::isStorm(_event)) {
        return {{4, beep}, {5, title("blue")}, {9, voice("signPhase3_ThunderOnly")}, {12, thunder("blue")}};
    }
    if (rules::isMidas(_event)) return {{4, beep}, {5, title("gold")}, {5, [] { playSound("sign_BG"); }}};
    if (_event == ZeusEvent::Jars) {
        return {
            {4, beep}, {5, title("rainbow")}, {9, voice("signPhase3")}, {12, god("once_red")}, {13, thunder("red")}};
    }
    return {};
}

void DoredeZave::holdReels(bool isHeld) {
    // At the usual pace each reel waits for the one before it, so holding the first holds them all.
    for (int column = 0; column < _reels->columns(); ++column) {
        if (column == 0 || _speed != SpinSpeed::Normal) (*_reels)[column].motion.stopTime = isHeld ? kHeld : 0;
    }
}

void DoredeZave::shakeMachine() {
    static Random random(kShakeSeed);
    std::vector<Action> moves;
    for (int move = 0; move < _description.rules.lineCount(); ++move) {
        const Vec2 offset{kShakeReach * random.uniform(-1, 1), kShakeReach * random.uniform(-1, 1)};
        moves.push_back(act::moveTo(kShakeStep, kMachineHome + offset));
    }
    moves.push_back(act::moveTo(2 * kShakeStep, kMachineHome));
    _cabinet.gameBasePositionNode->run(act::forever(act::sequence(std::move(moves))));
}

void DoredeZave::releaseReels() {
    holdReels(false);
    if (_darkLayer) _darkLayer->run(act::fadeTo(kShadeClears, 0));
    Node& machine = *_cabinet.gameBasePositionNode;
    machine.stopAllActions();
    machine.run(act::moveTo(2 * kShakeStep, kMachineHome));
    _cabinet.gameUI->enableRightSpinStopBtn(true);
}

void DoredeZave::updateScatterInfoWhileSpinningWithCol(int column) {
    // The clouds build no suspense: the gods' signs come with their reels instead.
    if (column == 0 && rules::isDionysus(_event)) {
        playSound("dionysus");
        playLayer("bonus_zeus_dionysus.lytb", "once");
    }
    if (column == _reels->columns() - 1 && rules::isMidas(_event)) {
        playSound("midas_handEff");
        playLayer("bonus_zeus_midas.lytb", "once");
    }
}

void DoredeZave::checkGameResult() {
    _reels->sortIconNode();
    // The plaque takes the pool of the answer as the reels stand, before any sign's delay.
    _jackpots.setPool(_answeredPool);
    _jackpots.write();
    if (rules::isMidas(_event) || rules::isDionysus(_event)) endReelEffect("eff_gold_end");
    if (rules::isMidas(_event)) {
        showMidasWindow();
        return after(kMidasShow, [this] { continueCheckGameResult(); });
    }
    if (rules::isDionysus(_event)) return after(kDionysusShow, [this] { continueCheckGameResult(); });
    continueCheckGameResult();
}

void DoredeZave::continueCheckGameResult() {
    if (_event == rules::ZeusEvent::None) lightFeatureSymbols();
    BaseSlot::continueCheckGameResult();
}

std::string DoredeZave::fiveOfAKindImagePathWithValue(rules::Symbol symbol) const {
    // Midas's window is of gold.
    if (rules::isMidas(_event) && symbol == rules::midasTreasure(_event))
        return fmt::format("icon_middle{}_gold.png", symbol);
    return BaseSlot::fiveOfAKindImagePathWithValue(symbol);
}

rules::Evaluation DoredeZave::evaluateLines() const {
    return rules::evaluate(rules::kDoredeZaveLit, prepareCalculateWinMoney(), _result.multiply);
}

std::vector<BaseIcon*> DoredeZave::leadingSymbols(rules::Symbol symbol) const {
    std::vector<BaseIcon*> found;
    for (int column = 0; column < _reels->columns(); ++column) {
        const std::size_t before = found.size();
        for (int row = 0; row < _reels->rows(); ++row) {
            BaseIcon& icon = _reels->at({row, column});
            if (icon.value == symbol) found.push_back(&icon);
        }
        if (found.size() == before) break;
    }
    return found;
}

void DoredeZave::lightFeatureSymbols() {
    const auto light = [this](const std::vector<BaseIcon*>& lit) {
        for (BaseIcon* icon : _reels->visibleIcons()) {
            if (std::ranges::find(lit, icon) == lit.end()) {
                icon->setNoHitColor();
                continue;
            }
            icon->isHit = true;
            icon->setHitColor();
            icon->animate();
        }
        _audio.playWinEffect(isSuperFast());
        _audio.stopBackgroundMusic();
    };
    const std::vector<BaseIcon*> clouds = leadingSymbols(rules::kDoredeZaveBonus);
    if (_awardedSpins > 0 && std::ssize(clouds) >= rules::kDoredeZaveCloudsForFreeSpins) light(clouds);
    if (_opensPick) light(leadingSymbols(rules::kDoredeZaveJar));
}

void DoredeZave::showMidasWindow() {
    // A wave of gold from the top left corner to the bottom right, one diagonal at a time, and the treasure that the
    // window has become grows over it.
    const rules::Symbol treasure = rules::midasTreasure(_event);
    playSound("midas_turnTile");
    for (int row = 0; row < _reels->rows(); ++row) {
        for (int column = 0; column < _reels->columns(); ++column) {
            BaseIcon& icon = _reels->at({row, column});
            const Seconds turn = kGoldWaveStep * static_cast<float>(_reels->rows() - 1 - row + column);
            icon.run(act::sequence({act::delay(turn), act::call([&icon, treasure] {
                                        icon.changeIcon(treasure);
                                        icon.animate("trans_gold", true);
                                    })}));
        }
    }
    const Seconds lastTurn = kGoldWaveStep * static_cast<float>(_reels->rows() + _reels->columns() - 2);
    after(lastTurn + kBigTreasureAfterWave, [this, treasure] {
        _bigTreasure = readLayout(inFolder(fmt::format("icon_zeus_middle{}_big.lytb", treasure)));
        if (!_bigTreasure) return;
        _bigTreasure->setPosition(kMachineHome + kBigTreasureOffset);
        _titleParentNode ? _titleParentNode->addChild(_bigTreasure.get()) : addChild(_bigTreasure.get());
        _bigTreasure->playTimeline("trans_big");
    });
}

void DoredeZave::loadReelEffect(std::string_view timeline) {
    // The window has one layer of lightning, which each show plays again.
    if (!_reelEffect) {
        _reelEffect = readLayout(inFolder("eff_zeus_reel.lytb"));
        if (!_reelEffect) return;
        _titleParentNode->addChild(_reelEffect.get());
    }
    _reelEffect->setVisible(true);
    _reelEffect->playTimeline(timeline, nullptr);
}

void DoredeZave::endReelEffect(std::string_view timeline) {
    ZvAudioEngine::getInstance().stopEffect(sound("reelElectrify"));
    if (!_reelEffect) return;
    Node* layer = std::exchange(_reelEffect, nullptr).get();
    layer->playTimeline(timeline, [layer] { layer->run(act::removeSelf()); });
}

void DoredeZave::setSuperBonusMode(bool on) {
    if (std::exchange(_isSuperBonusMode, on) == on) return;
    // Its lightning stays round the reels until a show ends it.
    if (!on) return showSuperBonus(false);
    // Charged while they turn, the reels wait a while, as they do for an event.
    if (isSpinning() && _event == rules::ZeusEvent::None) {
        holdReels(true);
        after(kSuperBonusHold, [this] { releaseReels(); });
    }
    playSound("narr");
    loadReelEffect("eff_blue_start");
    showSuperBonus(true);
    playLayer("bonus_zeus_zeus.lytb", "once");
}

void DoredeZave::putSuperBonusAside(bool aside) {
    if (!_isSuperBonusMode) return;
    showSuperBonus(!aside);
    // The lightning put aside comes back as it was; only one that a show has ended starts anew.
    if (!aside && !_reelEffect) return loadReelEffect("eff_blue_start");
    if (_reelEffect) _reelEffect->setVisible(!aside);
}

void DoredeZave::showSuperBonus(bool shown) {
    auto& audio = ZvAudioEngine::getInstance();
    if (shown) {
        audio.playEffect(sound("reelElectrify"), 1, true);
    } else {
        audio.stopEffect(sound("reelElectrify"));
    }
    if (_superBonusDarkLayer) {
        if (!_superBonusDarkLayer->isVisible()) _superBonusDarkLayer->setOpacity(0);
        _superBonusDarkLayer->setVisible(true);
        _superBonusDarkLayer->run(act::fadeTo(kShadeFade, shown ? kShade : 0));
    }
    if (Node* sign = _superBonusModeActivatedText.get()) {
        sign->stopAllActions();
        sign->setVisible(shown);
        sign->setOpacity(0);
        if (shown) {
            sign->run(act::forever(act::sequence({act::fadeTo(kSignBlink, 255), act::fadeTo(kSignBlink, 0)})));
        }
    }
}

void DoredeZave::announceBonus() {
    // Free spins that the reels brought by themselves were lit with the win.
    if (!rules::isStorm(_event)) return;
    endReelEffect("eff_blue_end");
    lightStormClouds();
    if (!rules::strikesClouds(_event)) return;
    const bool isWhole = _event == rules::ZeusEvent::StormOfThirty;
    strikeSymbols(rules::kDoredeZaveBonus, "eff_bonus", isWhole, [this, isWhole] {
        // The middle row's clouds stand out from the rows that the storm left alone.
        for (int row = 0; row < _reels->rows(); ++row) {
            for (int column = 0; column < _reels->columns(); ++column) {
                BaseIcon& icon = _reels->at({row, column});
                isWhole || row == kMiddleRow ? icon.animate() : icon.setNoHitColor();
            }
        }
    });
}

void DoredeZave::lightStormClouds() {
    const std::vector<BaseIcon*> lit = leadingSymbols(rules::kDoredeZaveBonus);
    const bool dims = !rules::strikesClouds(_event);
    for (BaseIcon* icon : _reels->visibleIcons()) {
        if (std::ranges::find(lit, icon) != lit.end()) {
            icon->setHitColor();
            icon->animateOnce();
        } else if (dims && (icon->value == rules::kDoredeZaveBonus || icon->isHit)) {
            icon->setNoHitColor();
        }
    }
}

void DoredeZave::strikeSymbols(rules::Symbol symbol, std::string_view timeline, bool isWhole,
                               std::function<void()> landed) {
    const int rows = _reels->rows();
    TimedScript script;
    Seconds lastLanding = 0;
    // Row 0 is the lowest, and each row falls a step after the one below it.
    for (int row = isWhole ? 0 : kMiddleRow; row <= (isWhole ? rows - 1 : kMiddleRow); ++row) {
        const Seconds at = kCloudRowStep * static_cast<float>(row);
        script.push_back({at, [this, row, timeline] {
                              playSound("sign_symbolDown");
                              for (int column = 0; column < _reels->columns(); ++column) {
                                  Node* strike = playLayer("eff_zeus_bonus.lytb", timeline);
                                  const Vec2 corner = _cabinet.iconsNode->toWorld(_reels->homeOf({row, column}));
                                  if (strike)
                                      strike->setPosition(strike->parent()->toLocal(corner) + kCellEffectOffset);
                              }
                          }});
        script.push_back({at + kCloudLands, [this, row, symbol] {
                              // What the cell played before goes with the symbol it showed.
                              for (int column = 0; column < _reels->columns(); ++column) {
                                  BaseIcon& icon = _reels->at({row, column});
                                  icon.stopAnimate();
                                  icon.changeIcon(symbol);
                              }
                          }});
        lastLanding = at + kStrikeEnds;
    }
    script.push_back({lastLanding, std::move(landed)});
    std::ranges::stable_sort(script, {}, &TimedStep::at);
    play(*this, script);
}

// The pick of a jar and of coins.

void DoredeZave::readPick(const ServerValue& told, std::string_view coinPrefix) {
    // A tier outside the jars is the mini's.
    const int tier = told["select_jackpot"].toInt(_pick.tier);
    _pick.tier = tier >= 0 && tier < rules::kZeusJackpotCount ? tier : rules::kZeusJackpotCount - 1;
    if (told.has("is_grand_jackpot")) {
        _pick.litJars = 0;
        for (int jar = 0; jar < rules::kZeusJackpotCount; ++jar) {
            if (told[kJarFlags[jar]].toInt() != 0) _pick.litJars |= 1 << jar;
        }
    }
    _pick.picks = told["leftSelectNum"].toInt(_pick.picks);
    _pick.coins = {};
    if (coinPrefix.empty()) return;
    for (int coin = 0; coin < DoredeZaveSelectMode::kCoins; ++coin) {
        _pick.coins[coin] = told[fmt::format("{}{}", coinPrefix, coin)].toInt();
    }
}

void DoredeZave::bonusProcessing() {
    if (!_opensPick) return BaseSlot::bonusProcessing();
    _opensPick = false;
    ZvAudioEngine::getInstance().restoreMusic();
    // Jars that the reels brought by themselves were lit with the win; those of thunder fall into every cell.
    if (_event == rules::ZeusEvent::Jars) {
        endReelEffect("eff_red_end");
        lightJars();
        strikeSymbols(rules::kDoredeZaveJar, "eff_jackpot", true, [this] {
            for (BaseIcon* icon : _reels->visibleIcons()) {
                icon->animate();
            }
        });
    }
    after(kBeforePick, [this] { startPick(false); });
}

void DoredeZave::lightJars() {
    for (BaseIcon* icon : leadingSymbols(rules::kDoredeZaveJar)) {
        icon->setHitColor();
        icon->animateOnce();
    }
}

void DoredeZave::startPick(bool isResumed) {
    _winCounter.hide();
    if (_summit) _summit->prepare(_pick.tier, _pick.litJars);
    const auto hideHall = [this] {
        showReels(false);
        showPanels(false);
    };
    const auto climb = [this] {
        ZvAudioEngine::getInstance().playBackgroundMusic(inFolder("sound/bgm_zeus_jackpot.mp3"));
        if (!_summit) return showCoins();
        _summit->play(_jackpots.pool(), _totalBet, [this] { showCoins(); });
    };
    if (isResumed) {
        // The doors close on the hall, and the sky pans slowly up behind them.
        return play(*_cabinet.backgroundNode, {{0, [this] { moveDoors("door_close"); }},
                                               {2.5, hideHall},
                                               {4,
                                                [this] {
                                                    playSound("coinSceneIn");
                                                    panTo(kSummitHeight, kPanToResumedSummit);
                                                }},
                                               {9, climb}});
    }
    // The caption of the coins shows, the clouds close over the hall, and the sky pans up to the summit.
    const int picks = _pick.picks;
    play(*_cabinet.backgroundNode, {{0,
                                     [this, picks] {
                                         if (_event == rules::ZeusEvent::Jars) sendZeusAway();
                                         playSound("narr");
                                         playSound("coinSceneIn");
                                         if (picks >= 1 && picks <= 3) {
                                             playLayer("bonus_zeus_3flip.lytb", fmt::format("{}flip", picks));
                                         }
                                     }},
                                    {2.7, [this] { moveClouds("cloud_close"); }},
                                    {5.2, hideHall},
                                    {5.7, [this] { panTo(kSummitHeight, kPanToSummit); }},
                                    {8.4, climb}});
}

void DoredeZave::showCoins() {
    if (!_coins) {
        _coins = readLayout<DoredeZaveSelectMode>(inFolder("ui_zeus_select.lytb"));
        if (!_coins) return endPick();
        _cabinet.gameBasePositionNode->addChild(_coins.get());
        _coins->setPosition(kPlateOrigin);
        _coins->connect(
            _pickRound,
            [this](int coin) {
                RequestParams params = betRequest();
                params.insert({{"is_select_mode", 1}, {"select_idx", coin - 1}});
                return params;
            },
            [this] { endPick(); });
        _coins->setPrizes({
            .chips =
                [this](Chips chips) {
                    _winCounter.countUp(chips, false, [this, chips] { normalModeWinMoneyEffect(chips); });
                },
            .freeSpins = [this](int spins) { showFreeSpinsWon(spins); },
            .jackpot =
                [this](int tier, Chips amount, std::function<void()> shown) {
                    // The music is the celebration's; the pick's comes back once it has gone. The balance takes the
                    // jackpot as the celebration closes.
                    _audio.stopBackgroundMusic();
                    const auto collect = [this, amount, shown = std::move(shown)] {
                        MoneyChange change;
                        change.balance = _shownBalance.collect(amount);
                        dispatch(events::kIncreaseMoney, change);
                        shown();
                    };
                    if (!DoredeZaveJackpotEffectScene::open(tier, amount, collect)) collect();
                },
            .pool =
                [this](Chips pool) {
                    _jackpots.setPool(pool);
                    if (_summit) _summit->updatePool(pool);
                },
        });
    }
    _coins->setVisible(true);
    _coins->setCoinInfo(_pick.coins);
    _coins->slideIn();
}

void DoredeZave::showFreeSpinsWon(int spins) {
    // The counter, where a pick taken up on entry shows it, takes them at once.
    _cabinet.bonusIndicator->showCount(_coins->leftBonusSpin());
    playSound("narr");
    Node& banner = *_cabinet.bonusIn;
    banner.setVisible(true);
    banner.playTimeline("once", [&banner] { banner.setVisible(false); });
    if (auto* text = dynamic_cast<DoredeZaveGetFreeSpinText*>(&banner)) text->showCount(spins);
}

void DoredeZave::endPick() {
    // The music stops on the revealed coins; then the plate goes, the sky pans down to the clouds, and the coins' free
    // spins begin, however many they are.
    _audio.stopBackgroundMusic();
    playSound("coinSceneOut");
    play(*_cabinet.backgroundNode, {
                                       {kBeforeLeavingSummit, [this] { _coins->slideOut(); }},
                                       {kBeforeLeavingSummit + 2.5F,
                                        [this] {
                                            _coins->setVisible(false);
                                            panTo(kCloudsHeight, kPan);
                                        }},
                                       {kBeforeLeavingSummit + 4,
                                        [this] {
                                            showReels(true);
                                            showPanels(true);
                                        }},
                                       {kBeforeLeavingSummit + 4.5F, [this] { moveClouds("cloud_open"); }},
                                       {kBeforeLeavingSummit + 5,
                                        [this] {
                                            // The coins' free spins pay spin by spin: they start no total.
                                            _result.leftBonusSpin = _coins->leftBonusSpin();
                                            BaseSlot::prepareBonusMode();
                                        }},
                                       {kBeforeLeavingSummit + 8,
                                        [this] {
                                            checkAutoSpin();
                                            _audio.playBonusBackgroundMusic();
                                        }},
                                   });
}

void DoredeZave::changedBet(const BetChange& change) {
    BaseSlot::changedBet(change);
    _jackpots.write();
}

Chips DoredeZave::roundWin(const ServerValue& answer) const {
    // A jackpot comes beside the coin's chips, which are none: the two smallest as "get_money", the others as their
    // own.
    if (answer["is_jackpot"].toInt() == 0) return answer["win_money"].toChips();
    return answer["get_jackpot_money"].toChips() + answer["get_money"].toChips();
}

// Free spins among the clouds.

void DoredeZave::startBonusIn() {
    const bool isEntry = !_freeSpins.isBonusMode();
    _isPanning = isEntry;
    BaseSlot::startBonusIn();
    if (rules::strikesClouds(_event)) sendZeusAway();
    playSound("narr");
    if (auto* banner = dynamic_cast<DoredeZaveGetFreeSpinText*>(_cabinet.bonusIn.get()))
        banner->showCount(_awardedSpins);
    if (!isEntry) return;
    // Once the banner has shown, the doors close on the hall, the sky pans up to the clouds, and they part on the
    // reels.
    play(*_cabinet.backgroundNode, {
                                       {3,
                                        [this] {
                                            _audio.stopBackgroundMusic();
                                            moveDoors("door_close");
                                        }},
                                       {4, [this] { BaseSlot::prepareBonusMode(); }},
                                       {4.5,
                                        [this] {
                                            putSuperBonusAside(true);
                                            showReels(false);
                                        }},
                                       {5,
                                        [this] {
                                            playSound("bonusIn");
                                            panTo(kCloudsHeight, kPan);
                                        }},
                                       {6.5, [this] { showReels(true); }},
                                       {7, [this] { moveClouds("cloud_open"); }},
                                       // The first free spin follows a second after.
                                       {10,
                                        [this] {
                                            _isPanning = false;
                                            BaseSlot::bonusInAnimationEnded();
                                        }},
                                   });
}

void DoredeZave::prepareBonusMode() {
    // At the entry the reels take to free spins as the doors have closed on them.
    if (_isPanning) return;
    // Spins won among the clouds join the run unseen: the counter shows them as the next spin starts.
    if (_freeSpins.isBonusMode()) return _freeSpins.addSpins(_result.leftBonusSpin - _freeSpins.spinsLeft());
    BaseSlot::prepareBonusMode();
}

void DoredeZave::bonusInAnimationEnded() {
    // At the entry the first free spin waits for the clouds to part.
    if (!_isPanning) BaseSlot::bonusInAnimationEnded();
}

void DoredeZave::startBonusInWhenEnterGame() {
    // The reels take to free spins, and the counter shows, as the clouds are about to part.
    _isPanning = true;
    BaseSlot::startBonusInWhenEnterGame();
    _isPanning = false;
    _freeSpins.showCounter(_result.leftBonusSpin);
    after(kResumedBonusModeAt, [this] { BaseSlot::prepareBonusMode(); });
    // The doors close on the hall, the sky pans up to the clouds, and they part on the reels.
    play(*_cabinet.backgroundNode, {{0, [this] { moveDoors("door_close"); }},
                                    {1.5, [this] { showReels(false); }},
                                    {2,
                                     [this] {
                                         playSound("bonusIn");
                                         panTo(kCloudsHeight, kPan);
                                     }},
                                    {3.5, [this] { showReels(true); }},
                                    {4, [this] { moveClouds("cloud_open"); }}});
}

void DoredeZave::finishBonusRun(bool) {
    // The run has no total screen: its total has flown to the balance. The clouds close, the sky pans down to the
    // hall, and its doors part.
    _winCounter.hide();
    play(*_cabinet.backgroundNode, {
                                       {0,
                                        [this, isAfterPopups = hasShownBonusOutPopups()] {
                                            _audio.stopBackgroundMusic();
                                            // A treasure of Midas left from the run goes with the run's big win.
                                            if (isAfterPopups && _bigTreasure)
                                                std::exchange(_bigTreasure, nullptr)->removeFromParent();
                                            moveClouds("cloud_close");
                                        }},
                                       {2.5, [this] { showReels(false); }},
                                       {3,
                                        [this] {
                                            playSound("bonusOut");
                                            panTo(0, kPan);
                                        }},
                                       {4.5,
                                        [this] {
                                            showReels(true);
                                            putSuperBonusAside(false);
                                        }},
                                       {5, [this] { moveDoors("door_open"); }},
                                       {7, [this] { BaseSlot::finishBonusRun(false); }},
                                   });
}

void DoredeZave::moveDoors(std::string_view timeline) {
    playSound("gateClose");
    if (_doorNode) _doorNode->playTimeline(timeline);
}

void DoredeZave::moveClouds(std::string_view timeline) {
    playSound("cloud");
    if (_cloudNode) _cloudNode->playTimeline(timeline);
}

void DoredeZave::panTo(float height, Seconds duration) {
    for (Node* panned : {_cabinet.backgroundNode.get(), _reelHideNode.get()}) {
        if (!panned) continue;
        if (duration <= 0) {
            panned->setPosition({0, -height});
        } else {
            panned->run(act::moveTo(duration, {0, -height}));
        }
    }
}

void DoredeZave::showPanels(bool visible) {
    // The summit has the jars' prizes of its own.
    _cabinet.gameUI->setVisible(visible);
    if (_grandJackpotPlaque) _grandJackpotPlaque->setVisible(visible);
    // The counter would stand over a jar there: it goes with the hall, and comes back as the reels take to free spins.
    if (!visible) _cabinet.bonusIndicator->setVisible(false);
}

void DoredeZave::showReels(bool visible) {
    // The lines of the last win go with the reels that they cross.
    for (Node* reels :
         {_cabinet.iconsNode.get(), _cabinet.foregroundNode.get(), static_cast<Node*>(_cabinet.winLines.get())}) {
        if (reels) reels->setVisible(visible);
    }
}

void DoredeZave::resumeFromEntry(const ServerValue& gameInfo) {
    _jackpots.setPool(gameInfo["jackpot_prize_pool"].toChips(_jackpots.pool()));
    _jackpots.write();
    if (gameInfo["is_jackpot_mode"].toInt() == 0) {
        if (gameInfo["is_bonus_mode"].toInt() != 1) {
            // The hall's doors part to show the reels.
            moveDoors("door_open");
            setSuperBonusMode(gameInfo["is_super_bonus_mode"].toInt() != 0);
        }
        return BaseSlot::resumeFromEntry(gameInfo);
    }
    // The pick goes on where it stood, from the jar that the ball lands on, and holds the spin and the bet.
    readPick(gameInfo, "select");
    setSpinning(true);
    resumeBet(gameInfo);
    // The counter shows the free spins that the pick leads to as the doors close.
    _freeSpins.showCounter(gameInfo["left_bonus_spin"].toInt());
    _audio.stopBackgroundMusic();
    startPick(true);
}

Node* DoredeZave::playLayer(std::string_view layout, std::string_view timeline, std::function<void()> ended) const {
    return playLayerOnce(*_titleParentNode, inFolder(layout), timeline, std::move(ended));
}

void DoredeZave::showZeus(std::string_view timeline) {
    if (_zeus) std::exchange(_zeus, nullptr)->removeFromParent();
    Node* zeus = playLayer("eff_zeus_zeus.lytb", timeline, [this] { _zeus = nullptr; });
    _zeus = zeus;
}

void DoredeZave::sendZeusAway() {
    if (!_zeus) return;
    Node* zeus = std::exchange(_zeus, nullptr).get();
    zeus->playTimeline("end", [zeus] { zeus->run(act::removeSelf()); });
}

}  // namespace vorpa
