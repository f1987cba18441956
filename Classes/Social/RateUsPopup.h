#pragma once

#include "Classes/Widgets/PageRewardPopup.h"

namespace vorpa {

/// Asks the player to rate the game in the store; while the server offers a reward, rating claims it first.
class RateUsPopup : public PageRewardPopup {
public:
    RateUsPopup() : PageRewardPopup(PageReward::Review, "review") {}
};

}  // namespace vorpa
