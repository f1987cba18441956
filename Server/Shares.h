#pragma once

#include "Server/Player.h"

namespace vorpa::server {

/// Lets one more share be rewarded. Whatever answer shows the player an achievement that the game offers to share (a
/// big win, a five of a kind, a wheel's top prize, a jackpot...) calls it once for each share that it offers.
void offerShare(Player& player);

}  // namespace vorpa::server
