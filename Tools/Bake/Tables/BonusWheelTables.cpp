#include <fmt/format.h>

#include "Rules/Machines/DazevazAdiviviv.h"
#include "Rules/Machines/VadozOrave.h"
#include "Rules/Machines/ViridiReDazovir.h"
#include "Rules/WheelFace.h"
#include "Tools/Bake/Value.h"

namespace vorpa::bake {

/// `tieredWheelSpins`: by machine, the free spins that the wheel's spin cells of each tier print, from the table that
/// the server pays from (the manor's two cells a tier, the temple's one).
/// `threeWheelFaces`: what the three bonus wheels of the three-wheel machine print, each clockwise from the pointer,
/// from the table that the server pays from: line bets, then two factors.
void addBonusWheelTables(Value& tables) {
    for (const auto& spins : rules::kDazevazAdivivivWheelSpins)
        tables["tieredWheelSpins"]["DazevazAdiviviv"].push_back(Value::array({spins[0], spins[1]}));
    for (const int spins : rules::kViridiReDazovirWheelSpins)
        tables["tieredWheelSpins"]["ViridiReDazovir"].push_back(spins);
    Value& faces = tables["threeWheelFaces"];
    for (const int value : rules::clockwiseFace(rules::kFirstWheelValues))
        faces[0].push_back(fmt::format("{}", value));
    for (const int tenths : rules::clockwiseFace(rules::kSecondWheelTenths))
        faces[1].push_back(fmt::format("x{}.{}", tenths / 10, tenths % 10));
    for (const int value : rules::clockwiseFace(rules::kThirdWheelValues))
        faces[2].push_back(fmt::format("x{}", value));
}

}  // namespace vorpa::bake
