#pragma once

#include <string>

#include "Classes/Widgets/BasePopup.h"

namespace vorpa {

class BasePayoutMoney;
class Button;

/// Offers to share the Vorpa bonus as chips for the first five friends who click the link. It pays the player
/// nothing; whatever the share does, the bonus flow then goes on.
class VorpaBonusDoubleUp : public BasePopup {
public:
    static constexpr const char* kLayout = "res/Popup/vorpa_doubleup.lytb";

    void setTotalBonus(Chips total) { _totalBonus = total; }

    void onEnter() override;
    void onNodeLoaded() override;
    bool onAssignMemberVariable(Node* target, std::string_view name, Node* node) override;
    Handler onResolveControlSelector(Node* target, std::string_view name) override;
    void requestSuccess() override;
    void requestFailed() override;
    void touchClose(Node* sender = nullptr) override;
    void onSharedSuccess(const std::string&) override { shareEnded(); }
    void onSharedFailed(const std::string&) override { shareEnded(); }
    void onSharedCancel() override;

private:
    void touchShare(Node* sender);
    void shareEnded();
    void endFlow();

    Ref<BasePayoutMoney> _totalBonusLabel;
    Ref<Button> _shareButton;
    Chips _totalBonus = 0;
    Chips _bonusChip = 0;
    std::string _eventId;
    std::string _clickerLink;  ///< empty until the server has opened the event
    bool _flowEnded = false;
};

}  // namespace vorpa
