#pragma once

#include "Server/Request.h"

namespace vorpa::server {

/// The objects that several features fill together: four answers' "response", and the player's record.
enum class To { Login, Loading, EnterGame, Game, UserInfo };

struct Outcome;

/// A spin that has been paid out.
struct SpinReport {
    SlotKind machine;
    int tier;
    Chips totalBet;  ///< For a free spin, the bet that its run keeps.
    Chips win;
    bool isFree = false;
    bool isJackpot = false;
    bool completesTicket = false;
    const Outcome* outcome = nullptr;  ///< what the reels show
};

/// Lets every feature add its members to `object`.
void contribute(To target, Request& request, Json& object);

/// Tells every feature of a spin. It comes before the contributions to the spin's answer.
void reportSpin(Request& request, const SpinReport& spin);

}  // namespace vorpa::server
