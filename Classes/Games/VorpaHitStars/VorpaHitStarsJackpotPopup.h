#pragma once

#include "Classes/Games/JackpotSharePopup.h"

namespace vorpa {

class BasePayoutMoney;

/// The star machine's celebration of seven, eight or nine stars: it shows the count and offers a share of the amount.
class VorpaHitStarsJackpotPopup : public JackpotSharePopup {
public:
    /// `kind` 0, 1 or 2 for seven, eight or nine stars. Null for another kind, or if the popup cannot be read.
    static VorpaHitStarsJackpotPopup* open(int kind, Chips money);

    VorpaHitStarsJackpotPopup();

    bool onAssignMemberVariable(Node* target, std::string_view name, Node* node) override;
    void onNodeLoaded() override;
    /// Shows its stars; another kind leaves the figure as it is.
    void setJackpotType(int kind);

private:
    SocialShare shareRecord() const override;
    void fillSticker(StickerPopup& sticker) const override;

    Ref<BasePayoutMoney> _BMLabel;
};

}  // namespace vorpa
