#include "Classes/Games/DoredeZave/DoredeZave.h"

#include <fmt/format.h>

#include "Classes/Core/ZvAudioEngine.h"
#include "Engine/Actions/Action.h"
#include "Engine/Base/Random.h"
#include "Engine/Layout/Binders.h"
#include "Engine/Layout/Layout.h"
#include "Rules/Machines/DoredeZave.h"

namespace vorpa {
namespace {

constexpr MachineFolder inFolder{"DoredeZave"};

/// How often the jackpots are written again, so that they follow the bet and the pool.
constexpr Seconds kJackpotRefresh = 1;
constexpr std::string_view kJackpotTimer = "refresh_zeus_jackpots";

/// The jars from the grand to the mini, as the summit's layout names them.
constexpr std::array<std::string_view, rules::kZeusJackpotCount> kJarNames{"grand", "huge", "major", "minor", "mini"};

/// The grand jackpot's figure fits the plaque on the left of the reels.
constexpr float kPlaqueScale = 0.5F;
constexpr float kPlaqueWidth = 120;

/// The machine's picture rests here, and shakes around it while an event is staged.
constexpr Vec2 kMachineHome{568, 320};
constexpr float kShakeReach = 15;
constexpr Seconds kShakeStep = 0.025;
constexpr std::uint64_t kShakeSeed = 17;
/// The shade over the hall while an event is staged.
constexpr int kShade = 100;
constexpr Seconds kShadeFade = 0.15;
/// A reel clock that no spin reaches: the reel turns until it is released.
constexpr int kHeld = 1'000'000;

/// How high the sky pans for free spins: the clouds stand this far above the reels' hall.
constexpr float kCloudsHeight = 675;
constexpr Seconds kPan = 1.5;

/// The layer of a cell's strike stands this far from the corner of its cell.
constexpr Vec2 kCellEffectOffset{80, 283};

/// After the reels stop, the window turns to gold for this long before the win shows; Dionysus's sign, this long.
constexpr Seconds kMidasShow = 4.5;
constexpr Seconds kDionysusShow = 1;
constexpr Seconds kGoldWaveStep = 0.15;
constexpr Seconds kBigTreasureAfterWave = 0.5;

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

std::string sound(std::string_view name) {
    return inFolder(fmt::format("sound/sfx_zeus_{}.mp3", name));
}

void playSound(std::string_view name) {
    ZvAudioEngine::getInstance().playEffect(sound(name));
}

const PayoutFont kPayoutFont{"res/BMFont/ziravo_zuvi_bonus_spin.plist", "ziravo_zuvi_bonus_spin_"};
const PayoutFont kFreeSpinFont{"res/BMFont/ziravo_zuvi_free_spin.plist", "ziravo_zuvi_free_spin_"};
/// The count of free spins won pops up under their banner, and goes with it.
constexpr Seconds kCountPops = 0.2;
constexpr Seconds kCountPop = 0.3;
constexpr Seconds kCountStays = 1.8;

/// The symbols' pictures are frames of the machine's sheet; their animations are files of its folder.
std::vector<SymbolArt> doredeZaveSymbols() {
    std::vector<SymbolArt> symbols;
    for (const std::string_view name :
         {"high", "middle1", "middle2", "middle3", "middle4", "low1", "low2", "low3", "low4", "bonus", "progressive"}) {
        symbols.push_back({fmt::format("icon_zeus_{}.png", name), inFolder(fmt::format("icon_zeus_{}.lytb", name))});
    }
    return symbols;
}

void usePayoutFont(BasePayoutMoney* figure) {
    if (figure) figure->setOptions(kPayoutFont.sheet, kPayoutFont.framePrefix, false);
}

}  // namespace

const MachineDescription DoredeZave::kDescription{
    .kind = SlotKind::DoredeZave,
    .name = "DoredeZave",
    .rules = rules::kDoredeZave,
    .layout = inFolder("DoredeZave.lytb"),
    .symbols = doredeZaveSymbols(),
    .reelShape = {.gap = {0, 0}},
    .payoutFont = kPayoutFont,
    .payTable = {inFolder("paytable_zeus.lytb"), {0, 1, 2, 3, 4, 5, 6, 7, 8}},
    .music = {.normal = inFolder("sound/bgm_zeus_normal.mp3"),
              .bonus = inFolder("sound/bgm_zeus_bonus.mp3"),
              .bonusIn = inFolder("sound/sfx_zeus_bonusIn.mp3"),
              .bonusOut = inFolder("sound/sfx_zeus_bonusOut.mp3")},
    .effects = {.expectation = inFolder("sound/bgm_zeus_scatterParticle.mp3"),
                .win = inFolder("sound/sfx_zeus_hit.mp3")},
    .scatterTimeline = "eff_zeus_scatter",
    .freeSpins = {.entry = FreeSpinEntry::Screen},
};

bool DoredeZave::onAssignMemberVariable(Node* target, std::string_view name, Node* node) {
    if (name == "_backgroundAnimationNode") _summit = dynamic_cast<DoredeZaveJackpotSelectScene*>(node);
    MemberBinder member{name, node};
    return member("grandJackpotLabel", _grandJackpotLabel)("darkLayer", _darkLayer)("superBonusDarkLayer",
                                                                                    _superBonusDarkLayer)(
               "superBonusModeActivatedText", _superBonusModeActivatedText)("reelHideNode", _reelHideNode)(
               "doorNode", _doorNode)("cloudNode", _cloudNode)("titleParentNode", _titleParentNode) ||
           BaseSlot::onAssignMemberVariable(target, name, node);
}

void DoredeZave::onNodeLoaded() {
    usePayoutFont(_grandJackpotLabel.get());
    if (_grandJackpotLabel) _grandJackpotLabel->setAnchor({0.5, 0.5});
    BaseSlot::onNodeLoaded();
}

void DoredeZave::prepare() {
    // The shades and the super bonus's sign wait for their shows.
    for (Node* waiting : {_darkLayer.get(), _superBonusDarkLayer.get(), _superBonusModeActivatedText.get()}) {
        if (waiting) waiting->setVisible(false);
    }
    BaseSlot::prepare();
    // The hall's doors part to show the reels.
    if (_doorNode) _doorNode->playTimeline("door_open");
    showGrandJackpot();
    every(kJackpotTimer, kJackpotRefresh, [this] { showGrandJackpot(); });
}

void DoredeZave::startSpin() {
    // The gold of the last Midas event goes with the new spin.
    if (_bigTreasure) std::exchange(_bigTreasure, nullptr)->removeFromParent();
    BaseSlot::startSpin();
}

void DoredeZave::receivedGameResult() {
    BaseSlot::receivedGameResult();
    // A kind that is missing or that the machine does not know is no event.
    _event = rules::zeusEventOf(response()["eventkind"].toInt());
    _awardedSpins = response()["getBonusSpin"].toInt();
    // An answer that leaves the pool out keeps the one known.
    _pool = response()["jackpot_prize_pool"].toChips(_pool);
    showGrandJackpot();
    if (_event != rules::ZeusEvent::None) stageEvent();
}

// The event show.

void DoredeZave::stageEvent() {
    _cabinet.gameUI->enableRightSpinStopBtn(false);
    _audio.stopBackgroundMusic();
    playSound("signPhase1");
    if (static_cast<int>(_event) > static_cast<int>(rules::ZeusEvent::FirstDionysus)) {
        playSound("signPhase1_thunderRumble");
    }
    holdReels(true);
    shakeMachine();
    if (_darkLayer) {
        _darkLayer->setVisible(true);
        _darkLayer->run(act::fadeTo(kShadeFade, kShade));
    }
    ZvAudioEngine::getInstance().playEffect(sound("reelElectrify"), 1, true);
    _reelEffect = playLayer("eff_zeus_reel.lytb", styleOf(_event).reelEffect);

    TimedScript script = stagedSteps();
    script.push_back({styleOf(_event).hold, [this] { releaseReels(); }});
    std::ranges::stable_sort(script, {}, &TimedStep::at);
    play(*this, script);
}

TimedScript DoredeZave::stagedSteps() const {
    using rules::ZeusEvent;
    const auto beep = [] { playSound("signPhase2"); };
    const auto title = [this](std::string_view tone) {
        return [this, tone] {
            playSound("signPhase2_title_machine");
            playLayer("eff_zeus_title.lytb", fmt::format("eff_{}", tone));
        };
    };
    const auto god = [this](std::string_view timeline) {
        return [this, timeline] { playLayer("eff_zeus_zeus.lytb", timeline); };
    };
    const auto thunder = [this](std::string_view tone) {
        return [this, tone] {
            playSound("signPhase3");
            playLayer("eff_zeus_thunder.lytb", fmt::format("eff_{}", tone));
        };
    };
    const auto voice = [](std::string_view name) {
        return [name] {
            playSound(name);
            playSound("sign_BG");
        };
    };

    if (rules::strikesClouds(_event)) {
        return {{4, beep}, {5, title("rainbow")}, {9, voice("narr")}, {12, god("once")}, {13, thunder("blue")}};
    }
    if (rules::isStorm(_event)) {
        return {{4, beep}, {5, title("blue")}, {9, voice("signPhase3_ThunderOnly")}, {12, thunder("blue")}};
    }
    if (rules::isMidas(_event)) return {{4, beep}, {5, title("gold")}, {5, [] { playSound("sign_BG"); }}};
    if (_event == ZeusEvent::Jars) {
        return {{4, beep}, {5, title("rainbow")}, {9, voice("narr")}, {12, god("once_red")}, {13, thunder("red")}};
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
    if (_darkLayer) _darkLayer->run(act::fadeTo(kShadeFade, 0));
    Node& machine = *_cabinet.gameBasePositionNode;
    machine.stopAllActions();
    machine.run(act::moveTo(2 * kShakeStep, kMachineHome));
    _cabinet.gameUI->enableRightSpinStopBtn(true);
}

void DoredeZave::updateScatterInfoWhileSpinningWithCol(int column) {
    BaseSlot::updateScatterInfoWhileSpinningWithCol(column);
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
    if (rules::isMidas(_event) || rules::isDionysus(_event)) endReelEffect("eff_gold_end");
    if (rules::isMidas(_event)) {
        showMidasWindow();
        return after(kMidasShow, [this] { continueCheckGameResult(); });
    }
    if (rules::isDionysus(_event)) return after(kDionysusShow, [this] { continueCheckGameResult(); });
    continueCheckGameResult();
}

void DoredeZave::showMidasWindow() {
    // A wave of gold from the top left corner to the bottom right, one diagonal at a time, and the treasure that the
    // window has become grows over it.
    const rules::Symbol treasure = rules::midasTreasure(_event);
    playSound("midas_turnTile");
    for (int row = 0; row < _reels->rows(); ++row) {
        for (int column = 0; column < _reels->columns(); ++column) {
            BaseIcon& icon = _reels->at({row, column});
            const Seconds turn = kGoldWaveStep * static_cast<float>(row + column);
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
        _bigTreasure->setPosition(kMachineHome);
        _titleParentNode ? _titleParentNode->addChild(_bigTreasure.get()) : addChild(_bigTreasure.get());
        _bigTreasure->playTimeline("trans_big");
    });
}

void DoredeZave::endReelEffect(std::string_view timeline) {
    ZvAudioEngine::getInstance().stopEffect(sound("reelElectrify"));
    // Its end removes the layer.
    if (_reelEffect) std::exchange(_reelEffect, nullptr)->playTimeline(timeline);
}

void DoredeZave::announceBonus() {
    endReelEffect("eff_blue_end");
    if (!rules::strikesClouds(_event)) return BaseSlot::announceBonus();
    strikeClouds();
}

void DoredeZave::strikeClouds() {
    // Bolts strike clouds into the window row by row from the bottom: all three rows, or the middle one alone.
    const int rows = _reels->rows();
    const bool isWhole = _event == rules::ZeusEvent::StormOfThirty;
    TimedScript script;
    Seconds landed = 0;
    for (int fromBottom = isWhole ? 0 : 1; fromBottom <= (isWhole ? rows - 1 : 1); ++fromBottom) {
        const int row = rows - 1 - fromBottom;
        const Seconds at = kCloudRowStep * static_cast<float>(fromBottom);
        script.push_back({at, [this, row] {
                              playSound("sign_symbolDown");
                              for (int column = 0; column < _reels->columns(); ++column) {
                                  Node* strike = playLayer("eff_zeus_bonus.lytb", "eff_bonus");
                                  const Vec2 corner = _cabinet.iconsNode->toWorld(_reels->homeOf({row, column}));
                                  if (strike)
                                      strike->setPosition(strike->parent()->toLocal(corner) + kCellEffectOffset);
                              }
                          }});
        script.push_back({at + kCloudLands, [this, row] {
                              for (int column = 0; column < _reels->columns(); ++column) {
                                  _reels->at({row, column}).changeIcon(rules::kDoredeZaveBonus);
                              }
                          }});
        landed = at + kStrikeEnds;
    }
    script.push_back({landed, [this] { BaseSlot::announceBonus(); }});
    std::ranges::stable_sort(script, {}, &TimedStep::at);
    play(*this, script);
}

// Free spins among the clouds.

void DoredeZave::startBonusIn() {
    const bool isEntry = !_freeSpins.isBonusMode();
    _isPanning = isEntry;
    BaseSlot::startBonusIn();
    if (auto* banner = dynamic_cast<DoredeZaveGetFreeSpinText*>(_cabinet.bonusIn.get()))
        banner->showCount(_awardedSpins);
    if (!isEntry) return;
    // Once the banner has shown, the doors close on the hall, the sky pans up to the clouds, and they part on the
    // reels.
    play(*_cabinet.backgroundNode, {
                                       {2.6,
                                        [this] {
                                            _audio.stopBackgroundMusic();
                                            playSound("gateClose");
                                            if (_doorNode) _doorNode->playTimeline("door_close");
                                        }},
                                       {3.9, [this] { showReels(false); }},
                                       {4, [this] { panTo(kCloudsHeight, kPan); }},
                                       {5.5, [this] { showReels(true); }},
                                       {5.8,
                                        [this] {
                                            playSound("cloud");
                                            if (_cloudNode) _cloudNode->playTimeline("cloud_open");
                                        }},
                                       {8,
                                        [this] {
                                            _isPanning = false;
                                            BaseSlot::bonusInAnimationEnded();
                                        }},
                                   });
}

void DoredeZave::bonusInAnimationEnded() {
    // At the entry the first free spin waits for the clouds to part.
    if (!_isPanning) BaseSlot::bonusInAnimationEnded();
}

void DoredeZave::startBonusInWhenEnterGame() {
    BaseSlot::startBonusInWhenEnterGame();
    panTo(kCloudsHeight, 0);
    if (_cloudNode) _cloudNode->playTimeline("cloud_open");
}

void DoredeZave::finishBonusRun(bool) {
    // The run has no total screen: its total has flown to the balance. The clouds close, the sky pans down to the
    // hall, and its doors part.
    _winCounter.hide();
    play(*_cabinet.backgroundNode, {
                                       {0,
                                        [this] {
                                            _audio.playBonusOutMusic();
                                            playSound("cloud");
                                            if (_cloudNode) _cloudNode->playTimeline("cloud_close");
                                        }},
                                       {2.5, [this] { showReels(false); }},
                                       {3, [this] { panTo(0, kPan); }},
                                       {4.5, [this] { showReels(true); }},
                                       {5,
                                        [this] {
                                            playSound("gateClose");
                                            if (_doorNode) _doorNode->playTimeline("door_open");
                                        }},
                                       {7, [this] { BaseSlot::finishBonusRun(false); }},
                                   });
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

void DoredeZave::showReels(bool visible) {
    _cabinet.iconsNode->setVisible(visible);
    _cabinet.foregroundNode->setVisible(visible);
}

void DoredeZave::resumeFromEntry(const ServerValue& gameInfo) {
    _pool = gameInfo["jackpot_prize_pool"].toChips(_pool);
    showGrandJackpot();
    BaseSlot::resumeFromEntry(gameInfo);
}

Node* DoredeZave::playLayer(std::string_view layout, std::string_view timeline) const {
    const Ref<Node> layer = readLayout(inFolder(layout));
    if (!layer) return nullptr;
    Node* shown = layer.get();
    _titleParentNode->addChild(shown);
    shown->playTimeline(timeline, [shown] { shown->run(act::removeSelf()); });
    return shown;
}

void DoredeZave::showGrandJackpot() {
    if (_grandJackpotLabel) {
        const Chips grand = rules::zeusJackpotPrize(rules::ZeusJackpot::Grand, _pool, totalBet());
        _grandJackpotLabel->setNumber(grand);
        const float width = _grandJackpotLabel->contentSize().width;
        _grandJackpotLabel->setScale(width * kPlaqueScale > kPlaqueWidth ? kPlaqueWidth / width : kPlaqueScale);
    }
    if (_summit) _summit->showPrizes(_pool, totalBet());
}

bool DoredeZaveGetFreeSpinText::onAssignMemberVariable(Node*, std::string_view name, Node* node) {
    return MemberBinder{name, node}("freeSpinLabel", _freeSpinLabel);
}

void DoredeZaveGetFreeSpinText::showCount(int spins) {
    if (!_freeSpinLabel) return;
    _freeSpinLabel->setOptions(kFreeSpinFont.sheet, kFreeSpinFont.framePrefix, false);
    _freeSpinLabel->setNumber(spins);
    _freeSpinLabel->stopAllActions();
    _freeSpinLabel->setScale(0);
    _freeSpinLabel->run(act::sequence(
        {act::delay(kCountPops), act::scaleTo(kCountPop, 1), act::delay(kCountStays), act::scaleTo(kCountPop, 0)}));
}

bool DoredeZaveJackpotSelectScene::onAssignMemberVariable(Node*, std::string_view name, Node* node) {
    MemberBinder member{name, node};
    for (std::size_t jar = 0; jar < kJarNames.size(); ++jar) {
        const std::string_view jarName = kJarNames[jar];
        member(fmt::format("{}Jackpot", jarName), _jars[jar].jar)(
            fmt::format("{}JackpotStand", jarName), _jars[jar].stand)(fmt::format("{}MoneyLabel", jarName),
                                                                      _jars[jar].prize);
    }
    return member("jackpotSceneNode", _sceneTitle)("darkLayer", _darkLayer)("electricBall", _electricBall)(
        "electricAura", _electricAura);
}

void DoredeZaveJackpotSelectScene::onNodeLoaded() {
    // The shade and the ball belong to the pick.
    for (Node* waiting : {_darkLayer.get(), _electricBall.get(), _electricAura.get()}) {
        if (waiting) waiting->setVisible(false);
    }
    for (const Jar& jar : _jars) {
        usePayoutFont(jar.prize.get());
    }
}

void DoredeZaveJackpotSelectScene::showPrizes(Chips pool, Chips totalBet) {
    for (std::size_t jar = 0; jar < _jars.size(); ++jar) {
        if (!_jars[jar].prize) continue;
        _jars[jar].prize->setNumber(rules::kDoredeZaveJackpots.label(static_cast<int>(jar), totalBet, pool));
    }
}

}  // namespace vorpa
