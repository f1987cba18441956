/*
 * Links the names that layouts use for the general building blocks, such as labels, animation
 * nodes, crop nodes and basic popups, to their classes.
 */
#include "Classes/Widgets/BaseAnimationNode.h"
#include "Classes/Widgets/BaseBMLabel.h"
#include "Classes/Widgets/BasePayoutMoney.h"
#include "Classes/Widgets/CropNode.h"
#include "Classes/Widgets/LoadIndicatorBlock.h"
#include "Classes/Widgets/MiniPopup.h"
#include "Engine/Layout/Layout.h"

namespace vorpa {

void registerWidgetClasses(LayoutRegistry& registry) {
    registry.add<BaseAnimationNode>("BaseAnimationNode");
    registry.add<BaseBMLabel>("BaseBMLabel");
    registry.add<BasePayoutMoney>("BasePayoutMoney");
    // Comes in through a header of another name.
    registry.add<BasePopup>("BasePopup");
    registry.add<CropNode>("CropNode");
    registry.add<LoadIndicatorBlock>("LoadIndicatorBlock");
    registry.add<MiniPopup>("MiniPopup");
}

}  // namespace vorpa
