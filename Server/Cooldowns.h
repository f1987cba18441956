#pragma once

#include "Rules/TimedBonus.h"
#include "Server/Request.h"

namespace vorpa::server {

using rules::TimedBonus;

/// 0 when the bonus is ready.
Time secondsLeft(const Request& request, TimedBonus bonus);

/// Refuses the request while the player still has to wait.
void requireReady(const Request& request, TimedBonus bonus);

void startCooldown(Request& request, TimedBonus bonus);

/// Both of the above, for a bonus that is taken in one request.
void claimBonus(Request& request, TimedBonus bonus);

/// Adds the seconds left of all four bonuses.
void addCountdowns(Request& request, Json& response);

}  // namespace vorpa::server
