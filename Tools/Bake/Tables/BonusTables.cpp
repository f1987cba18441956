#include <fmt/format.h>

#include "Rules/DailyBonus.h"
#include "Rules/SpecialBonuses.h"
#include "Rules/WheelFace.h"
#include "Tools/Bake/Value.h"

namespace vorpa::bake {
namespace {

std::string timesText(double factor) {
    return fmt::format("x{}", factor);
}

}  // namespace

/// `luckFaces`, `dailyChipFaces` and `dailyMultiplierFaces`: the faces of the wheel of luck and of the two daily bonus
/// wheels, clockwise from the pointer, from the tables that the server pays from.
void addBonusTables(Value& tables) {
    for (const rules::LuckSegment& segment : rules::clockwiseFace(rules::kLuckSegments)) {
        tables["luckFaces"].push_back(timesText(segment.tenths / 10.0));
    }
    for (const rules::DailySegment& segment : rules::clockwiseFace(rules::kDailyChipSegments)) {
        tables["dailyChipFaces"].push_back(segment.value);
    }
    for (const rules::DailySegment& segment : rules::clockwiseFace(rules::kDailyMultiplierSegments)) {
        tables["dailyMultiplierFaces"].push_back(timesText(segment.value));
    }
}

}  // namespace vorpa::bake
