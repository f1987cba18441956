#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Rules/Chips.h"
#include "Server/StateBag.h"

namespace vorpa::server {

/// A jackpot that somebody won, for the winners' lists and the banner.
struct JackpotWin {
    std::int64_t id = 0;
    std::int64_t winner = 0;  ///< the player's id
    std::string name;
    std::string picture;
    Chips win = 0;
    int tier = 0;
    VORPA_STATE(JackpotWin, id, winner, name, picture, win, tier)
};

struct JackpotWinners {
    std::int64_t lastId = 0;
    std::vector<JackpotWin> recent;   ///< the latest first
    std::vector<JackpotWin> biggest;  ///< the largest first
    VORPA_STATE(JackpotWinners, lastId, recent, biggest)
};

}  // namespace vorpa::server
