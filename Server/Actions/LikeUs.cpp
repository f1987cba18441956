/*
 * Offers a reward for a page like and later pays it, with both steps sharing the PageLike state.
 */
#include "Rules/LobbyRewards.h"
#include "Server/PageReward.h"

namespace vorpa::server {
namespace {

// Review has the same two flags, but a separate type tells the templates which reward they handle.
struct PageLike {
    bool offered = false;
    bool paid = false;
    VORPA_STATE(PageLike, offered, paid)
};

}  // namespace

void addLikeUs(Request& request, Json& response) {
    offerPageReward<PageLike>(request, response, Occasion::LikeUs, "like_us");
}

Json receiveLikeUs(Request& request) {
    return payPageReward<PageLike>(request, rules::kLikeUsReward,
                                   "There is no reward to collect, but thank you for liking us!");
}

}  // namespace vorpa::server
