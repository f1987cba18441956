#include "Classes/Games/ViridiReDazovir/ViridiReDazovir.h"

#include <array>

#include <fmt/format.h>

#include "Classes/Core/GameInfo.h"
#include "Classes/Core/Text.h"
#include "Classes/Core/ZvAudioEngine.h"
#include "Classes/Games/BuiltCabinet.h"
#include "Classes/Games/ViridiReDazovir/ViridiReDazovirBonusIndicator.h"
#include "Classes/Games/ViridiReDazovir/ViridiReDazovirIcon.h"
#include "Classes/Games/ViridiReDazovir/ViridiReDazovirPanel.h"
#include "Classes/Games/ViridiReDazovir/ViridiReDazovirReels.h"
#include "Engine/Director.h"
#include "Engine/Nodes/Sprite.h"
#include "Rules/Machines/ViridiReDazovir.h"

namespace vorpa {
namespace {

using namespace rules;

constexpr MachineFolder inFolder{"ViridiReDazovir"};

const char* const kSheets[]{"BonusDF.plist",      "AniDFSymbol.plist", "EffDFJackpot.plist", "EffDFWheel.plist",
                            "paytb_dragon.plist", "UiDF.plist",        "WheelDFPanel.plist", "dragon_animation.plist"};

const std::string kDoorOpenSound = inFolder("sound/ZOD_eff_door_open.mp3");
const std::string kDoorCloseSound = inFolder("sound/ZOD_eff_door_close.mp3");
const std::string kWheelStopSound = inFolder("sound/ZOD_eff_wheel_stop.mp3");
const std::string kUpgradeSound = inFolder("sound/ZOD_eff_wheel_upgrade.mp3");
const std::string kDragonSound = inFolder("sound/ZOD_eff_dragon_appear.mp3");
const std::string kGameStartSound = inFolder("sound/zod_game_start.mp3");
const std::string kPayoutFont = "res/BMFont/dragon/font_df_payout.fnt";

// What the wire calls the rounds.
constexpr int kFreeSpinRound = 1;
constexpr int kWheelRound = 2;

// The screens on the base node.
constexpr int kReelScreen = 0;
constexpr int kWheelScreen = ViridiReDazovir::kWheelScreen;
/// The reels, at nine tenths of their size, with the top of their window kept below the grand jackpot's plate.
constexpr float kReelAreaScale = 0.9F;
constexpr Vec2 kReelAreaAt{568 * (1 - kReelAreaScale), 516 - 510 * kReelAreaScale};
constexpr Vec2 kWindowCorner{248, 30};
constexpr Size kWindowSize{640, 480};
constexpr Vec2 kReelsCentre{568, 271};
constexpr Vec2 kLastReel{798, 270};
constexpr Vec2 kCentreRowMarks{568, 261};
/// The line layout is drawn round the middle of the screen; the centre row lies lower.
constexpr Vec2 kLinesAt{0, -50};
constexpr Vec2 kGrandLabelAt{588, 530};
constexpr float kGrandLabelScale = 0.4;
/// Beside the reels: lower, it would cover the stop button that free spins keep.
constexpr Vec2 kIndicatorAt{1012, 140};
constexpr float kIndicatorScale = 0.85F;
constexpr Vec2 kJackpotWinAt{568, 160};

// The wheel: its panels, lowest first, and its motion in the reels' step units.
constexpr float kPanelSpacing = 130;
/// The middle panel stands between the arrows, the outer ones under the bars.
constexpr Vec2 kLowestPanel{12, -67};
constexpr std::array<int, TieredWheel::kPanels> kOpeningCodes{8, 9, 10, 0, 1};
constexpr float kWheelVelocity = -160.0F / 3 / 250;
constexpr float kStartingSpeed = 5;
constexpr float kFullSpeed = 20;
constexpr float kCreepingSpeed = 2;
constexpr float kSlowingPerStep = 0.03F;
constexpr int kFullSpeedTime = 1500;
constexpr int kLeastWheelTime = 9000;
constexpr int kWheelTimeSpread = 2000;
constexpr int kMostShakes = 5;
constexpr int kFewestShakes = 2;
constexpr float kPanelLift = 40;

// The show, in seconds.
constexpr Seconds kBeforeEntryScroll = 2;
constexpr Seconds kScrollTime = 3;
constexpr Seconds kReelDoorsOpen = 6;
constexpr Seconds kReelDoorSound = 7;
constexpr Seconds kAfterEntryScroll = 2;
constexpr Seconds kPrepareBonus = 0.333;
constexpr Seconds kBeforeFirstTurn = 4;
constexpr Seconds kWheelDoorSound = 2.5;
constexpr Seconds kPanelsLift = 4;
constexpr Seconds kPanelLiftTime = 0.5;
constexpr Seconds kMotionStarts = 5;
constexpr Seconds kResultDelay = 1.6;
constexpr Seconds kRiseDoorsClose = 2.5;
constexpr Seconds kTierRise = 4;
constexpr Seconds kTierRiseShown = 2;
constexpr Seconds kNextTurn = 6.5;
constexpr Seconds kDoorCloseSoundDelay = 1;
constexpr Seconds kAwardShown = 3;
/// Down from the wheel after its free spins, and after coins or a jackpot.
constexpr ViridiReDazovir::Descent kAfterAward{.doorsClose = 7, .scrollAt = 11, .lastAfterOpening = 3, .lastAfter = 4};
constexpr ViridiReDazovir::Descent kAfterCoins{.doorsClose = 4, .scrollAt = 7, .lastAfterOpening = 4, .lastAfter = 4};
/// A wheel taken up at the entry checks its last result again, as the wheel does once it has rested, and turns as
/// after a tier's rise.
constexpr Seconds kResumedResultCheck = 3 + 0.8;
constexpr Seconds kResumedFreeSpin = 9;
constexpr TieredWheelSlot::JackpotShow kJackpotShow{.landedAt = 12.3, .endsAt = 13.15};
/// What a jackpot sounds like, by the tier that it has raised the wheel to: none below the minor's or past grand's.
const std::string kOtherJackpotSound = inFolder("sound/ZOD_eff_jackpot_other.mp3");
const std::string kSuperJackpotSound = inFolder("sound/ZOD_eff_jackpot_super.mp3");
const std::string kGrandJackpotSound = inFolder("sound/ZOD_eff_jackpot_grand.mp3");
const std::string* jackpotSound(int raisedTier) {
    switch (raisedTier) {
        case 1:
        case 2:
        case 3:
            return &kOtherJackpotSound;
        case 4:
            return &kSuperJackpotSound;
        case 5:
            return &kGrandJackpotSound;
        default:
            return nullptr;
    }
}
constexpr Seconds kAwardCount = 1.5;
constexpr Seconds kSignHold = 6;
/// The test build's item that asks for a trigger that the sign announces.
constexpr int kSignTestSpin = 9;

constexpr const char* kSymbolNames[]{"middle1", "middle2", "middle3", "middle4", "scatter"};

SymbolArt art(std::string_view name) {
    return {.picture = fmt::format("ani_df_{}_00.png", name), .layout = inFolder(fmt::format("icon_df_{}.lytb", name))};
}

}  // namespace

const MachineDescription ViridiReDazovir::kDescription{
    .kind = SlotKind::ViridiReDazovir,
    .name = "ViridiReDazovir",
    .rules = kViridiReDazovir,
    .symbols = {art(kSymbolNames[0]), art(kSymbolNames[1]), art(kSymbolNames[2]), art(kSymbolNames[3]),
                art(kSymbolNames[4])},
    // Each symbol lands in two jolts at once: down twice as far, up past its rest and back.
    .reelShape = {.gap = {70, 0},
                  .leadCells = 5,
                  .landing = ReelLanding::ThreeSteps,
                  .stepLandings = 2,
                  // A pearl in the middle of every reel, between two symbols.
                  .firstSymbolsByRow = {1, 0, kViridiReDazovirScatter, 1, 2},
                  .clipsAnimations = false,
                  .blursWhileTurning = true},
    .payoutFont = {"res/BMFont/dragon_payout.plist", "dragon_payout_"},
    .payTable = {inFolder("paytb_df.lytb"), {0, 1, 2, 3}},
    // Its own win sound plays over the music as it is.
    .music = {.normal = inFolder("sound/zod_bgm_normal.mp3"),
              .bonus = inFolder("sound/zod_bgm_bonus.mp3"),
              .bonusIn = inFolder("sound/zod_bonus_in.mp3"),
              .bonusOut = inFolder("sound/zod_bonus_out.mp3"),
              .isLoweredByWins = false},
    .effects = {.scatter = inFolder("sound/ZOD_eff_scatter_0{}.mp3"),
                .expectation = inFolder("sound/ZOD_eff_scatter_3rd.mp3"),
                .win = inFolder("sound/ZOD_eff_hit.mp3"),
                .superFastWin = inFolder("sound/ZOD_eff_superfastWin2.mp3"),
                .others = {kDoorOpenSound, kDoorCloseSound, kWheelStopSound, kUpgradeSound, kDragonSound,
                           kGameStartSound, kOtherJackpotSound, kSuperJackpotSound, kGrandJackpotSound}},
    .scatterTimeline = "eff_df_scatter",
    .freeSpins = {.entry = FreeSpinEntry::Screen,
                  .showsTotalOfZero = true,
                  .soundsEndOfEmptyRun = false,
                  .announcesWithWinTimeline = true,
                  .playsOnAfterEndScreen = 5},
    // The centre row's marks show the one line that pays; the cells of its run light up.
    .result = {.drawsLines = false, .countUp = 0.3},
    .extraAmounts = {{.name = "jackpot_money", .isPartOfWin = true}, {.name = "bonus_money", .isPartOfWin = true}},
    // Putting off the purchase of chips keeps the bet, whatever the player's tier.
    .lowersBetWhenShort = false,
    .testSpins = {.items = {"Normal Spin Hit", "BonusEnter", "Show AllJackpot", "Get Free Spin 5", "Get Free Spin 10",
                            "Get Free Spin 15", "Get Free Spin 20", "Get Free Spin 30", "Sign Bonus Enter"}},
};

const MachineDescription& ViridiReDazovirIcon::description() {
    return ViridiReDazovir::kDescription;
}

void ViridiReDazovirIcon::changeBlurIcon(rules::Symbol symbol) {
    value = symbol;
    // Named once, since turning reels change their pictures every step.
    static const auto kBlurPictures = [] {
        std::array<std::string, std::size(kSymbolNames)> pictures;
        for (std::size_t index = 0; index < pictures.size(); ++index)
            pictures[index] = fmt::format("symbol_df_{}_blur.png", kSymbolNames[index]);
        return pictures;
    }();
    if (symbol >= 0 && symbol < std::ssize(kBlurPictures)) setImage(kBlurPictures[symbol]);
}

ViridiReDazovir::ViridiReDazovir() : TieredWheelSlot(kDescription, kJackpotShow, kOpeningCodes) {}

Ref<Scene> ViridiReDazovir::createScene(const MachineDescription&) {
    return builtScene(create<ViridiReDazovir>());
}

// The cabinet.

void ViridiReDazovir::buildCabinet() {
    BuiltCabinet built{*this, _cabinet, 2, inFolder, kSheets};
    buildReelScreen(built);
    buildWheelScreen(built);
    // One above the other in the order they come, so that the pay table, added last, is over them all.
    built.addPanels(0);
    _counter = built.read<ViridiReDazovirBonusIndicator>(inFolder("bonus_df_freespin.lytb"), *this, kIndicatorAt, 0,
                                                         "_bonusIndicator");
    _counter->setScale(kIndicatorScale);
    buildShows(built);
    BuiltCabinet::scrollTo(built.base(), kWheelScreen);
}

void ViridiReDazovir::buildReelScreen(BuiltCabinet& built) {
    Node& screen = built.screen(kReelScreen);
    // Everything of the reels is laid out for cells of 160 and shrunk as a whole.
    Node& area = *built.place(create<Node>(), screen, kReelAreaAt);
    area.setScale(kReelAreaScale);
    built.place(create<Sprite>("ui_df_6.png"), area, kReelsCentre, 0);
    const Ref<Node> reels = create<Node>();
    reels->setContentSize(kWindowSize);
    built.place(reels, area, kWindowCorner, 1, "_iconsNode");
    built.place(create<Sprite>("ui_df_7.png"), area, kReelsCentre, 2);
    built.place(create<Sprite>("ui_df_8.png"), area, kCentreRowMarks, 3);
    built.read<BaseAnimationNode>(inFolder("eff_df_scatter.lytb"), area, kLastReel, 3, "_scatterEffect1");
    built.read<BaseLineDrawer>(inFolder("lines.lytb"), area, kLinesAt, 3, "_winLines");
    _ui = built.read<BaseAnimationNode>(inFolder("ui_df.lytb"), screen, {}, 4);
    _ui->setName("reelDoors");
    _grandLabel =
        built.place(BaseBMLabel::createWithOptions(kGrandLabelStart, kPayoutFont, false), screen, kGrandLabelAt, 5);
    _grandLabel->setAnchor(kAnchorCenter);
    _grandLabel->setScale(kGrandLabelScale);
}

void ViridiReDazovir::buildWheelScreen(BuiltCabinet& built) {
    Node& screen = built.screen(kWheelScreen);
    _wheelPanelNode = built.place(create<Node>(), screen, {568, 320}, 1);
    _wheelPanelNode->setContentSize({500, 600});
    _wheelPanelNode->setAnchor(kAnchorCenter);
    _wheel.emplace(*_wheelPanelNode,
                   TieredWheel::Layout{.cellCount = kViridiReDazovirWheelCells,
                                       .codes = kOpeningCodes,
                                       .lowest = kLowestPanel,
                                       .spacing = kPanelSpacing,
                                       .anchor = {0, 0}},
                   [](int code) -> Ref<WheelPanel> { return create<ViridiReDazovirPanel>(code); });
    _wheel->onRested = [this] { wheelRested(); };
    _wheelUi = built.read<BaseAnimationNode>(inFolder("bonus_df_wheel.lytb"), screen, {}, 2);
    _wheelUi->setName("wheelDoors");
}

void ViridiReDazovir::buildShows(BuiltCabinet& built) {
    const auto show = [&](std::string_view file, std::string_view member = {}) {
        BaseAnimationNode* node = built.read<BaseAnimationNode>(inFolder(file), *this, {}, 0, member);
        if (!node) return node;
        node->setVisible(false);
        if (!member.empty()) node->setName(std::string(member));
        return node;
    };
    show("bonus_df_in.lytb", "_bonusIn");
    built.read<BaseBonusOut>(inFolder("bonus_df_out.lytb"), *this, {}, 0, "_bonusOut");
    _tierRise = show("eff_df_bonus.lytb");
    _tierRise->setName("bonusEffect");
    _spinStart = show("spin_df_start.lytb");
    _spinStart->setName("spinStart");
    _jackpotEffect = show("jackpot_df.lytb");
    _dragon = show("dragon_animation.lytb");
    _signTitle = show("eff_df_title.lytb");
    _signSpins = show("sign_df_30spins.lytb");
    _signSpins->setName("signSpins");
    _jackpotWinLabel =
        built.place(BaseBMLabel::createWithOptions("0", kPayoutFont, false), *_jackpotEffect, kJackpotWinAt, 1);
    _jackpotWinLabel->setAnchor(kAnchorCenter);
    _jackpotWinLabel->setVisible(false);
    _jackpotEffect->setName("jackpotEffect");
    _jackpotWinLabel->setName("jackpotWinLabel");
}

void ViridiReDazovir::prepare() {
    BaseSlot::prepare();
    for (Node* effect : {_ui.get(), _wheelUi.get()}) {
        effect->setVisible(true);
    }
    showRestingWheel();
    updateGrandLabel();
}

std::unique_ptr<Reels> ViridiReDazovir::makeReels() {
    return std::make_unique<ViridiReDazovirReels>(_description);
}

Ref<BaseIcon> ViridiReDazovir::makeIcon(rules::Symbol symbol) {
    return create<ViridiReDazovirIcon>(symbol);
}

void ViridiReDazovir::onEnter() {
    TieredWheelSlot::onEnter();
    _wheel->loadCells(GameInfo::getJSON("lastGameInfo")["bonus_wheel"]);
    if (!_freeSpins.inBonusRun()) ZvAudioEngine::getInstance().playEffect(kGameStartSound);
    if (!_isEnteredInTheWheel) comeDownToTheReels();
}

/// The machine opens on the wheel, and comes down to the reels, whose doors open as they come into view.
void ViridiReDazovir::comeDownToTheReels() {
    const bool isIdle = !_freeSpins.isBonusMode();
    if (isIdle) setSpinning(true);
    _cabinet.gameUI->setRightVisible(false);
    after(kBeforeEntryScroll, [this] { scrollTo(kReelScreen, kScrollTime); });
    after(kBeforeEntryScroll + kScrollTime + kAfterEntryScroll, [this, isIdle] {
        if (isIdle) {
            _cabinet.gameUI->setRightVisible(true);
            setSpinning(false);
        }
        _ui->runAnimationsSequenceNamed(_isSignOn ? "sign_loop" : "loop");
    });
    after(kReelDoorsOpen, [this] {
        _wheelUi->setVisible(false);
        _areDoorsOpen = true;
        _ui->runAnimationsSequenceNamed("door_open");
    });
    after(kReelDoorSound, [] { ZvAudioEngine::getInstance().playEffect(kDoorOpenSound); });
}

Chips ViridiReDazovir::grandJackpot() const {
    return viridiReDazovirJackpotLabel(_jackpotPool, _totalBet);
}

Chips ViridiReDazovir::poolOfAnswer(Chips told) const {
    return viridiReDazovirAnsweredPool(told);
}

// A spin.

void ViridiReDazovir::receivedGameResult() {
    TieredWheelSlot::receivedGameResult();
    if (response()["sign_bonus_enter"].toInt() != 0 && !_isSignOn) playSign();
}

/// The sign item lets the sign play again, even while the glow of the last one is on.
void ViridiReDazovir::testSpinChosen(int number) {
    if (number == kSignTestSpin) _isSignOn = false;
    TieredWheelSlot::testSpinChosen(number);
}

void ViridiReDazovir::continueCheckGameResult() {
    updateGrandLabel();
    TieredWheelSlot::continueCheckGameResult();
    // The pearls that open the wheel light with the result; at super-fast pace they only stand out.
    if (entersBonus()) showTriggeringScatters(!isSuperFast());
}

/// The dragon flies over the temple while the reels are held, announcing the wheel.
void ViridiReDazovir::playSign() {
    _isSignOn = true;
    holdReels(true);
    _ui->runAnimationsSequenceNamed("sign_start");
    after(0.2, [this] {
        _signTitle->setVisible(true);
        _signTitle->runAnimationsSequenceNamed("once");
    });
    after(0.5, [this] { _ui->runAnimationsSequenceNamed("sign_loop"); });
    after(0.6, [this] {
        _dragon->setVisible(true);
        _dragon->runAnimationsSequenceNamed("dragon");
        ZvAudioEngine::getInstance().playEffect(kDragonSound);
    });
    after(2.5, [this] {
        _signSpins->setVisible(true);
        _signSpins->runAnimationsSequenceNamed("once");
    });
    after(kSignHold, [this] {
        for (Node* node : {_signTitle.get(), _dragon.get(), _signSpins.get()}) {
            node->setVisible(false);
        }
        holdReels(false);
    });
}

// The wheel.

bool ViridiReDazovir::entersBonus() const {
    return _result.enterBonus == kWheelRound && !_freeSpins.isBonusMode();
}

void ViridiReDazovir::startBonusIn() {
    _wheelTier = 0;
    _cabinet.gameUI->setBottomVisible(true);
    BaseSlot::startBonusIn();
}

void ViridiReDazovir::bonusInAnimationEnded() {
    _wheelUi->setVisible(true);
    const Seconds glow = _isSignOn ? 1 : 0;
    if (std::exchange(_isSignOn, false)) {
        _ui->runAnimationsSequenceNamed("sign_end");
        after(0.5, [this] { _ui->runAnimationsSequenceNamed("loop"); });
    }
    after(glow, [this] { scrollTo(kWheelScreen, kScrollTime); });
    after(kBeforeFirstTurn, [this] {
        _audio.playBonusBackgroundMusic();
        openWheel();
    });
}

/// The doors of the tier open on its panels, and the wheel starts at once; it lifts, and falls from the fifth second.
void ViridiReDazovir::openWheel() {
    _wheel->showTier(_wheelTier, _totalBet, kOpeningCodes);
    _wheelUi->runAnimationsSequenceNamed(_wheel->doorTimeline(_wheelTier, "open"));
    after(kWheelDoorSound, [] { ZvAudioEngine::getInstance().playEffect(kDoorOpenSound); });
    startWheelSpin();
}

void ViridiReDazovir::startWheelSpin() {
    _turnedTier = _wheelTier;
    _wheel->spin(_wheelTier, _totalBet, wheelMotion());
    after(kPanelsLift, [this] {
        for (int place = 0; place < TieredWheel::kPanels; ++place) {
            _wheel->panel(place).run(act::moveBy(kPanelLiftTime, {0, kPanelLift}));
        }
    });
    RequestParams params = BaseSlot::spinRequest();
    params["is_bonus_mode"] = kWheelRound;
    params["wheel_tier"] = _wheelTier;
    _wheelRound.ask(std::move(params), [this](const ServerValue& answer) { wheelAnswered(answer); });
}

/// Fast at first, then ever slower until it creeps, and a few shakes before it rests; the fast paces do not hurry it.
WheelMotion ViridiReDazovir::wheelMotion() {
    Random& random = director().random();
    return {.velocity = kWheelVelocity,
            .speed = kStartingSpeed,
            .speedAt =
                [](int elapsed, float speed) {
                    if (elapsed <= kFullSpeedTime) return kFullSpeed;
                    return std::max(kCreepingSpeed, speed - kSlowingPerStep);
                },
            .leastTime = kLeastWheelTime + random.below(kWheelTimeSpread),
            .shakes = random.between(kFewestShakes, kMostShakes),
            .onShake = [] { ZvAudioEngine::getInstance().playEffect(kWheelStopSound); },
            .startsAfter = kMotionStarts};
}

void ViridiReDazovir::wheelAnswered(const ServerValue& response) {
    _wheel->take(response);
    readTurn(response);
    // A jackpot raises the tier in view at once.
    _isTierIncrease = response["is_tier_increase"].toInt() != 0;
    if (_isTierIncrease) _wheelTier = std::min(_wheelTier + 1, _wheel->tierCount() - 1);
    _cabinet.gameUI->enableRightSpinStopBtn(false);
}

void ViridiReDazovir::wheelRested() {
    _audio.playScatterEffect(2, false);
    after(kResultDelay, [this] { showWheelResult(); });
}

void ViridiReDazovir::playJackpotSound(int tier) {
    if (const std::string* sound = jackpotSound(raisedTier(tier))) ZvAudioEngine::getInstance().playEffect(*sound);
}

/// The effect names the tiers from the one above the minis: a jackpot that leaves the wheel on the minis plays none.
int ViridiReDazovir::jackpotEffectTier(int tier) const {
    return raisedTier(tier) - 1;
}

void ViridiReDazovir::afterWheelResult() {
    switch (_wheel->answer().next) {
        case kWheelRound:
            return riseATier();
        case kFreeSpinRound:
            return awardFreeSpins();
        default:
            return endRound();
    }
}

void ViridiReDazovir::riseATier() {
    after(kRiseDoorsClose, [this] { closeDoors(); });
    after(kTierRise, [this] {
        _tierRise->setVisible(true);
        _tierRise->runAnimationsSequenceNamed("once");
        ZvAudioEngine::getInstance().playEffect(kUpgradeSound);
        after(kTierRiseShown, [this] { _tierRise->setVisible(false); });
    });
    after(kNextTurn, [this] { openWheel(); });
}

/// The award of the tier turned, the count of spins, then down to the reels for the first of them.
void ViridiReDazovir::awardFreeSpins() {
    _wheelRound.end();
    _spinStart->setVisible(true);
    _spinStart->runAnimationsSequenceNamed(fmt::format("spin_{}", kViridiReDazovirWheelSpins.at(_turnedTier)));
    after(kAwardShown, [this] {
        _spinStart->setVisible(false);
        const int shown = _counter->shownCount();
        _freeSpins.enterBonusMode(_wheel->answer().spinsLeft);
        _counter->countUp(shown, _wheel->answer().spinsLeft, kAwardCount);
        _cabinet.gameUI->setRightVisible(false);
        if (!_isTierIncrease) _counter->swellCount();
    });
    leaveTheWheel(kAfterAward, [this] { checkAutoSpin(); });
}

/// Coins or a jackpot end the round: back to the reels, where the next spin finds no free spin and pays its total.
void ViridiReDazovir::endRound() {
    _wheelRound.end();
    leaveTheWheel(kAfterCoins, [this] {
        _freeSpins.enterBonusMode(0);
        checkAutoSpin();
    });
}

void ViridiReDazovir::leaveTheWheel(const Descent& descent, std::function<void()> then) {
    after(descent.doorsClose, [this] {
        closeDoors();
        _wheelTier = 0;
    });
    after(descent.scrollAt, [this] { scrollTo(kReelScreen, kScrollTime); });
    const bool opensDoors = !std::exchange(_areDoorsOpen, true);
    const Seconds landed = descent.scrollAt + kScrollTime;
    if (opensDoors) after(landed, [this] { _ui->runAnimationsSequenceNamed("door_open"); });
    after(landed + (opensDoors ? descent.lastAfterOpening : descent.lastAfter), [this, then = std::move(then)] {
        _wheelUi->setVisible(false);
        then();
    });
}

/// The doors of the tier that turned, which a jackpot has already left for the next.
void ViridiReDazovir::closeDoors() {
    _wheelUi->runAnimationsSequenceNamed(_wheel->doorTimeline(_turnedTier, "close"));
    after(kDoorCloseSoundDelay, [] { ZvAudioEngine::getInstance().playEffect(kDoorCloseSound); });
}

// Taking up a round that the player left.

void ViridiReDazovir::resumeFromEntry(const ServerValue& gameInfo) {
    const int kind = gameInfo["is_bonus_mode"].toInt();
    // A sign left on glows until the wheel's entry.
    _isSignOn = gameInfo["is_sign_mode"].toInt() != 0;
    if (!resumeRound(gameInfo, kind, {kWheelRound, kFreeSpinRound})) return;
    _audio.playBonusBackgroundMusic();
    if (kind == kFreeSpinRound) return after(kResumedFreeSpin, [this] { checkAutoSpin(); });
    _wheelTier = _wheel->clampTier(gameInfo["bonus_tier"].toInt());
    _isEnteredInTheWheel = true;
    _isWheelResumed = true;
    _wheelUi->setVisible(true);
    _wheelUi->runAnimationsSequenceNamed(_wheel->doorTimeline(_wheelTier, "none"));
    after(kResumedResultCheck, [this] { checkGameResult(); });
}

/// The result checked again at the entry into the wheel goes on to the next turn, with the doors shut as they were.
void ViridiReDazovir::bonusProcessing() {
    if (!std::exchange(_isWheelResumed, false)) return TieredWheelSlot::bonusProcessing();
    ZvAudioEngine::getInstance().restoreMusic();
    after(kNextTurn, [this] { openWheel(); });
}

}  // namespace vorpa
