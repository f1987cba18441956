#pragma once

#include "Engine/Scene/Node.h"
#include "Rules/Chips.h"

namespace vorpa {

/// Coins on their way to the balance in the top bar. The first to land has the bar count the amount up, and the last
/// takes the flight off the scene. It only shows: the balance itself comes from the server.
class ChipFlight : public Node {
protected:
    static constexpr Vec2 kEndPoint{188, 615};
    static constexpr float kLandingScale = 0.3f;

    ChipFlight(Chips amount, Vec2 startPoint) : _collectMoney(amount), _startPoint(startPoint) {}

    /// Joins the running scene and sends the coins off.
    void launch(int coinCount);
    /// What a coin, hidden at the start point, does until it lands.
    virtual Action path(int index) const = 0;
    /// What it does meanwhile; the landing cuts this short.
    virtual Action shrinking(int index) const = 0;
    /// A random curve to the balance.
    Action swoop(Seconds duration) const;

private:
    void removeSprite(Node& coin);

    Chips _collectMoney;
    Vec2 _startPoint;
    int _coinsInTheAir = 0;
    bool _isBalanceSent = false;
};

}  // namespace vorpa
