#pragma once

#include "Rules/Chips.h"

namespace vorpa {

/// Keeps the top bar's balance in step with the show. The server's balance holds a win from the moment of the answer,
/// but the bar is to gain it only when the win is presented, and only once.
class ShownBalance {
public:
    /// Takes a bet off the bar and shows the experience that it earns.
    void stake(Chips bet);
    /// An answer has taken the balance from `before` to `after`, and says that the spin won `win`.
    void settle(Chips before, Chips after, Chips win);
    /// What of `amount` the bar has yet to gain. The caller adds that.
    Chips collect(Chips amount);
    /// The bar has been redrawn with the server's balance, wins and all.
    void markRefreshed();
    /// Redraws the bar if the server has done what the show has not, as when an answer was lost.
    void reconcile();

private:
    Chips _staked = 0;
    Chips _uncollected = 0;
    bool _hasDrifted = false;
};

}  // namespace vorpa
