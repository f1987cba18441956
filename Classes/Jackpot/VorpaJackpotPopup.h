#pragma once

#include <string>

#include "Classes/Widgets/SharingPopup.h"

namespace vorpa {

class BasePayoutMoney;
class Label;
class Sprite;

/// Celebrates a jackpot of the jackpot wheel, with the winner's name and picture, and offers to share it. However it
/// goes, the wheel may then offer another spin.
class VorpaJackpotPopup : public SharingPopup {
public:
    static constexpr const char* kLayout = "res/Popup/jackpot.lytb";

    /// The spin's answer, as it was when the spin was played.
    void showWin(const ServerValue& spin);

    void onEnter() override;
    void onExit() override;
    void onNodeLoaded() override;
    bool onAssignMemberVariable(Node* target, std::string_view name, Node* node) override;

    std::string pictureUrl;

private:
    SocialShare shareRecord() const override { return record(shares::kJackpotWheel); }

    Ref<BasePayoutMoney> _winMoney;
    Ref<Label> _userName;
    Ref<Sprite> _userPhoto;
};

}  // namespace vorpa
