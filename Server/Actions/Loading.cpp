/*
 * Counts a visit, then answers with the features' contributions and the user record.
 */
#include "Server/FeatureRegistry.h"
#include "Server/UserInfo.h"

namespace vorpa::server {

Json loading(Request& request) {
    // Goes first, so that contributors that schedule by visits see this one counted.
    ++request.player.visits;

    Json response;
    contribute(To::Loading, request, response);
    response["user_info"] = userInfo(request);
    response["user_info"]["vip_info"] = vipInfo();
    return response;
}

}  // namespace vorpa::server
