#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace vorpa {

struct SoakOptions {
    std::uint64_t seed = 1;
    double minutes = 1;  ///< of game time
    /// Requests also fail in every way the network and a damaged answer can, and the game is killed and restarted.
    bool faults = false;
    /// The game's own program, which the faults also end at once by SIGKILL, on the player's files; none spares it.
    std::filesystem::path program;
    /// Warnings that contain one of these do not stop it, such as those of a screen that is still to be built.
    std::vector<std::string> allowedWarnings;
};

/// Where a soak went, and why it stopped if it did not last.
struct SoakReport {
    std::string failure;  ///< empty when it lasted
    std::vector<std::string> lastSteps;
    std::map<std::string, int> visits;  ///< how often each screen and popup came to the front
    /// The nodes and listeners of each quiet lobby, in the order of the visits.
    std::vector<std::pair<int, int>> lobbyCounts;
    std::int64_t taps = 0;
    std::int64_t spins = 0;  ///< that the server played
    /// By machine, what it came to: "free spins", "a round", "a pick" and the popups that the machine raised, and what
    /// the server dealt of its feature class ("a deal", "a chain", "a jackpot", "its feature spin").
    std::map<std::string, std::set<std::string>> reached;
    /// By machine, the paid spins that the server played there, for every player that the run logged in as.
    std::map<std::string, int> paidSpins;
    int reloads = 0;
    int faults = 0;
    /// Kills inside free spins, a round or a kept table, after which the machine took it up again.
    int killsInside = 0;
    /// Of those, the kills of the game's own program by SIGKILL.
    int realKills = 0;
    /// By machine, what the kills inside were inside of: "free spins", "a round", "a kept table", and how many.
    std::map<std::string, std::map<std::string, int>> killedInside;
};

/// Plays a new player with random taps and back keys, weighted so that it gets everywhere, and the same for the same
/// seed. It seeks the machines in an order drawn from the seed, each until the server has dealt it its free spins and
/// its feature, so that over a few seeds it plays them all. It stops at a warning (when there are no faults), a screen
/// that has offered nothing to tap for a minute, a shown balance that is not the server's after a reload, a server
/// whose books do not add up to its balance after a restart, a machine that does not take up what it owed at the same
/// bet after a kill, listeners or nodes that have grown on three lobby visits in a row, or anything that the pilot
/// could not do.
SoakReport soak(const SoakOptions& options);

}  // namespace vorpa
