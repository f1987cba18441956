/*
 * Adds two features to BaseSlot's round, one for each mode. In the normal game checkGameResult()
 * turns Hansel's cells wild. In free spins the answer first puts a pot over the centre cell, and
 * checkGameResult() then turns the candy it names wild. _pot and _potIcon carry the pot from one
 * step to the other, and removePot() clears both before the next answer's pot and on the return to
 * the normal game.
 */
#include "Classes/Games/VeridaDerOdaver/VeridaDerOdaver.h"

#include "Classes/Core/Sounds.h"
#include "Rules/Machines/VeridaDerOdaver.h"

namespace vorpa {
namespace {

namespace hansel = rules::hansel;

constexpr const char* kPotSound = "res/VeridaDerOdaver/sound/eff_hansel_bubble_transform.mp3";
// Indexed by the pot's number, so the order is fixed: pot 2 plays "lollipop". The candies at 6 to
// 9 in the symbols' list and their wilds at 12 to 15 keep the same order.
constexpr std::string_view kCandyTimelines[hansel::kCandies]{"gingerbread", "chocolate", "lollipop", "biscuit"};
/// Over the centre cell, a little right of and below where it stands.
constexpr Vec2 kPotAt{334, 156};
/// Time to watch the symbols change before the lines are read.
constexpr Seconds kFeaturePause = 2;

// False for the -1 that stands for no pot and for a number beyond the candies, which would read
// past the end of kCandyTimelines.
bool isCandy(int pot) {
    return pot >= 0 && pot < hansel::kCandies;
}

}  // namespace

// The four candy wilds must stay together and in the candies' order, because findPotCookie()
// reaches them by adding the pot's number to kCandyWild.
const MachineDescription VeridaDerOdaver::kDescription{
    .kind = SlotKind::VeridaDerOdaver,
    .name = "VeridaDerOdaver",
    .rules = rules::kVeridaDerOdaver,
    .layout = "res/VeridaDerOdaver/VeridaDerOdaver.lytb",
    .symbols = symbolsIn("res/VeridaDerOdaver",
                         {
                             {"icon_wild.png", "icon_hansel_wild.lytb"},
                             {"icon_high.png", "icon_hansel_high.lytb"},
                             {"icon_gretel.png", "icon_hansel_gretel.lytb"},
                             {"icon_father.png", "icon_hansel_father.lytb"},
                             {"icon_stepmother.png", "icon_hansel_stepmother.lytb"},
                             {"icon_witch.png", "icon_hansel_witch.lytb"},
                             {"gingerbeard_gingerbeard.png", "icon_hansel_gingerbread.lytb"},
                             {"icon_chocolate.png", "icon_hansel_chocolate.lytb"},
                             {"lollipop_lollipop.png", "icon_hansel_lollipop.lytb"},
                             {"icon_biscuit.png", "icon_hansel_biscuit.lytb"},
                             {"icon_scatter.png", "icon_hansel_scatter.lytb"},
                             {"icon_bonus.png", "icon_hansel_bonus.lytb"},
                             // The candy wilds keep the candy's picture.
                             {"", "icon_hansel_gingerbread.lytb", "wild_hit"},
                             {"", "icon_hansel_chocolate.lytb", "wild_hit"},
                             {"", "icon_hansel_lollipop.lytb", "wild_hit"},
                             {"", "icon_hansel_biscuit.lytb", "wild_hit"},
                         }),
    .reelShape = {.gap = {7, 0}, .offset = {-1, -2}},
    .payoutFont = {"res/BMFont/hansel_payout.plist", "payoutnum_hansel_"},
    .payTable = {"res/VeridaDerOdaver/paytable_hansel.lytb", {0, 11, 11, 2, 3, 4, 5, 6, 7, 8, 9}},
    .music = {.normal = "res/VeridaDerOdaver/sound/bgm_hansel_normal.mp3",
              .bonus = "res/VeridaDerOdaver/sound/bgm_hansel_bonus.mp3",
              .bonusIn = "res/VeridaDerOdaver/sound/bgm_hansel_bonus_in.mp3",
              .bonusOut = "res/VeridaDerOdaver/sound/bgm_hansel_bonus_out.mp3",
              .isLoweredByWins = false},
    .effects = {.scatter = "res/VeridaDerOdaver/sound/eff_hansel_scatter_0{}.mp3",
                .win = "res/VeridaDerOdaver/sound/eff_win.mp3",
                .others = {kPotSound}},
    .scatterTimeline = "eff_hansel_scatter",
    .freeSpins = {.entry = FreeSpinEntry::Screen, .hidesLinesAtEntry = true},
    .keepsUntoldSpinsLeft = false,
    .redrawsBalanceOnEntry = false,
};

void VeridaDerOdaver::receivedGameResult() {
    BaseSlot::receivedGameResult();
    if (_freeSpins.isBonusMode()) makeCookieWithPot();
}

void VeridaDerOdaver::makeCookieWithPot() {
    // Without this, each free spin would leave one more pot among the icons, since _potIcon
    // remembers only the newest.
    removePot();
    _potIcon = makeIcon(hansel::kPot);
    // With this anchor kPotAt places the icon's corner, not its middle.
    _potIcon->setAnchor({0, 0});
    _potIcon->setPosition(kPotAt);
    _cabinet.iconsNode->addChild(_potIcon, 1);
    // An answer without a pot number gives -1: the pot icon still appears, but it plays no candy
    // and turns no symbol wild.
    _pot = response()["pot"].toInt(-1);
    playEffect(kPotSound);
    if (isCandy(_pot)) _potIcon->animate(kCandyTimelines[_pot]);
}

void VeridaDerOdaver::checkGameResult() {
    _reels->sortIconNode();
    const bool isFree = _freeSpins.isBonusMode();
    // Both functions change the icons as well as report, so just the one that belongs to the mode
    // may run.
    const bool hasChanged = isFree ? findPotCookie() : findVeridaDerOdaver();
    // A normal spin without a change goes on at once. A free spin takes the pause even when no
    // candy turned.
    if (!isFree && !hasChanged) return continueCheckGameResult();
    after("continueCheckGameResult", kFeaturePause, [this] { continueCheckGameResult(); });
}

bool VeridaDerOdaver::findPotCookie() {
    if (!isCandy(_pot)) return false;
    const std::vector<rules::Cell> cells = hansel::candyWildsOf(_reels->window(), _pot);
    for (const rules::Cell cell : cells) {
        BaseIcon& icon = _reels->at(cell);
        // The centre cell lies under the pot, so it takes its new value without an animation.
        if (cell != hansel::kCentre) icon.animate("wild", true);
        // Written directly rather than through changeIcon(), as the candy wilds have no picture to
        // change to. Pot 1 makes the value kCandyWild + 1, the chocolate wild.
        icon.value = hansel::kCandyWild + _pot;
    }
    // A single cell does not count as a change: one gives false, two give true.
    return cells.size() > 1;
}

bool VeridaDerOdaver::findVeridaDerOdaver() {
    // The cells are gathered before the first icon changes; a search within the loop would meet
    // the new wilds instead of the pair.
    const std::vector<rules::Cell> cells = hansel::wildsOfHansel(_reels->window());
    for (const rules::Cell cell : cells) {
        BaseIcon& icon = _reels->at(cell);
        // Read before changeIcon() puts the wild in place, or Hansel's cell could no longer be
        // told from the others. His own cell plays "gretel_in".
        const bool isHansel = icon.value == hansel::kHansel;
        icon.changeIcon(hansel::kWild);
        icon.animate(isHansel ? "gretel_in" : "hansel_in", true);
    }
    return !cells.empty();
}

rules::Window VeridaDerOdaver::prepareCalculateWinMoney() const {
    const rules::Window window = BaseSlot::prepareCalculateWinMoney();
    // Only the returned window is converted; the icons keep the candy wilds' numbers, by which
    // their animations are found.
    return _freeSpins.isBonusMode() ? hansel::countedInFreeSpins(window) : window;
}

void VeridaDerOdaver::raisePopups() {
    BaseSlot::raisePopups();
    // Tests the window that the win is counted on, not the raw one of the reels, so popup and win
    // rest on the same symbols.
    if (_freeSpins.isBonusMode() && hansel::isWildEverywhere(_description.rules, prepareCalculateWinMoney())) {
        _popups.raise(GamePopup::Wild, {.amount = _result.winMoney});
    }
}

std::string VeridaDerOdaver::fiveOfAKindImagePathWithValue(rules::Symbol symbol) const {
    // The candy wilds have no picture of their own.
    return BaseSlot::fiveOfAKindImagePathWithValue(symbol >= hansel::kCandyWild ? hansel::kPot : symbol);
}

void VeridaDerOdaver::prepareNormalMode() {
    BaseSlot::prepareNormalMode();
    // Otherwise the last free spin's pot would go on covering the centre cell in the normal game.
    removePot();
}

// Harmless when there is no pot. The number must go with the icon, or findPotCookie() could still
// act on a pot that is no longer shown.
void VeridaDerOdaver::removePot() {
    if (_potIcon) _potIcon->removeFromParent();
    _potIcon = nullptr;
    _pot = -1;
}

}  // namespace vorpa
