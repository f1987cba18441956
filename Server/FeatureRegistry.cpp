/*
 * Joins the features to the answers and to spins through two tables fixed at compile time. One
 * pairs a target object with a function that adds to it; the other lists functions told of a
 * paid-out spin. Both are walked from top to bottom, so the order of entries is the order of
 * calls.
 */
#include "Server/FeatureRegistry.h"

#include <initializer_list>

namespace vorpa::server {

using Contributor = void(Request& request, Json& object);
using SpinObserver = void(Request& request, const SpinReport& spin);

// Core
Contributor addCountdowns, addMachineStates;
// An alias of a function type declares a function here, not a pointer. The definition needs the
// same parameters in this namespace, or the link fails.
SpinObserver offerSpinShares;

// Machines
Contributor addMachinePools;

// Lobby
Contributor addLobbyNews, addLobbyChip, addSpecialGift, addLikeUs;

// Rooms
Contributor addSeatRecords;

// Store
Contributor addFirstPurchase, addAmazingDeal, addChipPlans;

// Bonuses
Contributor addDailyStamp, addPetReward, addRazaHat;

// Jackpot wheel
Contributor addJackpotPrizes;

// Tournaments
Contributor addTournamentToEntry, addTournamentToSpin, addTournamentPrize;
SpinObserver scoreTournamentSpin;

// Friends
Contributor keepFriends, addFriendGifts, addReview;

namespace {

// A function that fills several targets has one entry for each, as addCountdowns has three.
struct Contribution {
    To target;
    Contributor* add;
};

// clang-format off
constexpr std::initializer_list<Contribution> kContributions{
    // Core
    {To::Login, addCountdowns},
    {To::Login, addMachineStates},
    {To::Loading, addCountdowns},
    {To::Loading, addMachineStates},
    {To::EnterGame, addCountdowns},

    // Machines
    {To::Loading, addMachinePools},

    // Lobby
    {To::Loading, addLobbyNews},
    {To::Loading, addLobbyChip},
    {To::Loading, addSpecialGift},
    {To::Loading, addLikeUs},

    // Rooms
    {To::Loading, addSeatRecords},

    // Store
    {To::Loading, addFirstPurchase},
    {To::Loading, addAmazingDeal},
    {To::Loading, addChipPlans},

    // Bonuses
    {To::Loading, addDailyStamp},
    {To::Loading, addPetReward},
    {To::Loading, addRazaHat},

    // Jackpot wheel
    {To::UserInfo, addJackpotPrizes},

    // Tournaments
    {To::EnterGame, addTournamentToEntry},
    {To::Game, addTournamentToSpin},
    {To::Loading, addTournamentPrize},

    // Friends
    {To::Login, keepFriends},
    {To::Loading, addFriendGifts},
    {To::Loading, addReview},
};

// A new observer must be both declared above and listed here, or it is not called.
constexpr std::initializer_list<SpinObserver*> kSpinObservers{
    // Core
    offerSpinShares,

    // Machines

    // Lobby

    // Jackpot wheel

    // Tournaments
    scoreTournamentSpin,
};
// clang-format on

}  // namespace

void contribute(To target, Request& request, Json& object) {
    for (const Contribution& contribution : kContributions) {
        // For To::EnterGame this calls addCountdowns, then addTournamentToEntry, on the same
        // object; a target without entries would leave it unchanged.
        if (contribution.target == target) contribution.add(request, object);
    }
}

void reportSpin(Request& request, const SpinReport& spin) {
    for (SpinObserver* observe : kSpinObservers) {
        // An exception from one observer would keep the later ones from hearing of the spin.
        observe(request, spin);
    }
}

}  // namespace vorpa::server
