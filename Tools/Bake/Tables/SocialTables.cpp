/*
 * Copies the review reward from the rules into the baked tables.
 */
#include "Rules/FriendGifts.h"
#include "Tools/Bake/Value.h"

namespace vorpa::bake {

void addSocialTables(Value& tables) {
    tables["reviewReward"] = rules::kReviewReward;
}

}  // namespace vorpa::bake
