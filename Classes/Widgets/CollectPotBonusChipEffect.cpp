#include "Classes/Widgets/CollectPotBonusChipEffect.h"

#include "Engine/Director.h"

namespace vorpa {
namespace {

constexpr int kCoinCount = 20;
constexpr int kStraightCoins = 3;  ///< the first few go almost straight up and down
constexpr float kFallDepth = 500;

Seconds burstTime(int index) {
    return 0.7 + 0.01 * index;
}

/// Up out of the pot and down past it: even coins to the right, odd ones to the left.
Action burst(int index) {
    Random& random = director().random();
    const bool isStraight = index < kStraightCoins;
    const int side = index % 2 ? -1 : 1;
    const int spread = side * random.below(isStraight ? 5 : 300);
    const int drift = side * (isStraight ? 10 : 100);
    const int rise = random.between(150, 249);
    return act::bezierBy(burstTime(index), {spread, rise}, {spread, 0}, {spread + drift, -kFallDepth});
}

}  // namespace

void CollectPotBonusChipEffect::start(Chips amount, Vec2 startPoint) {
    create<CollectPotBonusChipEffect>(amount, startPoint)->launch(kCoinCount);
}

Action CollectPotBonusChipEffect::path(int index) const {
    return act::sequence({act::show(), burst(index), swoop(0.2 + 0.01 * index)});
}

Action CollectPotBonusChipEffect::shrinking(int index) const {
    return act::sequence({act::delay(burstTime(index)), act::scaleTo(0.2, kLandingScale)});
}

}  // namespace vorpa
