#include "Rules/JackpotWheel.h"
#include "Rules/WheelFace.h"
#include "Tools/Bake/Value.h"

namespace vorpa::bake {

/// `jackpotWheels`: for each tier, the prize of every wheel index, 0 standing for the jackpot. `jackpotWheelFaces`: the
/// same clockwise from the pin, the jackpot's segment standing out.
void addJackpotTables(Value& tables) {
    for (int tier = 0; tier < rules::kTicketTierCount; ++tier) {
        for (int index = 0; index < rules::kJackpotSegmentCount; ++index) {
            tables["jackpotWheels"][tier].push_back(rules::jackpotWheelPrize(tier, index));
        }
        for (const rules::JackpotSegment& segment : rules::clockwiseFace(rules::kJackpotSegments)) {
            tables["jackpotWheelFaces"][tier].push_back(segment.units == 0
                                                            ? Value{{"text", "JACKPOT"}, {"color", "red"}}
                                                            : Value(rules::kJackpotWheels[tier].unit * segment.units));
        }
    }
}

}  // namespace vorpa::bake
