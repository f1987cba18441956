#pragma once

#include <array>

#include "Classes/Widgets/SharingPopup.h"

namespace vorpa {

class BasePayoutMoney;

/// Pays a finished round's prize: it claims it from the server, shows the place in the tier's digits and flies the
/// prize to the balance, and offers to share the win. Inside a machine it leaves a sticker and goes by itself a few
/// seconds after the prize is shown; in the lobby it waits for the player. However it ends, the prize is not offered
/// again.
class TournamentCollectPopup : public SharingPopup {
public:
    static constexpr const char* kLayout = "res/Popup/tourney_collect.lytb";
    static constexpr Seconds kShownTime = 4;

    void onEnter() override;
    bool onAssignMemberVariable(Node* target, std::string_view name, Node* node) override;
    void onNodeLoaded() override;
    void requestSuccess() override;
    void requestFailed() override;
    void close() override;
    void popupDelete() override;

private:
    enum Request { kClaim = 1 };

    SocialShare shareRecord() const override;
    void showPrize();

    std::array<Ref<Node>, 3> _tierSprites;  ///< rookie, bronze and silver; gold has none
    Ref<Node> _rankEffectSprite;
    Ref<BasePayoutMoney> _rankLabel;
    Ref<BasePayoutMoney> _prizeLabel;
    ServerValue _prizeRecord;
    int _rank = 0;
};

}  // namespace vorpa
