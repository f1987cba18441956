#pragma once

#include "Classes/Games/BaseIcon.h"

namespace vorpa {

/// A symbol of the manor's normal reels, a cell of 160 by 160.
class DazevazAdivivivIcon : public BaseIcon {
public:
    static const MachineDescription& description();
    explicit DazevazAdivivivIcon(rules::Symbol symbol) : BaseIcon(description(), symbol) {}

    /// A winner shown at super-fast pace keeps its picture.
    void setHitColorAtSuperFastMode() override { setDefaultColor(); }
};

/// A symbol of the bonus reels, half as tall, with pictures of its own. A bonus wild rides and lands under a plain
/// picture drawn at random as it comes in, and shows itself when it is bitten.
class DazevazAdivivivBonusIcon : public BaseIcon {
public:
    static const MachineDescription kBonusReels;
    explicit DazevazAdivivivBonusIcon(rules::Symbol symbol) : BaseIcon(kBonusReels, symbol) {}

    void changeIcon(rules::Symbol symbol) override;
    void clean() override;
    bool isBitten() const { return _isBitten; }
    /// Turns red and shows the wild that it is.
    void bite();

private:
    bool _isBitten = false;
    rules::Symbol _disguise = 0;
};

}  // namespace vorpa
