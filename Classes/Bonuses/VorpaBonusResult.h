#pragma once

#include <array>

#include "Classes/Bonuses/DailyBonusPrize.h"
#include "Classes/Widgets/BasePopup.h"

namespace vorpa {

class BasePayoutMoney;

/// The Vorpa bonus in its parts. The player collects the total or takes it to the double-up; either way it is
/// credited once, and the re-spin offer follows unless this was the re-spin.
class VorpaBonusResult : public BasePopup {
public:
    static constexpr const char* kLayout = "res/Popup/vorpa_collect.lytb";

    void setPrize(const DailyBonusPrize& prize) { _prize = prize; }

    void onEnter() override;
    void onNodeLoaded() override;
    bool onAssignMemberVariable(Node* target, std::string_view name, Node* node) override;
    Handler onResolveControlSelector(Node* target, std::string_view name) override;
    void touchClose(Node* sender = nullptr) override;

private:
    static constexpr std::size_t kRowCount = 5;

    void afterProcessing();
    void revealRow(std::size_t row);
    void touchDoubleUp(Node* sender);
    /// False when the bonus has been taken already.
    bool credit();

    Ref<Node> _vorpaBonusResultNode;
    std::array<Ref<Node>, kRowCount> _rows;
    std::array<Ref<BasePayoutMoney>, kRowCount> _rowLabels;
    Ref<BasePayoutMoney> _totalBonusLabel;
    DailyBonusPrize _prize;
    bool _credited = false;
};

/// Ends the Vorpa bonus, or offers the paid second spin first when the spin just played was not one.
void endVorpaBonusFlow();

}  // namespace vorpa
