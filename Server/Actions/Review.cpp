#include "Rules/FriendGifts.h"
#include "Server/PageReward.h"
#include "Server/UserInfo.h"

namespace vorpa::server {
namespace {

struct Review {
    bool offered = false;
    bool paid = false;
    VORPA_STATE(Review, offered, paid)
};

}  // namespace

void addReview(Request& request, Json& response) {
    offerPageReward<Review>(request, response, Occasion::Review, "review");
}

Json receiveReview(Request& request) {
    return payPageReward<Review>(request, rules::kReviewReward,
                                 "There is no reward to collect, but thank you for rating us!");
}

/// Every product of the store is used up when it is bought, so there is never anything to give back.
Json restorePurchases(Request& request) {
    return withUserInfo(request, {{"restored", 0}});
}

}  // namespace vorpa::server
