#include "Rules/JackpotWheel.h"
#include "Tools/Bake/Value.h"

namespace vorpa::bake {

/// `jackpotWheels`: for each tier, the prize of every wheel index, 0 standing for the jackpot.
void addJackpotTables(Value& tables) {
    for (int tier = 0; tier < rules::kTicketTierCount; ++tier) {
        for (int index = 0; index < rules::kJackpotSegmentCount; ++index) {
            tables["jackpotWheels"][tier].push_back(rules::jackpotWheelPrize(tier, index));
        }
    }
}

}  // namespace vorpa::bake
