#pragma once

#include <functional>
#include <map>
#include <optional>

#include "Classes/Games/MachineDescription.h"
#include "Classes/Widgets/Achievement.h"
#include "Classes/Widgets/BasePopup.h"

namespace vorpa {

/// The popups that a result can call for, in the order in which they open, with what their `Achievement` holds. A
/// machine's own popup takes a number of its own between them, such as `GamePopup{25}` for one after the big wins,
/// and is defined by the machine.
enum class GamePopup : int {
    BonusBigWin = 20,    ///< amount; count: the tier, as `bigWin` gives it
    BigWin = 21,         ///< likewise
    FiveKind = 40,       ///< picture
    LeftBonusSpin = 41,  ///< count: the free spins won
    Wild = 42,           ///< amount
    GetTicket = 60,      ///< count: 0 bronze, 1 silver, 2 gold
    TournamentCollect = 61,
};

/// A big win with its tier, 0 to 3, which goes by how many units of the bet it is; none below the lowest limit.
std::optional<Achievement> bigWin(Chips amount, Chips unit, const BigWinLimits& limits = {});

/// Opens the popups that are due, one at a time. A pass begins with a result and ends when none is left; outside a
/// pass, and while its popup is still up, whatever else closes in the machine means nothing to it.
class PopupQueue {
public:
    /// Opens a popup for what it celebrates; null when it cannot.
    using Opener = std::function<BasePopup*(const Achievement&)>;

    explicit PopupQueue(const MachineDescription& machine);

    /// Lets the machine raise a popup of its own.
    void define(GamePopup popup, Opener open);
    /// The same for one that is only a layout with its achievement.
    void define(GamePopup popup, std::string_view layout, bool dimmed = false);
    void raise(GamePopup popup, Achievement achievement = {});
    bool isEmpty() const { return _due.empty(); }

    void beginPass() { _isPassOpen = true; }
    /// Opens the next popup, if it is time to. True when that ends the pass instead.
    bool advance();

private:
    const MachineDescription& _machine;
    std::map<GamePopup, Opener> _openers;
    std::map<GamePopup, Achievement> _due;
    Ref<BasePopup> _shown;
    bool _isPassOpen = false;
    bool _ticketPending = false;
};

}  // namespace vorpa
