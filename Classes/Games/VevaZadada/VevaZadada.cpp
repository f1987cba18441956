/*
 * Describes a machine that BaseSlot plays unaided: the class overrides nothing, so what sets it
 * apart is the data in kDescription, which its constructor hands to the base. The rules are
 * rules::kRidide, taken from another machine's header, so a change to them for this machine's sake
 * reaches whatever else uses them.
 */
#include "Classes/Games/VevaZadada/VevaZadada.h"

#include "Rules/Machines/Ridide.h"

namespace vorpa {

// The multiplying wild has super-fast pictures for the factors 2, 3 and 4 only, and they are kept
// to free spins; a new factor needs an entry of its own. The braces in "x{}" and in the scatter
// sound stand for a number: with 1 the sound is eff_frog_scatter_01.mp3. symbolsIn() takes the
// folder once, but the other paths spell it out, as does the bonus indicator, so a renamed folder
// must be changed in each.
const MachineDescription VevaZadada::kDescription{
    .kind = SlotKind::VevaZadada,
    .name = "VevaZadada",
    .rules = rules::kRidide,
    .layout = "VevaZadada_v2/VevaZadada.lytb",
    .symbols = symbolsIn("VevaZadada_v2",
                         {
                             {"icon_wild.png", "icon_frog_wild.lytb"},
                             {"icon_multiwild.png", "icon_frog_multi.lytb", "x{}"},
                             {"icon_high.png", "icon_frog_high.lytb"},
                             {"icon_middle_01.png", "icon_frog_princess.lytb"},
                             {"icon_middle_02.png", "icon_frog_king.lytb"},
                             {"icon_middle_03.png", "icon_frog_queen.lytb"},
                             {"icon_middle_04.png", "icon_frog_attendant.lytb"},
                             {"icon_low_a.png", "icon_frog_a.lytb"},
                             {"icon_low_k.png", "icon_frog_k.lytb"},
                             {"icon_low_q.png", "icon_frog_q.lytb"},
                             {"icon_low_j.png", "icon_frog_j.lytb"},
                             {"icon_scatter.png", "icon_frog_scatter.lytb"},
                         }),
    .reelShape = {.gap = {2, 0}},
    .payoutFont = {"res/BMFont/frog_prince_payout.plist", "payoutnum_frog_"},
    .payTable = {"VevaZadada_v2/paytable_frog.lytb"},
    .music = {.normal = "VevaZadada_v2/sound/bgm_frog_normal.mp3",
              .bonus = "VevaZadada_v2/sound/bgm_frog_bonus.mp3",
              .bonusIn = "VevaZadada_v2/sound/bgm_frog_bonus_in.mp3",
              .bonusOut = "VevaZadada_v2/sound/bgm_frog_bonus_out.mp3",
              .isLoweredByWins = false},
    .effects = {.scatter = "VevaZadada_v2/sound/eff_frog_scatter_0{}.mp3", .win = "VevaZadada_v2/sound/eff_win.mp3"},
    .scatterTimeline = "eff_frog_scatter",
    .multiplier = {.timeline = "eff_frog_multi",
                   .superFastPictures = {{2, "VevaZadada_v2/icon_multiwild2.png"},
                                         {3, "VevaZadada_v2/icon_multiwild3.png"},
                                         {4, "VevaZadada_v2/icon_multiwild4.png"}},
                   .picturesOnlyInFreeSpins = true},
    .freeSpins = {.entry = FreeSpinEntry::FadingScreen, .hidesLinesAtEntry = true, .showsTotalOfZero = true},
    .keepsUntoldSpinsLeft = false,
    .redrawsBalanceOnEntry = false,
};

}  // namespace vorpa
