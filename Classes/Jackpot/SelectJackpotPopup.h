/*
 * Ties each button to a tier or a list through small handlers that pass a number or a flag to two
 * shared methods.
 */
#pragma once

#include <array>

#include "Classes/Widgets/BasePopup.h"

namespace vorpa {

class Label;

/// The three jackpots, each leading to its own wheel, and the lists of winners.
class SelectJackpotPopup : public BasePopup {
public:
    static constexpr const char* kLayout = "res/Popup/select_jackpot.lytb";

    void onEnter() override;
    bool onAssignMemberVariable(Node* target, std::string_view name, Node* node) override;
    Handler onResolveControlSelector(Node* target, std::string_view name) override;
    void requestSuccess() override;
    void requestFailed() override;

private:
    // Takes 0 for bronze, 1 for silver and 2 for gold.
    void playTier(int tier);
    void touchBronze() { playTier(0); }
    void touchSilver() { playTier(1); }
    void touchGold() { playTier(2); }
    void touchBig() { openWinnersInstead(true); }
    void touchRecent() { openWinnersInstead(false); }
    void openWinnersInstead(bool biggest);

    // Indexed by tier, as in playTier; the labels are bound from the layout.
    std::array<Ref<Label>, 3> _prizes;
};

}  // namespace vorpa
