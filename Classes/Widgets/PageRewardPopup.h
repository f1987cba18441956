#pragma once

#include <string_view>

#include "Classes/Core/Events.h"
#include "Classes/Widgets/BasePopup.h"

namespace vorpa {

/// Sends the player to one of the game's pages. While the server offers a reward for the visit, the popup shows the
/// chips, and its button claims them first.
class PageRewardPopup : public BasePopup {
public:
    void touchMenu1(Node* sender = nullptr) override;
    void touchClose(Node* sender = nullptr) override;

    void onEnter() override;
    bool onAssignMemberVariable(Node* target, std::string_view name, Node* node) override;
    void onNodeLoaded() override;

protected:
    /// `offerKey` is the member of the lobby's answer that offers the reward.
    PageRewardPopup(PageReward page, std::string_view offerKey) : _page(page), _offerKey(offerKey) {}

private:
    PageReward _page;
    std::string_view _offerKey;
    Ref<Node> _chipSprite;
    bool _rewardAvailable = false;
};

}  // namespace vorpa
