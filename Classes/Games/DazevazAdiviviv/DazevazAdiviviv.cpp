#include "Classes/Games/DazevazAdiviviv/DazevazAdiviviv.h"

#include <algorithm>
#include <ranges>

#include <fmt/format.h>

#include "Classes/Core/GameInfo.h"
#include "Classes/Core/ZvAudioEngine.h"
#include "Classes/Games/BuiltCabinet.h"
#include "Classes/Games/DazevazAdiviviv/DazevazAdivivivBonusIndicator.h"
#include "Classes/Games/DazevazAdiviviv/DazevazAdivivivIcon.h"
#include "Classes/Games/DazevazAdiviviv/DazevazAdivivivPanel.h"
#include "Classes/Games/DazevazAdiviviv/DovedezBiteEffect.h"
#include "Classes/Games/DazevazAdiviviv/DovedezLineDrawer.h"
#include "Engine/Director.h"
#include "Engine/Nodes/Sprite.h"
#include "Rules/Machines/DazevazAdiviviv.h"

namespace vorpa {
namespace {

using namespace rules;

constexpr MachineFolder inFolder{"DazevazAdiviviv"};

const char* const kSheets[]{
    "vamp_symbols.plist", "UiVamNormal.plist",     "WheelVamPanel.plist",          "UiVamBonus.plist",
    "UiVamWheel.plist",   "EffVamWheelWin.plist",  "vamp_symbols_animation.plist", "JackpotVamEffects.plist",
    "EffVamBonus.plist",  "vamp_bat_effect.plist", "SignVam30spins.plist"};

const std::string kWheelMusic = inFolder("sound/VC_bgm_bonus_wheel.mp3");
const std::string kDoorSound = inFolder("sound/VC_effect_stone_door.mp3");
const std::string kDoorCloseSound = inFolder("sound/VC_effect_stone_door_close.mp3");
const std::string kFont = inFolder("font/vamp_payoutfont.fnt");

// The screens on the base node.
constexpr int kNormalScreen = 0;
constexpr int kBonusScreen = DazevazAdiviviv::kBonusScreen;
constexpr int kWheelScreen = DazevazAdiviviv::kWheelScreen;
constexpr Vec2 kNormalWindow{168, 80};
constexpr Vec2 kBonusWindow{168, 80};
constexpr Size kWindowSize{800, 480};
constexpr Vec2 kLastReel{888, 320};
constexpr Vec2 kGrandLabelAt{598, 561};
constexpr float kGrandLabelScale = 0.4F;
/// The counter of free spins, between the frame and the screen's edge: lower, it would lie under the stop button that
/// free spins keep.
constexpr Vec2 kIndicatorAt{1138, 472};
constexpr float kIndicatorScale = 0.85F;

// What the wire calls the rounds.
constexpr int kWheelRound = 1;
constexpr int kFreeSpinRound = 2;
constexpr int kGrand = 3;
/// What the grand wheel shows when it opens, so that no cell of the tier below stays in view.
constexpr std::array<int, TieredWheel::kPanels> kGrandCodes{0, 0, 2, 1, 0};
constexpr std::array<int, TieredWheel::kPanels> kFirstCodes{0, 9, 8, 6, 0};

// The show of the round, in seconds. The scrolls between the screens take a second for each 180 points or so.
constexpr Seconds kBeforeWheelScroll = 1.5;
constexpr Seconds kWheelScroll = 7;
constexpr Seconds kWheelOpens = 9.5;
constexpr Seconds kDoorsOpen = 4;
constexpr Seconds kWinEffectDelay = 0.5;
constexpr Seconds kResultDelay = 0.8;
constexpr Seconds kBeforeClosing = 2;
constexpr Seconds kBeforeReopening = 3;
constexpr Seconds kDoorCloseSoundDelay = 0.7;
/// After coins or a jackpot: the doors close, the free spins' frame comes back, and the scene goes down to the reels.
constexpr Seconds kLastDoorsClose = 1;
constexpr Seconds kFrameBack = 2;
constexpr Seconds kBeforeDescent = 6;
constexpr Seconds kDownFromTheWheel = 7;
constexpr Seconds kDownFromFreeSpins = 3;
constexpr Seconds kCurtainsClose = 4;
constexpr Seconds kCurtainsLoop = 4;
constexpr Seconds kAfterDescent = 9;
/// What the round waits for after the descent, with coins won or without.
constexpr Seconds kPauseAfterWin = 4;
constexpr Seconds kPauseAfterNothing = 0.5;
constexpr Seconds kPauseAfterLosingFreeSpin = 1;
/// From the wheel's free spins to the first of them: the doors close, the frame comes back, the scene goes down and
/// the curtains open; the first spin waits as long again as after a free spin.
constexpr Seconds kFreeSpinFrameBack = 3;
DazevazAdiviviv::FreeSpinPassage fromTheWheel(bool hasWon) {
    return {.scrollAt = 4,
            .scrollTime = 4,
            .curtainsAt = 10,
            .firstSpinAt = 12 + (hasWon ? kPauseAfterWin : kPauseAfterLosingFreeSpin)};
}
/// Taken up at the entry, the scene goes up from the normal reels.
constexpr Seconds kBeforeResumedScroll = 1;
constexpr DazevazAdiviviv::FreeSpinPassage kResumedFreeSpins{
    .scrollAt = kBeforeResumedScroll, .scrollTime = 3, .curtainsAt = 4, .firstSpinAt = 6};
/// How far the wheel's jackpot show is from its own start.
constexpr TieredWheelSlot::JackpotShow kJackpotShow{.landedAt = 12.5, .endsAt = 13};

// The wheel's motion, in the reels' step units.
constexpr float kPanelSpacing = 130;
constexpr float kWheelVelocity = -kPanelSpacing / 3 / 250;
constexpr float kWheelSpeed = 10;
constexpr float kHurriedWheelSpeed = 50;
constexpr int kLeastWheelTime = 2500;
constexpr int kLeastFastWheelTime = 1000;

/// How long the sign holds the reels, and how long its glow may last before the wheel's entry ends it.
constexpr Seconds kSignTime = 3.5;

constexpr int kBites = 20;
/// From a reel's landing to the bite of its bonus wilds, and how much longer the next reel turns for it.
constexpr Seconds kBiteDelay = 0.5;
constexpr int kBiteWait = 1000;
/// The bonus reels' result comes this much later than the normal reels', after the bites of the last reel; later
/// still in the fast paces, whose bites all come after the last reel.
constexpr Seconds kAfterBites = 1;
constexpr Seconds kAfterFastBites = 1.7;
constexpr Seconds kBiteSoundDelay = 0.5;
const std::string kBiteSound = inFolder("sound/VC_effect_bite.mp3");
constexpr std::string_view kBitesAfterStop = "fastModeChangeBonusWild";
constexpr int kTallZOrder = 2;

/// The pictures of a whole reel of the count and of the countess, on the normal and the bonus reels, with the symbols
/// that stand in it from the top.
struct TallSymbol {
    const char* picture;
    const char* bonusPicture;
    std::array<Symbol, 3> fromTheTop;
};
constexpr TallSymbol kTallSymbols[]{{"vamp_symbol_wild.png", "vamp_symbol_wild_b.png", {11, 12, 13}},
                                    {"vamp_symbol_High.png", "vamp_symbol_High_b.png", {8, 9, 10}}};

/// A tall picture for each reel of `reels`, hidden, over the symbols of `parent`.
std::vector<Ref<Sprite>> tallPicturesOver(const Reels& reels, Node& parent, std::string_view name) {
    std::vector<Ref<Sprite>> pictures;
    for (int column = 0; column < reels.columns(); ++column) {
        const Ref<Sprite> tall = create<Sprite>();
        tall->setAnchor(kAnchorCorner);
        tall->setPosition(reels.homeOf({0, column}));
        tall->setVisible(false);
        tall->setName(std::string(name));
        pictures.push_back(parent.addChild(tall, kTallZOrder));
    }
    return pictures;
}

/// What an icon of a reel shows before the first spin, by its place from the lowest, hidden one up: the count whole in
/// view on the first reel and the countess on the last, each among plain symbols as on a strip.
Symbol openingSymbol(int column, int icon) {
    constexpr std::array<Symbol, 5> kPlain{4, 7, 3, 6, 5};
    constexpr int kTallHeight = 3;
    const bool isInView = icon >= 1 && icon <= kTallHeight;
    if (isInView && column == 0) return kTallSymbols[0].fromTheTop[kTallHeight - icon];
    if (isInView && column == std::ssize(kPlain) - 1) return kTallSymbols[1].fromTheTop[kTallHeight - icon];
    return kPlain.at(column);
}

void showOpening(Reels& reels) {
    for (int column = 0; column < reels.columns(); ++column) {
        const std::vector<Ref<BaseIcon>>& icons = reels[column].icons;
        for (int icon = 0; icon < std::ssize(icons); ++icon) {
            icons[icon]->changeIcon(openingSymbol(column, icon));
        }
    }
}

SymbolArt art(std::string picture, std::string layout, Size size = {160, 160}) {
    return {.picture = std::move(picture), .layout = inFolder(layout), .size = size};
}

/// By symbol: the plain ones, the three parts of the countess and of the count, the bonus wild, the moon and the two
/// tall pictures; `bonus` gives those of the bonus reels, half as tall.
std::vector<SymbolArt> symbolsOf(bool bonus) {
    const std::string tail = bonus ? "_b" : "";
    const Size size = bonus ? Size{160, 80} : Size{160, 160};
    std::vector<SymbolArt> symbols;
    const char* const plain[][2]{{"Low4", "low4"},    {"Low3", "low3"},    {"Low2", "low2"},    {"Low1", "low1"},
                                 {"Middle4", "mid4"}, {"Middle3", "mid3"}, {"Middle2", "mid2"}, {"Middle1", "mid1"}};
    for (const auto& [picture, layout] : plain) {
        symbols.push_back(art(fmt::format("vamp_symbol_{}{}.png", picture, tail),
                              fmt::format("vamp_symbol_{}{}.lytb", layout, tail), size));
    }
    for (const char* kind : {"High", "wild"}) {
        for (int part = 1; part <= 3; ++part) {
            symbols.push_back(art(fmt::format("vamp_symbol_{}{}{}.png", kind, tail, part),
                                  fmt::format("vamp_symbol_{}{}.lytb", kind[0] == 'H' ? "high" : "wild", tail), size));
        }
    }
    symbols.push_back(art("vamp_symbol_bonusWild.png", "vamp_symbol_bonuswild.lytb", {160, 80}));
    symbols.push_back(
        art(fmt::format("vamp_symbol_scatter{}.png", tail), fmt::format("vamp_symbol_scatter{}.lytb", tail), size));
    symbols.push_back(art(fmt::format("vamp_symbol_High{}.png", tail), "", size));
    symbols.push_back(art(fmt::format("vamp_symbol_wild{}.png", tail), "", size));
    return symbols;
}

MachineMusic music() {
    return {.normal = inFolder("sound/VC_bgm_normal.mp3"),
            .bonus = inFolder("sound/VC_bgm_bonus.mp3"),
            .bonusIn = inFolder("sound/VC_bgm_bonus_in.mp3"),
            .bonusOut = inFolder("sound/VC_bgm_bonus_out.mp3")};
}

bool isLevel(int level) {
    return level >= 1 && level <= DazevazAdiviviv::kLevels;
}

/// The rules of a level's free spins, built once; below the first, the bonus reels play the normal reels' 40 lines.
const MachineRules& levelRules(int level) {
    static const std::array<MachineRules, DazevazAdiviviv::kLevels + 1> rules{
        dazevazAdivivivFreeSpins(0), dazevazAdivivivFreeSpins(1), dazevazAdivivivFreeSpins(2),
        dazevazAdivivivFreeSpins(3)};
    return rules.at(std::clamp(level, 0, DazevazAdiviviv::kLevels));
}

}  // namespace

const MachineDescription DazevazAdiviviv::kDescription{
    .kind = SlotKind::DazevazAdiviviv,
    .name = "DazevazAdiviviv",
    .rules = kDazevazAdiviviv,
    .symbols = symbolsOf(false),
    .reelShape = {.gap = {0, 0}, .firstSymbols = {}, .clipsAnimations = false},
    .payoutFont = {inFolder("vamp_payout.plist"), "vamp_payout_"},
    .payTable = {inFolder("paytable_vamp.lytb"), {12, 9, 7, 6, 5, 4, 3, 2, 1, 0}},
    .music = music(),
    // Every moon that lands sounds alike, and its wins make no sound of their own: the win sound is loaded with the
    // rest, but never played.
    .effects = {.scatter = inFolder("sound/VC_effect_scatter_stop.mp3"),
                .win = "res/DeverOrirozi/sound/eff_win.mp3",
                .soundsWins = false,
                .others = {kWheelMusic, kDoorSound, kDoorCloseSound, kBiteSound}},
    .scatterTimeline = "loop",
    .freeSpins = {.entry = FreeSpinEntry::Screen,
                  .hidesLinesAtEntry = true,
                  .showsTotalOfZero = true,
                  .announcesWithWinTimeline = true,
                  .modeChangeAt = 2,
                  .playsOnAfterEndScreen = 5},
    // The lines shown in turn light a chain of winners along each, the countess's parts standing for one another; a
    // winner on the last reel gives the line its pictures back.
    .result = {.countUp = 0.3,
               .linePeriod = 1.5,
               .lineChain = {.isOn = true,
                             .mixes = {{kDazevazAdivivivHigh1, kDazevazAdivivivHigh1 + 1, kDazevazAdivivivHigh1 + 2}},
                             .restoresAtLastReel = true,
                             .isLitOpaqueWhenSuperFast = true}},
    .extraAmounts = {{.name = "jackpot_money", .isPartOfWin = true}, {.name = "bonus_money", .isPartOfWin = true}},
    .showsLineBet = true,
    // The top bar has drawn the balance as the machine registered with it.
    .redrawsBalanceOnEntry = false,
    .testSpins = {.items = {"Normal Spin Hit", "BonusEnter", "FreeSpin Bonus", "Mini Jackpot", "Minor Jackpot",
                            "Major Jackpot", "grand Jackpot", "Sign Start"},
                  .opensWhileSpinning = false},
};

const MachineDescription& DazevazAdivivivIcon::description() {
    return DazevazAdiviviv::kDescription;
}

const MachineDescription DazevazAdivivivBonusIcon::kBonusReels{
    .kind = SlotKind::DazevazAdiviviv,
    .name = "DazevazAdiviviv",
    .rules = kDazevazAdivivivTopFreeSpins,
    .symbols = symbolsOf(true),
    .reelShape = {.iconSize = {160, 80}, .gap = {0, 0}, .clipsAnimations = false},
};

DazevazAdiviviv::DazevazAdiviviv() : TieredWheelSlot(kDescription, kJackpotShow, std::nullopt) {}

Ref<Scene> DazevazAdiviviv::createScene(const MachineDescription&) {
    return builtScene(create<DazevazAdiviviv>());
}

// The cabinet.

void DazevazAdiviviv::buildCabinet() {
    BuiltCabinet built{*this, _cabinet, 3, inFolder, kSheets};
    buildNormalScreen(built);
    buildBonusScreen(built);
    buildWheelScreen(built);

    built.read<BaseBonusIndicator>(inFolder("vamp_bonus_spin.lytb"), *this, kIndicatorAt, 1, "_bonusIndicator")
        ->setScale(kIndicatorScale);
    built.addPanels(1);
    built.read<BaseAnimationNode>(inFolder("vamp_bonus_in.lytb"), *this, {}, 2, "_bonusIn");
    built.read<BaseBonusOut>(inFolder("vamp_bonus_out.lytb"), *this, {}, 2, "_bonusOut");
    _signBats = built.read<BaseAnimationNode>(inFolder("sign_vamp_bat.lytb"), *this, {}, 2);
    _signSpins = built.read<BaseAnimationNode>(inFolder("vamp_sign_30spins.lytb"), *this, {}, 2);
    _jackpotEffect = built.read<BaseAnimationNode>(inFolder("vamp_bonus_jackpot.lytb"), *this, {}, 2);
    _jackpotWinLabel = built.place(BaseBMLabel::createWithOptions("0", kFont, false), *_jackpotEffect, {568, 160}, 1);
    _jackpotWinLabel->setAnchor(kAnchorCenter);
    _jackpotWinLabel->setVisible(false);
    _jackpotEffect->setName("jackpotEffect");
    _jackpotWinLabel->setName("jackpotWinLabel");
    for (Node* show : {_jackpotEffect.get(), _signBats.get(), _signSpins.get()}) {
        show->setVisible(false);
    }
    _signSpins->setName("signSpins");
}

void DazevazAdiviviv::buildNormalScreen(BuiltCabinet& built) {
    Node& screen = built.screen(kNormalScreen);
    built.place(create<Sprite>("normal_vam_back.png"), screen, kScreenCenter)->setScale(2);
    const Ref<Node> reels = create<Node>();
    reels->setContentSize(kWindowSize);
    built.place(reels, screen, kNormalWindow, 1, "_iconsNode");
    _normalUi = built.read<BaseAnimationNode>(inFolder("vamp_ui_normal.lytb"), screen, {}, 2);
    built.read<DovedezLineDrawer>(inFolder("vamp_payline_normal.lytb"), screen, kNormalWindow + kWindowSize.center(), 3,
                                  "_winLines");
    built.read<BaseAnimationNode>(inFolder("vamp_eff_scatter.lytb"), screen, kLastReel, 3, "_scatterEffect1");
    _grandLabel = built.place(BaseBMLabel::createWithOptions(kGrandLabelStart, kFont, false), screen, kGrandLabelAt, 3);
    _grandLabel->setAnchor(kAnchorCenter);
    _grandLabel->setScale(kGrandLabelScale);
}

void DazevazAdiviviv::buildBonusScreen(BuiltCabinet& built) {
    Node& screen = built.screen(kBonusScreen);
    built.place(create<Sprite>("bonus_vam_back0.png"), screen, kScreenCenter)->setScale(2);
    _bonusIconsNode = built.place(create<Node>(), screen, kBonusWindow, 1);
    _bonusIconsNode->setContentSize(kWindowSize);
    _bonusUi = built.read<BaseAnimationNode>(inFolder("vamp_ui_bonus.lytb"), screen, {}, 2);
    _bonusUi->setName("curtains");
    _bonusLines = built.read<DovedezLineDrawer>(inFolder("vamp_payline_bonus.lytb"), screen,
                                                kBonusWindow + kWindowSize.center(), 3);
}

void DazevazAdiviviv::buildWheelScreen(BuiltCabinet& built) {
    Node& screen = built.screen(kWheelScreen);
    _wheelPanelNode = built.place(create<Node>(), screen, kScreenCenter, 1);
    _wheelPanelNode->setContentSize({500, 640});
    _wheelPanelNode->setAnchor(kAnchorCenter);
    _wheel.emplace(*_wheelPanelNode,
                   TieredWheel::Layout{.cellCount = kDazevazAdivivivWheelCells,
                                       .codes = kFirstCodes,
                                       .lowest = {250, 60},
                                       .spacing = kPanelSpacing},
                   [](int code) -> Ref<WheelPanel> { return create<DazevazAdivivivPanel>(code); });
    _wheel->onRested = [this] { wheelRested(); };
    _wheelUi = built.read<BaseAnimationNode>(inFolder("vamp_ui_wheel.lytb"), screen, {}, 2);
    _wheelUi->setName("wheelDoors");
    _wheelWinEffect = built.read<BaseAnimationNode>(inFolder("vamp_eff_wheel_win.lytb"), screen, kScreenCenter, 3);
    _wheelWinEffect->setName("wheelWinEffect");
}

void DazevazAdiviviv::prepare() {
    BaseSlot::prepare();
    _otherReels = std::make_unique<Reels>(DazevazAdivivivBonusIcon::kBonusReels, kDazevazAdivivivTopFreeSpins,
                                          DazevazAdivivivBonusIcon::kBonusReels.reelShape);
    _otherReels->build(*_bonusIconsNode, [](Symbol symbol) { return create<DazevazAdivivivBonusIcon>(symbol); });
    _otherReels->strips().loadBuiltIn();
    showOpening(*_reels);
    showOpening(*_otherReels);
    for (int bite = 0; bite < kBites; ++bite) {
        _bites.push_back(_bonusIconsNode->addChild(create<DovedezBiteEffect>(), kTallZOrder));
    }
    _tallSymbols = tallPicturesOver(*_reels, *_cabinet.iconsNode, "tallSymbol");
    _bonusTallSymbols = tallPicturesOver(*_otherReels, *_bonusIconsNode, "bonusTallSymbol");
    for (Node* effect : {_normalUi.get(), _bonusUi.get(), _wheelUi.get()}) {
        if (effect) effect->setVisible(true);
    }
    _bonusLines->setVisible(false);
    if (_bonusUi) _bonusUi->runAnimationsSequenceNamed("loop");
    showRestingWheel();
    updateGrandLabel();
    followShownLines();
}

void DazevazAdiviviv::followShownLines() {
    _lines->onLineShown = [this](std::span<const Cell> lit) { showTallSymbolsOf(lit); };
}

Ref<BaseIcon> DazevazAdiviviv::makeIcon(rules::Symbol symbol) {
    return create<DazevazAdivivivIcon>(symbol);
}

void DazevazAdiviviv::makeReelIndex() {
    if (!_onBonusReels) return BaseSlot::makeReelIndex();
    _reels->strips().loadBuiltIn();
    _reels->strips().select(0);  // the bonus reels have the free spins' strips alone
}

void DazevazAdiviviv::onEnter() {
    TieredWheelSlot::onEnter();
    _wheel->loadCells(GameInfo::getJSON("lastGameInfo")["bonus_wheel"]);
}

// A spin.

RequestParams DazevazAdiviviv::spinRequest() const {
    RequestParams params = BaseSlot::spinRequest();
    params.erase("is_bonus_mode");
    params.erase("is_respin");
    params["bonus_mode_kind"] = _freeSpins.isBonusMode() ? kFreeSpinRound : 0;
    return params;
}

void DazevazAdiviviv::receivedGameResult() {
    TieredWheelSlot::receivedGameResult();
    _level = response()["freespin_level"].toInt(_level);
    // The sign plays once, and its glow stays until the wheel's entry.
    if (response()["sign_bonus_enter"].toInt() != 0 && !_freeSpins.isBonusMode() && !_isSignOn) playSign();
}

void DazevazAdiviviv::playSign() {
    _isSignOn = true;
    holdReels(true);
    _normalUi->runAnimationsSequenceNamed("eff_start");
    for (BaseAnimationNode* show : {_signBats.get(), _signSpins.get()}) {
        show->setVisible(true);
        show->runAnimationsSequenceNamed("once");
    }
    after(kSignTime, [this] {
        _signBats->setVisible(false);
        _signSpins->setVisible(false);
        holdReels(false);
    });
}

void DazevazAdiviviv::endSign() {
    if (std::exchange(_isSignOn, false)) _normalUi->runAnimationsSequenceNamed("eff_end");
}

void DazevazAdiviviv::startSpin() {
    for (Sprite* tall : _tallSymbols) {
        tall->setVisible(false);
    }
    for (Sprite* tall : _bonusTallSymbols) {
        tall->setVisible(false);
    }
    BaseSlot::startSpin();
}

void DazevazAdiviviv::checkGameResult() {
    _reels->sortIconNode();
    if (!_onBonusReels) {
        updateGrandLabel();
        return continueCheckGameResult();
    }
    after(_speed == SpinSpeed::Normal ? kAfterBites : kAfterFastBites, [this] { continueCheckGameResult(); });
}

/// A part of the count or the countess that wins lays the whole figure over its reel, from where that part stands;
/// while the winning lines are shown in turn, only the figures of the line in view. The normal reels show them only
/// outside a round, the bonus reels always.
void DazevazAdiviviv::showWinningSymbols() {
    TieredWheelSlot::showWinningSymbols();
    if (!_onBonusReels && _freeSpins.inBonusRun()) return;
    std::vector<Cell> hits;
    for (int column = 0; column < _reels->columns(); ++column) {
        for (int row = 0; row < _reels->rows(); ++row) {
            if (_reels->at({row, column}).isHit) hits.push_back({row, column});
        }
    }
    showTallSymbolsOf(hits);
}

void DazevazAdiviviv::showTallSymbolsOf(std::span<const Cell> cells) {
    for (Sprite* tall : tallSymbolsInPlay()) {
        tall->setVisible(false);
    }
    const float cellHeight = _reels->homeOf({1, 0}).y - _reels->homeOf({0, 0}).y;
    for (const Cell cell : cells) {
        showTallSymbol(_reels->at(cell).value, _reels->homeOf(cell), cellHeight, cell.column);
    }
}

void DazevazAdiviviv::showTallSymbol(Symbol part, Vec2 at, float cellHeight, int column) {
    for (const TallSymbol& tall : kTallSymbols) {
        const auto found = std::ranges::find(tall.fromTheTop, part);
        if (found == tall.fromTheTop.end()) continue;
        const auto belowIt = std::distance(found, tall.fromTheTop.end()) - 1;
        Sprite& picture = *tallSymbolsInPlay()[column];
        picture.setImage(_onBonusReels ? tall.bonusPicture : tall.picture);
        picture.setPosition(at - Vec2{0, cellHeight * static_cast<float>(belowIt)});
        picture.setVisible(true);
    }
}

/// The bonus reels count no scatters: each sounds its stop alone.
void DazevazAdiviviv::updateScatterInfoWhileSpinningWithCol(int column) {
    if (!_onBonusReels) return BaseSlot::updateScatterInfoWhileSpinningWithCol(column);
    _audio.playReelStopEffect();
    biteAsItLands(column);
}

void DazevazAdiviviv::biteAsItLands(int column) {
    const int columns = _reels->columns();
    if (!buildsSuspense()) {
        // After a tap on stop the bites have come with the tap.
        if (_speed != SpinSpeed::Normal && column + 1 == columns) after(kBiteDelay, [this] { biteAllBonusWilds(); });
        return;
    }
    if (!hasBonusWild(column)) return;
    if (column + 1 < columns) (*_reels)[column + 1].motion.stopTime += kBiteWait;
    after(kBiteDelay, [this, column] { biteBonusWilds(column, column + 1); });
}

bool DazevazAdiviviv::hasBonusWild(int column) const {
    for (int row = 0; row < _reels->rows(); ++row) {
        if (_reels->at({row, column}).value == kDazevazAdivivivBonusWild) return true;
    }
    return false;
}

void DazevazAdiviviv::biteAllBonusWilds() {
    biteBonusWilds(0, _reels->columns());
}

void DazevazAdiviviv::biteBonusWilds(int first, int end) {
    bool hasBitten = false;
    for (int row = 0; row < _reels->rows(); ++row) {
        for (int column = first; column < end; ++column) {
            auto* icon = dynamic_cast<DazevazAdivivivBonusIcon*>(&_reels->at({row, column}));
            if (!icon || icon->value != kDazevazAdivivivBonusWild || icon->isBitten()) continue;
            icon->bite();
            hasBitten = true;
            // Beyond the twentieth a wild turns red without fangs.
            const auto free = std::ranges::find_if(_bites, [](const auto& bite) { return !bite->isBiting(); });
            if (free == _bites.end()) continue;
            (*free)->bite(_reels->homeOf({row, column}) +
                          DazevazAdivivivBonusIcon::kBonusReels.reelShape.iconSize.center());
        }
    }
    if (hasBitten) after(kBiteSoundDelay, [] { ZvAudioEngine::getInstance().playEffect(kBiteSound); });
}

void DazevazAdiviviv::touchSpinStop() {
    if (!_wheelRound.isRunning()) {
        const bool wasBuildingSuspense = buildsSuspense();
        BaseSlot::touchSpinStop();
        // The bonus reels stop at once, and their wilds are bitten together half a second after the tap.
        if (_onBonusReels && wasBuildingSuspense && !buildsSuspense())
            after(kBitesAfterStop, kBiteDelay, [this] { biteAllBonusWilds(); });
        return;
    }
    _cabinet.gameUI->enableRightSpinStopBtn(false);
    // Before the answer there is no cell to head for.
    if (_wheel->isTurning() && _wheel->isArmed()) _wheel->hurry(kHurriedWheelSpeed);
}

Chips DazevazAdiviviv::grandJackpot() const {
    return dazevazAdivivivJackpotLabel(_jackpotPool, _totalBet);
}

// The wheel.

void DazevazAdiviviv::startBonusIn() {
    _wheelTier = 0;
    BaseSlot::startBonusIn();
}

void DazevazAdiviviv::bonusInAnimationEnded() {
    endSign();
    ZvAudioEngine::getInstance().playBackgroundMusic(kWheelMusic, true);
    after(kBeforeWheelScroll, [this] { scrollTo(kWheelScreen, kWheelScroll); });
    after(kWheelOpens, [this] { openWheel(); });
}

void DazevazAdiviviv::openWheel() {
    _cabinet.gameUI->setBottomVisible(true);
    _wheel->showTier(_wheelTier, _totalBet, _wheelTier == kGrand ? std::optional{kGrandCodes} : std::nullopt);
    _bonusUi->setVisible(false);
    _wheelUi->runAnimationsSequenceNamed(_wheel->doorTimeline(_wheelTier, "open"));
    ZvAudioEngine::getInstance().playEffect(kDoorSound);
    after(kDoorsOpen, [this] { startWheelSpin(); });
}

void DazevazAdiviviv::startWheelSpin() {
    _spinWheelTier = _wheelTier;
    const int leastTime = _speed == SpinSpeed::Normal ? kLeastWheelTime : kLeastFastWheelTime;
    _wheel->spin(_spinWheelTier, _totalBet, {.velocity = kWheelVelocity, .speed = kWheelSpeed, .leastTime = leastTime});
    RequestParams params = spinRequest();
    params["bonus_mode_kind"] = kWheelRound;
    // The turn of the tier shown: asked again after a lost answer, the server tells it again.
    params["wheel_tier"] = _spinWheelTier;
    _wheelRound.ask(std::move(params), [this](const ServerValue& answer) { wheelAnswered(answer); });
}

void DazevazAdiviviv::wheelAnswered(const ServerValue& response) {
    _wheel->take(response);
    readTurn(response);
    // The tier of the next turn, as the answer tells it.
    _wheelTier = _wheel->clampTier(response["wheel_tier"].toInt());
    _level = response["freespin_level"].toInt(_level);
    _cabinet.gameUI->enableRightSpinStopBtn(true);
}

void DazevazAdiviviv::wheelRested() {
    _cabinet.gameUI->enableRightSpinStopBtn(false);
    after(kWinEffectDelay, [this] {
        const int code = _wheel->middle().code();
        const char* kind = code <= 1 ? "basic" : "unique";
        _wheelWinEffect->runAnimationsSequenceNamed(fmt::format("eff_{}_{}", _wheel->tierWord(_spinWheelTier), kind));
    });
    after(kResultDelay, [this] { showWheelResult(); });
}

void DazevazAdiviviv::afterWheelResult() {
    const WheelAnswer& answer = _wheel->answer();
    // A jackpot is no win of the turn's own: it waits in the round's total.
    const bool hasWon = answer.win > 0;
    switch (answer.next) {
        case kWheelRound:
            after(kBeforeClosing, [this] { closeDoors(); });
            return after(kBeforeClosing + kBeforeReopening, [this] { openWheel(); });
        case kFreeSpinRound:
            after(kBeforeClosing, [this] { closeDoors(); });
            after(kFreeSpinFrameBack, [this] { _bonusUi->setVisible(true); });
            return enterFreeSpins(answer.spinsLeft, fromTheWheel(hasWon));
        default:
            return leaveTheWheel(hasWon ? kPauseAfterWin : kPauseAfterNothing);
    }
}

void DazevazAdiviviv::leaveTheWheel(Seconds pause) {
    _wheelRound.end();
    after(kLastDoorsClose, [this] { closeDoors(); });
    after(kFrameBack, [this] { _bonusUi->setVisible(true); });
    after(kBeforeDescent, [this] { scrollTo(kNormalScreen, kDownFromTheWheel); });
    after(kAfterDescent + pause, [this] { endRound(); });
}

void DazevazAdiviviv::closeDoors() {
    _wheelUi->runAnimationsSequenceNamed(_wheel->doorTimeline(_spinWheelTier, "close"));
    ZvAudioEngine::getInstance().playEffect(kDoorSound);
    after(kDoorCloseSoundDelay, [] { ZvAudioEngine::getInstance().playEffect(kDoorCloseSound); });
}

void DazevazAdiviviv::endRound() {
    _isEndingRound = true;
    startBonusOut();
}

/// The popups of a round's end come back here, as they come back to the free spins' last spin.
void DazevazAdiviviv::checkAutoSpin() {
    if (!std::exchange(_isEndingRound, false)) return BaseSlot::checkAutoSpin();
    startBonusOut();
}

// Free spins on the bonus reels.

void DazevazAdiviviv::enterFreeSpins(int spinsLeft, const FreeSpinPassage& passage) {
    _wheelRound.end();
    useBonusReels(true);
    _freeSpins.enterBonusMode(spinsLeft);
    after(passage.scrollAt, [this, time = passage.scrollTime] { scrollTo(kBonusScreen, time); });
    after(passage.curtainsAt, [this] {
        _bonusUi->setVisible(true);
        if (isLevel(_level)) _bonusUi->runAnimationsSequenceNamed(fmt::format("curtain_{}", _level));
        _audio.playBonusBackgroundMusic();
    });
    after(passage.firstSpinAt, [this] { checkAutoSpin(); });
}

void DazevazAdiviviv::useBonusReels(bool bonus) {
    if (bonus == _onBonusReels) return;
    _onBonusReels = bonus;
    // A level that is none of the three keeps the lines as they were.
    if (bonus && isLevel(_level)) _linesLevel = _level;
    if (bonus) _otherReels->showRows(levelRules(_linesLevel).rows);
    // Only the lines of the reels in play are drawn.
    _bonusLines->setVisible(bonus);
    _cabinet.winLines->setVisible(!bonus);
    switchReels(_otherReels, bonus ? levelRules(_linesLevel) : kDazevazAdiviviv,
                bonus ? *_bonusLines : *_cabinet.winLines);
    if (!bonus) followShownLines();
}

/// The last free spin goes down to the normal reels as soon as its result is settled, and the run ends there.
void DazevazAdiviviv::bonusProcessing() {
    if (!_onBonusReels || _isLeavingBonusReels || _result.enterBonus == kFreeSpinRound)
        return TieredWheelSlot::bonusProcessing();
    ZvAudioEngine::getInstance().restoreMusic();
    leaveBonusReels();
    after(kAfterDescent + pauseAfterResult(), [this] { checkAutoSpin(); });
}

/// A free spin waits alike at every pace.
Seconds DazevazAdiviviv::pauseAfterResult() const {
    if (!_onBonusReels) return TieredWheelSlot::pauseAfterResult();
    const bool hasWon = shownWin() > 0;
    if (hasWon) return kPauseAfterWin;
    return _result.enterBonus == kFreeSpinRound ? kPauseAfterLosingFreeSpin : kPauseAfterNothing;
}

/// A run whose last spin did not say so goes down before its total is paid.
void DazevazAdiviviv::startBonusOut() {
    if (!_onBonusReels || _isLeavingBonusReels) return BaseSlot::startBonusOut();
    leaveBonusReels();
    after(kAfterDescent, [this] { BaseSlot::startBonusOut(); });
}

/// Out of the free spins the curtains close on the way down to the normal reels, where the run's total is paid.
void DazevazAdiviviv::leaveBonusReels() {
    _isLeavingBonusReels = true;
    after(kCurtainsClose, [this] { closeCurtains(); });
    after(kBeforeDescent, [this] { scrollTo(kNormalScreen, kDownFromFreeSpins); });
}

void DazevazAdiviviv::closeCurtains() {
    _bonusLines->hideAllLines();
    if (!isLevel(_level)) return;
    _bonusUi->runAnimationsSequenceNamed(fmt::format("close_curtain_{}", _level));
    if (_level == kLevels) after(kCurtainsLoop, [this] { _bonusUi->runAnimationsSequenceNamed("loop"); });
}

void DazevazAdiviviv::prepareNormalMode() {
    TieredWheelSlot::prepareNormalMode();
    _isEndingRound = false;
    _isLeavingBonusReels = false;
    useBonusReels(false);
    _spinWheelTier = 0;
    // The top level starts again from the first.
    if (_level < kLevels) return;
    _bonusUi->runAnimationsSequenceNamed("loop");
    _level = 0;
}

// Taking up a round that the player left.

/// The scene goes up from the normal reels to the round: to the wheel, whose doors open on its tier, or to the free
/// spins, whose curtains close on the level below before they open on their own.
void DazevazAdiviviv::resumeFromEntry(const ServerValue& gameInfo) {
    const int kind = gameInfo["bonus_mode_kind"].toInt();
    _level = gameInfo["freespin_level"].toInt();
    // A sign left on glows until the wheel's entry.
    _isSignOn = gameInfo["is_sign_mode"].toInt() != 0;
    if (_isSignOn) _normalUi->runAnimationsSequenceNamed("eff_start");
    if (!resumeRound(gameInfo, kind, {kWheelRound, kFreeSpinRound})) return closeCurtains();
    if (kind == kFreeSpinRound) {
        if (isLevel(_level)) _bonusUi->runAnimationsSequenceNamed(fmt::format("close_curtain_{}", _level - 1));
        _audio.playNormalBackgroundMusic();
        return enterFreeSpins(gameInfo["left_bonus_spin"].toInt(), kResumedFreeSpins);
    }
    _wheelTier = _wheel->clampTier(gameInfo["wheelbonus_tier"].toInt());
    ZvAudioEngine::getInstance().playBackgroundMusic(kWheelMusic, true);
    after(kBeforeResumedScroll, [this] { scrollTo(kWheelScreen, kWheelScroll); });
    after(kBeforeResumedScroll + kWheelScroll, [this] { openWheel(); });
}

}  // namespace vorpa
