#pragma once

#include <map>

#include "Classes/Games/MachineDescription.h"
#include "Classes/Widgets/Achievement.h"
#include "Classes/Widgets/BasePopup.h"

namespace vorpa {

/// The popups that a result can call for, in the order in which they open, with what their `Achievement` holds.
enum class GamePopup {
    MillionaireJackpot,  ///< amount
    MillionaireMax,
    BonusBigWin,    ///< amount; count: the tier, as `bigWin` gives it
    BigWin,         ///< likewise
    Jackpot,        ///< amount; count: the jackpot symbols, 7 to 9
    StarJackpot,    ///< likewise
    FiveKind,       ///< picture
    LeftBonusSpin,  ///< count: the free spins won
    Wild,           ///< amount
    IncaCombo,      ///< count: the cascades
    GetTicket,      ///< count: 0 bronze, 1 silver, 2 gold
    TournamentCollect,
};

/// A big win with its tier, 0 to 3, which goes by how many line bets it is.
Achievement bigWin(Chips amount, Chips lineBet);

/// Opens the popups that are due, one at a time. A pass begins with a result and ends when none is left; outside a
/// pass, and while its popup is still up, whatever else closes in the machine means nothing to it.
class PopupQueue {
public:
    explicit PopupQueue(const MachineDescription& machine) : _machine(machine) {}

    void raise(GamePopup popup, Achievement achievement = {});
    bool isEmpty() const { return _due.empty(); }

    void beginPass() { _isPassOpen = true; }
    /// Opens the next popup, if it is time to. True when that ends the pass instead.
    bool advance();

private:
    const MachineDescription& _machine;
    std::map<GamePopup, Achievement> _due;
    Ref<BasePopup> _shown;
    bool _isPassOpen = false;
    bool _ticketPending = false;
};

}  // namespace vorpa
