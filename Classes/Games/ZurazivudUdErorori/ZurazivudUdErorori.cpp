#include "Classes/Games/ZurazivudUdErorori/ZurazivudUdErorori.h"

#include <fmt/format.h>

#include "Classes/Core/GameInfo.h"
#include "Classes/Core/Sounds.h"
#include "Classes/Games/ZurazivudUdErorori/ZurazivudUdErororiIcon.h"
#include "Engine/Layout/Binders.h"
#include "Engine/Layout/Layout.h"
#include "Engine/Layout/TimelinePlayer.h"
#include "Engine/Nodes/Particles.h"
#include "Engine/Nodes/Sprite.h"
#include "Rules/Machines/ZurazivudUdErorori.h"

namespace vorpa {
namespace {

constexpr MachineFolder inFolder{"ZurazivudUdErorori"};

const std::string kBonusInSound = inFolder("sound/bgm_doroviz_bonus_in.mp3");
const std::string kBonusOutSound = inFolder("sound/bgm_doroviz_bonus_out.mp3");
const std::string kShineSound = inFolder("sound/eff_doroviz_bonus_symbol_shine.mp3");
const std::string kScaleUpSound = inFolder("sound/eff_doroviz_bonus_symbol_scale_up.mp3");
const std::string kTransformSound = inFolder("sound/eff_doroviz_symbol_transform.mp3");
const std::string kJackpotSound = inFolder("sound/eff_doroviz_jackpot.mp3");
/// A win's own sound, at every pace.
const std::string kHitSound = inFolder("sound/eff_doroviz_normal_hit.mp3");
const std::string kJewelMoveSound = inFolder("sound/eff_doroviz_gem_move.mp3");
const std::string kJewelHitSound = inFolder("sound/eff_doroviz_gem_hit.mp3");
const std::string kJewelFlight = inFolder("icon_doroviz_jewel.lytb");
const std::string kJewelPicture = inFolder("scatter_jewel.png");
const std::string kHeldPicture = inFolder("icon_doroviz_jackpot2.png");

constexpr rules::Symbol kCrownJewel = rules::kZurazivudUdErororiJackpot;
constexpr rules::Symbol kMedallion = rules::kZurazivudUdErororiScatter;
constexpr rules::Cell kCentre = rules::kZurazivudUdErororiCentre;

/// Over the held jewels, and under the jewels that fly into it.
constexpr int kMedallionZOrder = 3;
constexpr int kFlightZOrder = 4;
/// Where a jewel's flight starts, from the corner of its cell.
constexpr Vec2 kFlightStart{80, 83};
/// A count in free spins doubles the medallion, and it stays so to the end of the run.
constexpr float kGrownMedallion = 2;
constexpr Seconds kMedallionGrowth = 0.5;
/// From the entry: the reels, the counter and the scenery turn to free spins, and the first of them starts.
constexpr Seconds kBonusModeAt = 2;
constexpr Seconds kFirstFreeSpin = 3;
/// From the last free spin's end: the grid turns back to play, and play goes on with its music.
constexpr Seconds kNormalModeAt = 1;
constexpr Seconds kPlayAgainAt = 2;
/// After each spin that shows it, stars burst from the medallion.
constexpr int kShineStars = 100;
constexpr Seconds kShineDuration = 2;
constexpr Seconds kShineStarLife = 1;
constexpr Vec2 kShineFrom{80, 80};
constexpr int kShineZOrder = 2;

/// The ring round the centre, clockwise from the top left: its jewel's flight is "jewel_" and the place from 1, and
/// the jewel lands at its spot in the medallion, from the medallion's corner.
struct RingPlace {
    rules::Cell cell;
    Vec2 spot;
};
constexpr std::array<RingPlace, 8> kRing{{
    {{2, 0}, {56, 183}},
    {{2, 1}, {120, 210}},
    {{2, 2}, {183, 183}},
    {{1, 2}, {209, 120}},
    {{0, 2}, {182, 57}},
    {{0, 1}, {120, 31}},
    {{0, 0}, {57, 58}},
    {{1, 0}, {30, 120}},
}};

/// The place of `cell` in the ring, or -1 for the centre.
int ringPlaceOf(rules::Cell cell) {
    for (int place = 0; place < std::ssize(kRing); ++place) {
        if (kRing[place].cell == cell) return place;
    }
    return -1;
}

SymbolArt treasure(std::string_view name) {
    return {fmt::format("icon_doroviz_{}.png", name), fmt::format("icon_doroviz_{}.lytb", name)};
}

std::vector<SymbolArt> ninefoldRichesSymbols() {
    return symbolsIn(inFolder.name, {treasure("low4"),
                                     treasure("low3"),
                                     treasure("low2"),
                                     treasure("low1"),
                                     treasure("middle4"),
                                     treasure("middle3"),
                                     treasure("middle2"),
                                     treasure("middle1"),
                                     treasure("jackpot"),
                                     {.picture = "scatter_base.png",
                                      .layout = "icon_doroviz_scatter.lytb",
                                      .size = {240, 240},
                                      .isCentredOnCell = true}});
}

}  // namespace

const MachineDescription ZurazivudUdErorori::kDescription{
    .kind = SlotKind::ZurazivudUdErorori,
    .name = "Zurazivud ud Erorori",
    .rules = rules::kZurazivudUdErorori,
    .layout = inFolder("ZurazivudUdErorori.lytb"),
    .symbols = ninefoldRichesSymbols(),
    // The first column turns a while after the answer, and each of the others lands once the one before it has.
    .reelShape = {.iconSize = {162, 162},
                  .gap = {20, 20},
                  .firstStopTime = 1000,
                  .nextStopTime = 0,
                  .bouncesOnceBy = 40,
                  .firstSymbols = {kCrownJewel, kCrownJewel, kCrownJewel},
                  .clipsAnimations = false},
    .payoutFont = {"res/BMFont/doroviz_payout.plist", "doroviz_payout_"},
    .payTable = {inFolder("paytable_doroviz.lytb"), {7, 6, 5, 4, 3, 2, 1, 0}},
    .music = {.normal = inFolder("sound/bgm_doroviz_normal.mp3"),
              .bonus = inFolder("sound/bgm_doroviz_bonus.mp3"),
              .isLoweredByWins = false},
    .effects = {.scatter = "",
                .expectation = "",
                .win = kHitSound,
                .superFastWin = kHitSound,
                .reelStop = inFolder("sound/eff_doroviz_reel_stop.mp3"),
                // The fanfares of free spins are effects, which the music that follows does not cut short.
                .others = {kBonusInSound, kBonusOutSound, kShineSound, kScaleUpSound, kTransformSound, kJackpotSound,
                           kJewelMoveSound, kJewelHitSound, inFolder("sound/eff_doroviz_bonus_hit.mp3")}},
    .scatterTimeline = "eff_doroviz_scatter",
    // The medallion's shine is the announcement, and the entry follows a second later.
    .freeSpins = {.entry = FreeSpinEntry::Screen, .announcement = 1},
    // The box of a new level covers the title, clear of the jackpots and the controls beside the grid.
    .result = {.drawsLines = false, .countUp = 0.3, .levelUpAt = {1000, 470}},
    .extraAmounts = {{.name = "bonus_money", .isPartOfWin = true}, {.name = "jackpot_money", .isPartOfWin = true}},
};

const GridLook ZurazivudUdErorori::kLook{
    .jackpots = rules::kZurazivudUdErororiJackpots,
    .jackpotSymbol = kCrownJewel,
    .counterLayout = inFolder("bonus_doroviz_counter.lytb"),
    .jackpotSound = kJackpotSound,
    .jackpotFont = {"res/BMFont/doroviz_jackpot_num.plist", "doroviz_jackpot_num_"},
};

bool ZurazivudUdErorori::onAssignMemberVariable(Node* target, std::string_view name, Node* node) {
    return MemberBinder{name, node}("_reelRect", _reelRect) || GridSlot::onAssignMemberVariable(target, name, node);
}

std::unique_ptr<Reels> ZurazivudUdErorori::makeReels() {
    return std::make_unique<HoldingReels>(_description);
}

Ref<BaseIcon> ZurazivudUdErorori::makeIcon(rules::Symbol symbol) {
    return create<ZurazivudUdErororiIcon>(_description, symbol);
}

void ZurazivudUdErorori::prepare() {
    GridSlot::prepare();
    if (_reelRect) _reelRect->setZOrder(1);
}

void ZurazivudUdErorori::initIcons() {
    GridSlot::initIcons();
    // The grid opens on crown jewels round the medallion.
    _reels->at(kCentre).changeIcon(kMedallion);
}

bool ZurazivudUdErorori::hasJewelsInFlight() const {
    return std::ranges::any_of(_flyingJewels, [](const Ref<Node>& jewel) { return jewel != nullptr; });
}

// The result.

void ZurazivudUdErorori::checkGameResult() {
    _reels->sortIconNode();
    if (_freeSpins.isBonusMode()) holdNewJewels();
    continueCheckGameResult();
}

void ZurazivudUdErorori::continueCheckGameResult() {
    if (_freeSpins.isBonusMode() && winsJackpot()) {
        // The held jewels count as the reels' own, which the count lights, and the medallion grows.
        holdingReels().settle();
        if (_medallion) _medallion->run(act::scaleTo(kMedallionGrowth, kGrownMedallion));
        playEffect(kScaleUpSound);
    }
    GridSlot::continueCheckGameResult();
}

rules::Evaluation ZurazivudUdErorori::evaluateLines() const {
    // Free spins pay no lines: only their count.
    return _freeSpins.isBonusMode() ? rules::Evaluation{} : GridSlot::evaluateLines();
}

void ZurazivudUdErorori::animateJackpotSymbol(BaseIcon& icon) {
    icon.animate(_freeSpins.isBonusMode() ? "loop_gold" : "loop_blue");
}

void ZurazivudUdErorori::bonusProcessing() {
    if (_reels->at(kCentre).value == kMedallion) shineMedallion();
    GridSlot::bonusProcessing();
}

void ZurazivudUdErorori::shineMedallion() {
    _reels->at(kCentre).setDefaultColor();
    const Ref<Particles> stars = create<Particles>(ParticleSettings{
        .image = "res/Eff/stars.png",
        .count = kShineStars,
        .duration = kShineDuration,
        .life = kShineStarLife,
        .speed = 200,
        .startColor = {255, 255, 0},
        .endColor = kWhite,
    });
    stars->setPosition(_reels->homeOf(kCentre) + kShineFrom);
    _cabinet.iconsNode->addChild(stars, kShineZOrder);
    playEffect(kShineSound);
}

// Free spins.

void ZurazivudUdErorori::startBonusIn() {
    // No total is started: each free spin pays as it lands, with its own big win.
    _freeSpins.playEntryScreen([] {});
    _audio.stopBackgroundMusic();
    playEffect(kBonusInSound);
    holdingReels().release();
    placeMedallion();
    after("startBonusIn", kFirstFreeSpin, [this] {
        checkAutoSpin();
        _audio.playBonusBackgroundMusic();
    });
    after("prepareBonusMode", kBonusModeAt, [this] { prepareBonusMode(); });
}

void ZurazivudUdErorori::placeMedallion() {
    if (_medallion) _medallion->removeFromParent();
    _medallion = makeIcon(kMedallion);
    _jewelsLanded = 0;
    _medallion->setAnchor({0.5, 0.5});
    const Size cell = _description.reelShape.iconSize;
    _medallion->setPosition(_reels->homeOf(kCentre) + Vec2{cell.width / 2, cell.height / 2});
    _cabinet.iconsNode->addChild(_medallion, kMedallionZOrder);
}

void ZurazivudUdErorori::holdNewJewels() {
    rules::HeldCells held = holdingReels().held();
    const std::vector<rules::Cell> cells = rules::holdCrownJewels(held, _reels->window());
    for (const rules::Cell cell : cells) {
        BaseIcon& jewel = holdJewel(cell);
        jewel.animate("transform", true);
        playEffect(kTransformSound);
        flyJewel(cell);
    }
    // A jewel held on what would have been the last free spin gives one more.
    if (!cells.empty() && _freeSpins.spinsLeft() == 0) _freeSpins.addSpins(1);
}

BaseIcon& ZurazivudUdErorori::holdJewel(rules::Cell cell) {
    return holdingReels().hold(cell, kCrownJewel);
}

void ZurazivudUdErorori::flyJewel(rules::Cell cell) {
    const int place = ringPlaceOf(cell);
    Ref<Node>& slot = _flyingJewels[place];
    if (slot) slot->removeFromParent();
    slot = readLayout(kJewelFlight);
    if (!slot) return addJewel(cell);
    slot->setPosition(_reels->homeOf(cell) + kFlightStart);
    _cabinet.iconsNode->addChild(slot, kFlightZOrder);
    slot->playTimeline(fmt::format("jewel_{}", place + 1), [this] { landJewels(); });
    playEffect(kJewelMoveSound);
}

void ZurazivudUdErorori::landJewels() {
    // The first to land brings in those that are still on their way.
    for (int place = 0; place < std::ssize(_flyingJewels); ++place) {
        Ref<Node>& jewel = _flyingJewels[place];
        if (!jewel) continue;
        jewel->removeFromParent();
        jewel = nullptr;
        addJewel(kRing[place].cell);
        playEffect(kJewelHitSound);
    }
}

void ZurazivudUdErorori::addJewel(rules::Cell cell) {
    if (!_medallion) return;
    const Ref<Sprite> jewel = create<Sprite>();
    jewel->setImage(kJewelPicture);
    jewel->setPosition(kRing[ringPlaceOf(cell)].spot);
    _medallion->addChild(jewel);
    ++_jewelsLanded;
}

void ZurazivudUdErorori::resumeFromEntry(const ServerValue& gameInfo) {
    GridSlot::resumeFromEntry(gameInfo);
    BaseSlot::resumeFromEntry(gameInfo);
}

void ZurazivudUdErorori::startBonusInWhenEnterGame() {
    GridSlot::startBonusInWhenEnterGame();
    holdingReels().release();
    placeMedallion();
    // Each cell of the ring by its number from 1, row by row from the bottom; 8 is a held crown jewel.
    const ServerValue gameInfo = GameInfo::getJSON("lastGameInfo");
    for (const RingPlace& place : kRing) {
        const rules::Cell cell = place.cell;
        if (gameInfo[fmt::format("arr{}", 3 * cell.row + cell.column + 1)].toInt() != kCrownJewel) continue;
        holdJewel(cell).setImage(kHeldPicture);
        addJewel(cell);
    }
}

void ZurazivudUdErorori::startBonusOut() {
    _audio.stopBackgroundMusic();
    playEffect(kBonusOutSound);
    // A run taken up on entry has gathered its wins into its total, which is paid now; it shows no end screen.
    const bool hadTotal = _freeSpins.inBonusRun();
    if (hadTotal) collectBonusTotal();
    _freeSpins.end();
    after("prepareNormalMode", kNormalModeAt, [this, hadTotal] {
        if (hadTotal) _freeSpins.hideEndScreen();
        prepareNormalMode();
    });
    after("startBonusOut", kPlayAgainAt, [this] {
        checkAutoSpin();
        _audio.playNormalBackgroundMusic();
    });
}

void ZurazivudUdErorori::prepareNormalMode() {
    GridSlot::prepareNormalMode();
    for (Ref<Node>& jewel : _flyingJewels) {
        if (jewel) jewel->removeFromParent();
        jewel = nullptr;
    }
    // The held jewels stay on the grid as the reels' own, round the medallion, until the next spin.
    holdingReels().settle();
    holdingReels().release();
    if (_medallion) _medallion->removeFromParent();
    _medallion = nullptr;
    _jewelsLanded = 0;
    BaseIcon& centre = _reels->at(kCentre);
    centre.changeIcon(kMedallion);
    centre.setDefaultColor();
}

}  // namespace vorpa
