#include "Server/UserInfo.h"

namespace vorpa::server {

/// The reward for a share. The "money" that the client names is not trusted.
Json receiveBonusChip(Request& request) {
    request.player.credit(rules::kShareBonus);
    return withUserInfo(request);
}

}  // namespace vorpa::server
