/*
 * Supplies the data and the one override that make VadozOrave's code play as the second edition.
 * The constructor hands kDescription and kEdition to the base class, which runs the spins and the
 * wheels, while makeReelIndex() fits the strips. The tables depend on each other's order: the pay
 * table names symbols by position, and its list must run parallel to shownPays().
 */
#include "Classes/Games/VadozOrave2/VadozOrave2.h"

#include "Rules/Machines/VadozOrave2.h"

namespace vorpa {
namespace {

constexpr MachineFolder inFolder{"Vadozorave2"};
/// The strips that the server sends are this long, whatever an older entry said.
constexpr int kStripLength = 60;

// Must stand above kEdition, which copies it: the objects of one file are initialised from top to
// bottom, so a list further down would be copied while still empty.
const std::vector<std::string> kSheets{
    inFolder("BonusText.plist"),  inFolder("LuckyUi.plist"),    inFolder("MultiEff.plist"), inFolder("Paytable.plist"),
    inFolder("ScatterEff.plist"), inFolder("SlotSymbol.plist"), inFolder("WheelImg.plist"),
};

/// The symbols' pictures are frames of its sheets.
std::vector<SymbolArt> vadozOrave2Symbols() {
    // An entry's position, counted from 0, is its number. The last, 12, has no animation and gives
    // the pay table its picture for the mixed wilds; an entry put in before it would shift the
    // numbers that the pay table uses.
    std::vector<SymbolArt> symbols{
        {"icon_lucky2_wild.png", inFolder("icon_lucky2_wild.lytb")},
        {"icon_lucky2_multi.png", inFolder("icon_lucky2_multi.lytb"), "x{}"},
        {"icon_lucky2_high.png", inFolder("icon_lucky2_high.lytb")},
        {"icon_lucky2_middle1.png", inFolder("icon_lucky2_car.lytb")},
        {"icon_lucky2_middle2.png", inFolder("icon_lucky2_watch.lytb")},
        {"icon_lucky2_middle3.png", inFolder("icon_lucky2_ring.lytb")},
        {"icon_lucky2_middle4.png", inFolder("icon_lucky2_liquor.lytb")},
        {"icon_lucky2_low1.png", inFolder("icon_lucky2_a.lytb")},
        {"icon_lucky2_low2.png", inFolder("icon_lucky2_k.lytb")},
        {"icon_lucky2_low3.png", inFolder("icon_lucky2_q.lytb")},
        {"icon_lucky2_low4.png", inFolder("icon_lucky2_j.lytb")},
        {"icon_lucky2_scatter.png", inFolder("icon_lucky2_scatter.lytb")},
        {"pay_lucky2_wilds.png", "", ""},
    };
    return symbols;
}

/// The wilds thrice, alone and mixed, then the others as the lines pay them.
rules::PayTable shownPays() {
    const rules::PayTable& pays = rules::kVadozOrave2Pays;
    // Row 2 repeats pays[1], so from there on the rows lie one further down than in the rules: row
    // 3 is pays[2]. The description's list 0, 1, 12, 2 has the same shape, with picture 12 beside
    // the repeated row.
    rules::PayTable shown{pays[0], pays[1], pays[1]};
    // Skips the two rows copied above, so the rules' table must hold at least two.
    shown.insert(shown.end(), pays.begin() + 2, pays.end());
    return shown;
}

}  // namespace

const MachineDescription VadozOrave2::kDescription{
    .kind = SlotKind::VadozOrave2,
    .name = "VadozOrave2",
    .rules = rules::kVadozOrave2,
    .layout = inFolder("VadozOrave2.lytb"),
    .symbols = vadozOrave2Symbols(),
    .reelShape = {.bouncesOnceBy = 40},
    .payoutFont = {"res/BMFont/vadoz_orave_payout.plist", "payoutnum_lucky_"},
    .payTable = {inFolder("paytable_lucky2.lytb"), {0, 1, 12, 2, 3, 4, 5, 6, 7, 8, 9, 10}, shownPays()},
    .music = {.normal = inFolder("sound/bgm_lucky2_normal.mp3"),
              .bonus = inFolder("sound/bgm_lucky2_bonus.mp3"),
              .bonusIn = inFolder("sound/bgm_lucky2_bonus_in.mp3"),
              .bonusOut = inFolder("sound/bgm_lucky2_bonus_out.mp3"),
              .isLoweredByWins = false},
    .effects = {.scatter = inFolder("sound/eff_lucky2_scatter_0{}.mp3"),
                .expectation = inFolder("sound/eff_scatter_particle.mp3"),
                .win = inFolder("sound/eff_win.mp3"),
                .soundsEachLanding = false,
                .others = {inFolder("sound/eff_wheel.mp3")}},
    .scatterTimeline = "eff_lucky_scatter",
    .multiplier = {.timeline = "eff_lucky_multi", .superFastPictures = multiplierPictures("VadozOrave2_v2")},
    .freeSpins = kCloverFreeSpins,
    .result = {.lineChain = {.isOn = true}},
};

// The limits of a wheel win are counted in line bets: at a line bet of 10 they are 3,000, 6,000,
// 9,000 and 18,000.
const VadozOraveEdition VadozOrave2::kEdition{
    .sheets = kSheets,
    .wheelSound = inFolder("sound/eff_wheel.mp3"),
    .wheelScreen = WheelScreen::AboveTheReels,
    .firstWheelAt = 4,
    .wheelWins = {rules::PayUnit::LineBet, {300, 600, 900, 1800}},
    .stopsAudioOnExit = false,
    .flightOfWheelWin = true,
};

void VadozOrave2::makeReelIndex() {
    _reels->strips().setLength(kStripLength);
    // The choice follows the mode at the moment of the call, so a call made before the mode
    // changes selects the strips of the mode that is ending.
    _reels->strips().select(_freeSpins.isBonusMode() ? rules::kFreeSpinStrips : rules::kNormalStrips);
}

}  // namespace vorpa
