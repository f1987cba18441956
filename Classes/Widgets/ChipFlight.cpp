/*
 * Sends coins along paths that a subclass chooses and counts them in. `launch` gives each hidden
 * coin two actions side by side, `path` and `shrinking`, and the end of its path calls
 * `removeSprite`. The first landing sends the amount and the last removes the flight, so a launch
 * needs at least one coin.
 */
#include "Classes/Widgets/ChipFlight.h"

#include "Classes/Core/Events.h"
#include "Classes/Widgets/ZOrder.h"
#include "Engine/Director.h"
#include "Engine/Layout/Layout.h"
#include "Engine/Nodes/Particles.h"

namespace vorpa {
namespace {

constexpr float kStartScale = 0.7f;
constexpr Seconds kTrailTime = 0.7;
constexpr Seconds kBurstTime = 0.2;
constexpr float kBurstScale = 0.5f;

Ref<Particles> stars(Seconds time) {
    return create<Particles>(ParticleSettings{
        .image = "res/Eff/stars.png",
        .count = 3,
        .duration = time,
        .life = time,
        .speed = 200,
        .startColor = {255, 255, 0},
        .endColor = kWhite,
    });
}

/// An unseen stand-in when the layout is missing, so that the amount still reaches the top bar.
Ref<Node> spinningCoin() {
    const Ref<Node> coin = readLayout("res/Eff/get_coin.lytb");
    if (!coin) return create<Node>();

    coin->addChild(stars(kTrailTime), 2);
    coin->playTimeline(director().random().below(2) ? "coin_spin_v" : "coin_spin");
    return coin;
}

}  // namespace

void ChipFlight::launch(int coinCount) {
    Scene* scene = director().runningScene();
    // Without a scene no coin flies and no amount is sent.
    if (!scene) return;

    _coinsInTheAir = coinCount;
    for (int index = 0; index < coinCount; ++index) {
        Node* coin = addChild(spinningCoin());
        coin->setScale(kStartScale);
        coin->setPosition(_startPoint);
        coin->setVisible(false);
        coin->run(act::sequence({path(index), act::call([this, coin] { removeSprite(*coin); })}));
        coin->run(shrinking(index));
    }
    scene->addChild(this, z::kFlyingChips);
}

Action ChipFlight::swoop(Seconds duration) const {
    const int swing = director().random().between(100, 499);
    // From {565, 30} with a swing of 200, the curve is pulled towards {365, 91.5} first and {288,
    // 214.5} next, and ends at {188, 615}.
    const Vec2 outward{_startPoint.x - swing, _startPoint.y + 0.1 * kEndPoint.y};
    const Vec2 homeward{kEndPoint.x + swing / 2, _startPoint.y + 0.3 * kEndPoint.y};
    return act::bezierTo(duration, outward, homeward, kEndPoint);
}

void ChipFlight::removeSprite(Node& coin) {
    // The burst goes to the flight's parent, since the flight itself may leave with this very
    // coin.
    Particles* burst = parent()->addChild(stars(kBurstTime), z::kFlyingChips);
    burst->setPosition(coin.position());
    burst->setScale(kBurstScale);
    coin.removeFromParent();

    if (!std::exchange(_isBalanceSent, true)) dispatch(events::kIncreaseMoney, {.balance = _collectMoney});
    // This comes last, because it may let go of the flight.
    if (--_coinsInTheAir == 0) removeFromParent();
}

}  // namespace vorpa
