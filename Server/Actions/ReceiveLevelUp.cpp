#include "Server/UserInfo.h"

namespace vorpa::server {

/// Pays for every level reached at once: the client asks only once, however far a large bet has carried it.
Json receiveLevelUp(Request& request) {
    Player& player = request.player;
    require(player.hasLevelUp(), "There is no level-up bonus to collect.");
    const Chips bonus = player.levelUpBonus();
    player.level = rules::levelOf(player.exp);
    player.credit(bonus);
    return withUserInfo(request, {{"levelup_bonus", bonus}});
}

}  // namespace vorpa::server
