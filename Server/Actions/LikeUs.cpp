#include "Rules/LobbyRewards.h"
#include "Server/Request.h"
#include "Server/VisitSchedule.h"

namespace vorpa::server {
namespace {

struct PageLike {
    bool offered = false;
    bool paid = false;
    VORPA_STATE(PageLike, offered, paid)
};

}  // namespace

void addLikeUs(Request& request, Json& response) {
    auto& like = request.player.state<PageLike>();
    like.offered = !like.paid && isDue(request.player, Occasion::LikeUs);
    response["like_us"] = like.offered;
}

Json receiveLikeUs(Request& request) {
    auto& like = request.player.state<PageLike>();
    require(like.offered, "There is no reward to collect, but thank you for liking us!");
    like = {.paid = true};
    request.player.credit(rules::kLikeUsReward);
    return {{"chip", rules::kLikeUsReward}};
}

}  // namespace vorpa::server
