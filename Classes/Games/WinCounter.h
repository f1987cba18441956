#pragma once

#include <functional>
#include <memory>
#include <vector>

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
    /// Hands on at once whatever it is counting or handing on, so that its credit is not lost to the next count.
    void settle();

private:
    BasePayoutMoney& figure() const { return *_cabinet.winMoneyBigDrawer; }
    Action pulse() const;
    void leaveBy(const Action& exit, std::function<void()> then);

    void goHome();
    void runCounted(const std::shared_ptr<std::function<void()>>& counted);

    Cabinet& _cabinet;
    Vec2 _home;
    /// What comes once each count is up, and once the figure has gone, while they are still to come.
    std::vector<std::shared_ptr<std::function<void()>>> _onCounted;
    std::function<void()> _onGone;
};

}  // namespace vorpa
