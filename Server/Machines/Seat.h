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

/// A step of a round as the client is told of it, kept to be told again to a client that asks for it again.
struct ToldRound {
    /// `Machine::stepOf` the request; empty when there is none.
    std::string step;
    Json members = Json::object();
    Chips win = 0;

    VORPA_STATE(ToldRound, step, members, win)
};

/// What is stored of one player at one machine: `player.state<Seat>(kind)`.
struct Seat : MachineState {
    /// Of the last paid spin, which its free spins and its respin keep.
    Chips totalBet = 0;
    ToldSpin lastSpin;
    /// The one that began the present run of free spins.
    ToldSpin trigger;
    /// The last step of the machine's round that was played, until a paid spin or a visit.
    ToldRound lastRound;

    VORPA_STATE(Seat, freeSpins, isRespinOwed, counters, kept, roundOwed, round, paidSpins, hasCome, totalBet, lastSpin,
                trigger, lastRound)
};

}  // namespace vorpa::server
