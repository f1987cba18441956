/*
 * Supplies the pictures, sounds and timings with which ZezadivEze's code plays as this machine.
 * The constructor hands kDescription and kShow to that class and overrides nothing, so a change of
 * behaviour belongs there and a change of looks here.
 */
#include "Classes/Games/VevidoDezuzar/VevidoDezuzar.h"

#include "Rules/Machines/ZezadivEze.h"

namespace vorpa {
namespace {

// Being constexpr, it is ready before kDescription and kShow are built with it. The bonus
// indicator does not use it and names the folder itself.
constexpr MachineFolder inFolder{"VevidoDezuzar_v2"};

}  // namespace

// The pay table lists all eleven symbols, 0 to 10, by their position above; a symbol added or
// moved there needs the same change in that list.
const MachineDescription VevidoDezuzar::kDescription{
    .kind = SlotKind::VevidoDezuzar,
    .name = "Vevido Dezuzar",
    .rules = rules::kVevidoDezuzar,
    .layout = inFolder("VevidoDezuzar.lytb"),
    .symbols = symbolsIn(inFolder.name,
                         {
                             {"icon_wild.png", "icon_lovely_wild.lytb"},
                             {"icon_high.png", "icon_lovely_high.lytb"},
                             {"icon_middle1.png", "icon_lovely_dog1.lytb"},
                             {"icon_middle2.png", "icon_lovely_dog2.lytb"},
                             {"icon_middle3.png", "icon_lovely_dog3.lytb"},
                             {"icon_middle4.png", "icon_lovely_dog4.lytb"},
                             {"icon_low1.png", "icon_lovely_cat1.lytb"},
                             {"icon_low2.png", "icon_lovely_cat2.lytb"},
                             {"icon_low3.png", "icon_lovely_cat3.lytb"},
                             {"icon_low4.png", "icon_lovely_cat4.lytb"},
                             {"icon_low5.png", "icon_lovely_cat5.lytb"},
                         }),
    .reelShape = {.gap = {0, 0}},
    .payoutFont = {"res/BMFont/kitties_payout.plist", "kitties_payout_"},
    .payTable = {inFolder("paytable_lovely.lytb"), {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
    .music = {.normal = inFolder("sound/bgm_kitties_normal.mp3"),
              .bonus = inFolder("sound/bgm_kitties_bonus.mp3"),
              .bonusIn = inFolder("sound/bgm_bonus_in.mp3")},
    .effects = {.expectation = inFolder("sound/eff_scatter_particle.mp3"),
                .win = inFolder("sound/eff_win.mp3"),
                .others = {inFolder("sound/eff_bonus_pop1.mp3"), inFolder("sound/eff_bonus_pop2.mp3")}},
    .scatterTimeline = "eff_lovely_scatter",
    .freeSpins = {.entry = FreeSpinEntry::Screen},
};

// The two sounds come 2 s apart, at 0.5 and 2.5. Both files also stand among the description's
// other effects, so a new name must be written in both places.
const WildPatternShow VevidoDezuzar::kShow{
    .fallLayout = inFolder("bonus_lovely_heart.lytb"),
    .sounds = {{0.5, inFolder("sound/eff_bonus_pop1.mp3")}, {2.5, inFolder("sound/eff_bonus_pop2.mp3")}},
};

}  // namespace vorpa
