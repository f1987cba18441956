#pragma once

#include "Classes/Widgets/PageRewardPopup.h"

namespace vorpa {

/// Invites the player to like the game's page on the social network, for a reward while the server offers one.
class LikeUsPopup : public PageRewardPopup {
public:
    LikeUsPopup() : PageRewardPopup(PageReward::LikeUs, "like_us") {}
};

}  // namespace vorpa
