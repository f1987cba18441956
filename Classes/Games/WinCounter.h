#pragma once

#include <functional>

#include "Classes/Games/Cabinet.h"

namespace vorpa {

/// The large figure over the reels that counts a win up and then hands it on.
class WinCounter {
public:
    static constexpr Seconds kCountDuration = CountingFigure::kCountDuration;

    explicit WinCounter(Cabinet& cabinet) : _cabinet(cabinet) {}

    /// Makes the figure, in the machine's own digits, in place of any that the layout has, at `home`.
    void build(Node& machine, const PayoutFont& font, Vec2 home);
    /// Where the figure stands while it counts.
    Vec2 home() const { return _home; }
    /// One that pulses swells once, for a multiplied win.
    void countUp(Chips win, bool pulses, std::function<void()> then, Seconds duration = kCountDuration);
    void fadeAway(std::function<void()> then);
    /// Sinks into the control panel's total.
    void dropIntoTotal(std::function<void()> then);
    void hide() { figure().setVisible(false); }
    /// Still counting a win up, or handing it on.
    bool isBusy() const { return figure().hasActions(); }

private:
    BasePayoutMoney& figure() const { return *_cabinet.winMoneyBigDrawer; }
    void leaveBy(const Action& exit, std::function<void()> then);

    Cabinet& _cabinet;
    Vec2 _home;
};

}  // namespace vorpa
