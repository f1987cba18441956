/*
 * Staggers seven coins by their index, each leaving 0.1 seconds after the one before.
 */
#include "Classes/Widgets/CollectChipEffect.h"

namespace vorpa {
namespace {

constexpr int kCoinCount = 7;
constexpr Seconds kCoinGap = 0.1;

}  // namespace

void CollectChipEffect::start(Chips amount, Vec2 startPoint) {
    create<CollectChipEffect>(amount, startPoint)->launch(kCoinCount);
}

Action CollectChipEffect::path(int index) const {
    return act::sequence({act::delay(kCoinGap * index), act::show(), swoop(0.6 + 0.01 * index)});
}

Action CollectChipEffect::shrinking(int index) const {
    // Takes a second, longer than the 0.6 to 0.66 of the flight, so a coin lands before it is down
    // to `kLandingScale`.
    return act::sequence({act::delay(kCoinGap * index), act::scaleTo(1, kLandingScale)});
}

}  // namespace vorpa
