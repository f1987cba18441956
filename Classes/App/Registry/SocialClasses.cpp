#include "Classes/Social/Share5Kind.h"
#include "Classes/Social/ShareDailyBonus.h"
#include "Classes/Social/ShareDailyStamp.h"
#include "Classes/Social/ShareFP.h"
#include "Classes/Social/ShareGetTicket.h"
#include "Classes/Social/ShareIncaCombo.h"
#include "Classes/Social/ShareInvite.h"
#include "Classes/Social/ShareLeftBonusSpin.h"
#include "Classes/Social/ShareRandomBox.h"
#include "Classes/Social/ShareWheelOfLuck.h"
#include "Classes/Social/ShareWild.h"
#include "Classes/Social/StickerPopup.h"
#include "Engine/Layout/Layout.h"

namespace vorpa {

void registerSocialClasses(LayoutRegistry& registry) {
    registry.add<Share5Kind>("Share5Kind");
    registry.add<ShareDailyBonus>("ShareDailyBonus");
    registry.add<ShareDailyStamp>("ShareDailyStamp");
    registry.add<ShareFP>("ShareFP");
    registry.add<ShareGetTicket>("ShareGetTicket");
    registry.add<ShareIncaCombo>("ShareIncaCombo");
    registry.add<ShareInvite>("ShareInvite");
    registry.add<ShareLeftBonusSpin>("ShareLeftBonusSpin");
    registry.add<ShareRandomBox>("ShareRandomBox");
    registry.add<ShareWheelOfLuck>("ShareWheelOfLuck");
    registry.add<ShareWild>("ShareWild");
    registry.add<StickerPopup>("StickerPopup");
}

}  // namespace vorpa
