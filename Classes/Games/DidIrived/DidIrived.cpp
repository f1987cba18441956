/*
 * Describes this slot purely as data, joining the rules of rules::kClassic to its own layout,
 * symbol art, sounds and settings. The class overrides nothing: its constructor hands the
 * description to BaseSlot, which runs the game from it.
 */
#include "Classes/Games/DidIrived/DidIrived.h"

#include "Rules/Machines/Classic.h"

namespace vorpa {

// Designated initializers must keep the order in which the struct declares its fields, and a field
// left out, such as the bonus music, takes its default. The symbol entries pair a picture with an
// animation and carry no number, so their order in the list matters: wild first, scatter last.
const MachineDescription DidIrived::kDescription{
    .kind = SlotKind::DidIrived,
    .name = "DidIrived",
    .rules = rules::kClassic,
    .layout = "DidIrived_v2/DidIrived.lytb",
    .symbols = symbolsIn("DidIrived_v2",
                         {
                             {"icon_vip_wild.png", "icon_vip_wild.lytb"},
                             {"icon_vip_high.png", "icon_vip_high.lytb"},
                             {"icon_vip_middle1.png", "icon_vip_middle1.lytb"},
                             {"icon_vip_middle2.png", "icon_vip_middle2.lytb"},
                             {"icon_vip_middle3.png", "icon_vip_middle3.lytb"},
                             {"icon_vip_middle4.png", "icon_vip_middle4.lytb"},
                             {"icon_vip_low1.png", "icon_vip_low1.lytb"},
                             {"icon_vip_low2.png", "icon_vip_low2.lytb"},
                             {"icon_vip_low3.png", "icon_vip_low3.lytb"},
                             {"icon_vip_low4.png", "icon_vip_low4.lytb"},
                             {"icon_vip_scatter.png", "icon_vip_scatter.lytb"},
                         }),
    .reelShape = {.gap = {0, 0}},
    .payoutFont = {"res/BMFont/vip_payout.plist", "vip_payout_"},
    .payTable = {"DidIrived_v2/paytable_vip.lytb"},
    .music = {.normal = "DidIrived_v2/sound/bgm_vip_normal.mp3", .bonusOut = "DidIrived_v2/sound/eff_VIP_bonusout.mp3"},
    .effects = {.hasSuperFastScatter = true,
                .expectation = "DidIrived_v2/sound/eff_scatter_particle.mp3",
                .win = "DidIrived_v2/sound/eff_win.mp3"},
    .scatterTimeline = "eff_vip_scatter",
    .freeSpins = {.offersToShareLongRun = true},
    .keepsUntoldSpinsLeft = false,
    .redrawsBalanceOnEntry = false,
};

}  // namespace vorpa
