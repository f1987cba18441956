/*
 * Describes the classic machine purely as data: rules, layout, symbol art, fonts and sounds. The
 * description belongs to BaseSlot itself, so this machine adds no behaviour of its own here.
 * Fields that are not named keep their defaults, as the bonus music does.
 */
#include "Classes/Games/BaseSlot.h"
#include "Rules/Machines/Classic.h"

namespace vorpa {

// The place of a pair in the symbol list is the symbol's number in the rules: the wild is 0 and
// the scatter, eleventh in the list, is 10. Moving a row would give symbols each other's pictures.
// Designated initializers must also keep the order in which the struct declares its fields.
const MachineDescription BaseSlot::kDescription{
    .kind = SlotKind::Classic,
    .name = "DeverOrirozi",
    .rules = rules::kClassic,
    .layout = "res/DeverOrirozi/DeverOrirozi.lytb",
    .symbols = symbolsIn("res/DeverOrirozi",
                         {
                             {"icon_vegas_wild.png", "icon_classic_wild.lytb"},
                             {"icon_vegas_high.png", "icon_classic_high.lytb"},
                             {"icon_vegas_7.png", "icon_classic_7.lytb"},
                             {"icon_vegas_bar3.png", "icon_classic_bar3.lytb"},
                             {"icon_vegas_bar2.png", "icon_classic_bar2.lytb"},
                             {"icon_vegas_bar1.png", "icon_classic_bar1.lytb"},
                             {"icon_veags_goldenbell.png", "icon_classic_goldenbell.lytb"},
                             {"icon_vegas_watermelon.png", "icon_classic_watermelon.lytb"},
                             {"icon_vegas_cherry.png", "icon_classic_cherry.lytb"},
                             {"icon_vegas_lemon.png", "icon_classic_lemon.lytb"},
                             {"icon_vegas_scatter.png", "icon_classic_scatter.lytb"},
                         }),
    .payoutFont = {"res/DeverOrirozi/classic_payout.plist", "payoutnum_vegas_"},
    .payTable = {"res/DeverOrirozi/paytable_classic.lytb"},
    .music = {.normal = "res/DeverOrirozi/sound/bgm_classic_normal.mp3",
              .bonusOut = "res/DeverOrirozi/sound/eff_classic_bonusout.mp3"},
    .effects = {.win = "res/DeverOrirozi/sound/eff_win.mp3"},
    .scatterTimeline = "eff_classic_scatter",
    .freeSpins = {.offersToShareLongRun = true},
};

}  // namespace vorpa
