/*
 * Links the names that layouts use for the shop, the special deals, the chip plans and the VIP
 * screens to their classes.
 */
#include "Classes/Store/AmazingDeal.h"
#include "Classes/Store/ChipPlansCollect.h"
#include "Classes/Store/ChipPlansPopup.h"
#include "Classes/Store/FirstPurchase.h"
#include "Classes/Store/QuickBonusResult.h"
#include "Classes/Store/Shop.h"
#include "Classes/Store/VipClub.h"
#include "Engine/Layout/Layout.h"

namespace vorpa {

void registerStoreClasses(LayoutRegistry& registry) {
    registry.add<AmazingDeal>("AmazingDeal");
    // This class, FirstPurchaseIcon and VipBenefits come in through headers of other names, so
    // look for them by class and not by file.
    registry.add<AmazingDealIcon>("AmazingDealIcon");
    registry.add<ChipPlansCollect>("ChipPlansCollect");
    registry.add<ChipPlansPopup>("ChipPlansPopup");
    registry.add<FirstPurchase>("FirstPurchase");
    registry.add<FirstPurchaseIcon>("FirstPurchaseIcon");
    registry.add<QuickBonusResult>("QuickBonusResult");
    registry.add<Shop>("Shop");
    registry.add<VipBenefits>("VipBenefits");
    registry.add<VipClub>("VipClub");
}

}  // namespace vorpa
