#include <fmt/format.h>

#include "Rules/Machines/VadozOrave.h"
#include "Rules/WheelFace.h"
#include "Tools/Bake/Value.h"

namespace vorpa::bake {

/// `threeWheelFaces`: what the three bonus wheels of the three-wheel machine print, each clockwise from the pointer,
/// from the table that the server pays from: line bets, then two factors.
void addBonusWheelTables(Value& tables) {
    Value& faces = tables["threeWheelFaces"];
    for (const int value : rules::clockwiseFace(rules::kFirstWheelValues))
        faces[0].push_back(fmt::format("{}", value));
    for (const int tenths : rules::clockwiseFace(rules::kSecondWheelTenths))
        faces[1].push_back(fmt::format("x{}.{}", tenths / 10, tenths % 10));
    for (const int value : rules::clockwiseFace(rules::kThirdWheelValues))
        faces[2].push_back(fmt::format("x{}", value));
}

}  // namespace vorpa::bake
