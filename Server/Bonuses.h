#pragma once

namespace vorpa::server {

class Player;

/// Gives the player a gift to be sent in a push message, and the id that the message carries. Only such a gift is paid,
/// once. The practice server has no push service, so only a test sends one: `server.edit(...)`.
int issuePushGift(Player& player);

/// Where a test stops the Vorpa bonus wheels: `server.script(ForcedDailySpin{0, 3})`.
struct ForcedDailySpin {
    int first = 0;
    int second = 0;
};

/// Where the wheel of luck stops.
struct ForcedLuck {
    int index = 0;
};

/// The colour of the next card of red or blue: 0 red, 1 blue.
struct ForcedCard {
    int kind = 0;
};

/// Where the jackpot wheel stops; 0 is the jackpot.
struct ForcedJackpotSpin {
    int index = 0;
};

}  // namespace vorpa::server
