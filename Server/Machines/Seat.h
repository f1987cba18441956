#pragma once

#include "Rules/Chips.h"
#include "Server/Machines/Spin.h"
#include "Server/StateBag.h"

namespace vorpa::server {

/// A spin as the client is told of it. It is kept, to be told again to a client that never heard it.
struct ToldSpin {
    rules::Stops stops;  ///< empty when there is none
    Numbers members;
    Chips win = 0;
    bool awardsFreeSpins = false;
    bool wasFree = false;
    bool wasRespin = false;

    VORPA_STATE(ToldSpin, stops, members, win, awardsFreeSpins, wasFree, wasRespin)
};

/// What is stored of one player at one machine: `player.state<Seat>(kind)`.
struct Seat : MachineState {
    /// Of the last paid spin, which its free spins and its respin keep.
    Chips totalBet = 0;
    ToldSpin lastSpin;
    /// The one that began the present run of free spins.
    ToldSpin trigger;

    VORPA_STATE(Seat, freeSpins, isRespinOwed, counters, kept, paidSpins, hasCome, totalBet, lastSpin, trigger)
};

}  // namespace vorpa::server
