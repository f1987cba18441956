/*
 * Keeps the moment each bonus is next ready and compares it with the request's time, so no timer
 * has to run.
 */
#include "Server/Cooldowns.h"

#include <algorithm>

namespace vorpa::server {

// Ready at 100 and asked at 130, the -30 becomes 0.
Time secondsLeft(const Request& request, TimedBonus bonus) {
    return std::max<Time>(0, request.player.bonusReadyAt(bonus) - request.now);
}

void requireReady(const Request& request, TimedBonus bonus) {
    require(secondsLeft(request, bonus) == 0, "This bonus is not ready yet.");
}

void startCooldown(Request& request, TimedBonus bonus) {
    request.player.bonusReadyAt(bonus) = request.now + rules::cooldownOf(bonus).seconds;
}

// Checks first, since a cooldown already started would refuse its own claim.
void claimBonus(Request& request, TimedBonus bonus) {
    requireReady(request, bonus);
    startCooldown(request, bonus);
}

void addCountdowns(Request& request, Json& response) {
    for (const rules::Cooldown& cooldown : rules::kCooldowns) {
        response[cooldown.member] = secondsLeft(request, cooldown.bonus);
    }
}

}  // namespace vorpa::server
