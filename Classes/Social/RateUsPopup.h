#pragma once

#include "Classes/Lobby/PageRewardPopup.h"

namespace vorpa {

/// Asks the player to rate the game in the store; while the server offers a reward, rating claims it first.
class RateUsPopup : public PageRewardPopup {
public:
    RateUsPopup() : PageRewardPopup(LobbyScene::PageReward::Review, "review") {}
};

}  // namespace vorpa
