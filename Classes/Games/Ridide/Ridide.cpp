/*
 * Describes one machine purely as data: its rules, pictures, sounds and the switches in which it
 * differs from the defaults. `Ridide` adds no behaviour of its own and only hands this description
 * to `BaseSlot`, so a change to the machine's look or sound is made here.
 */
#include "Classes/Games/Ridide/Ridide.h"

#include "Rules/Machines/Ridide.h"

namespace vorpa {

// Fields that are not named keep the defaults of their struct, and those that are must stay in the
// order in which the struct declares them, or it does not compile. Symbol entries are bare file
// names because the folder is passed once to `symbolsIn`; most other paths spell it out. The gap
// of 2 sets columns of icons 150 wide 152 apart, while rows touch.
const MachineDescription Ridide::kDescription{
    .kind = SlotKind::Ridide,
    .name = "Ridide",
    .rules = rules::kRidide,
    .layout = "Circus_v2/Ridide.lytb",
    .symbols = symbolsIn("Circus_v2",
                         {
                             {"icon_wild.png", "icon_circus_wild.lytb"},
                             {"icon_multi.png", "icon_circus_multi.lytb", "x{}"},
                             {"icon_high.png", "icon_circus_high.lytb"},
                             {"icon_middle1.png", "icon_circus_middle_01.lytb"},
                             {"icon_middle2.png", "icon_circus_middle_02.lytb"},
                             {"icon_middle3.png", "icon_circus_middle_03.lytb"},
                             {"icon_middle4.png", "icon_circus_middle_04.lytb"},
                             {"icon_a.png", "icon_circus_a.lytb"},
                             {"icon_k.png", "icon_circus_k.lytb"},
                             {"icon_q.png", "icon_circus_q.lytb"},
                             {"icon_j.png", "icon_circus_j.lytb"},
                             {"icon_scatter.png", "icon_circus_scatter.lytb"},
                         }),
    .reelShape = {.gap = {2, 0}},
    .payoutFont = {"res/BMFont/circus_payout.plist", "circus_payout_"},
    .payTable = {"Circus_v2/paytable_circus.lytb"},
    .music = {.normal = "Circus_v2/sound/circus_normal_bgm.mp3",
              .bonus = "Circus_v2/sound/circus_bonus_bgm.mp3",
              .bonusIn = "Circus_v2/sound/circus_bonus_in.mp3",
              .isLoweredByWins = false},
    .effects = {.expectation = "Circus_v2/sound/circus_eff_scatter.mp3", .win = "Circus_v2/sound/circus_win.mp3"},
    .scatterTimeline = "eff_circus_scatter",
    .multiplier = {.timeline = "eff_circus_multi",
                   .superFastPictures = {{1, "Circus_v2/icon_multi_wild1.png"},
                                         {2, "Circus_v2/icon_multi_wild2.png"},
                                         {3, "Circus_v2/icon_multi_wild3.png"},
                                         {4, "Circus_v2/icon_multi_wild4.png"}},
                   .picturesOnlyInFreeSpins = true},
    .freeSpins = {.entry = FreeSpinEntry::FadingScreen, .showsTotalOfZero = true},
    .keepsUntoldSpinsLeft = false,
    .redrawsBalanceOnEntry = false,
};

}  // namespace vorpa
