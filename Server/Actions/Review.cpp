#include "Rules/FriendGifts.h"
#include "Server/UserInfo.h"
#include "Server/VisitSchedule.h"

namespace vorpa::server {
namespace {

struct Review {
    bool offered = false;
    bool paid = false;
    VORPA_STATE(Review, offered, paid)
};

}  // namespace

void addReview(Request& request, Json& response) {
    auto& review = request.player.state<Review>();
    review.offered = !review.paid && isDue(request.player, Occasion::Review);
    response["review"] = review.offered;
}

/// The answer has no record: the client adds "chip" to whatever balance it holds.
Json receiveReview(Request& request) {
    auto& review = request.player.state<Review>();
    require(review.offered, "There is no reward to collect, but thank you for rating us!");
    review = {.paid = true};
    request.player.credit(rules::kReviewReward);
    return {{"chip", rules::kReviewReward}};
}

/// Every product of the store is used up when it is bought, so there is never anything to give back.
Json restorePurchases(Request& request) {
    return withUserInfo(request, {{"restored", 0}});
}

}  // namespace vorpa::server
