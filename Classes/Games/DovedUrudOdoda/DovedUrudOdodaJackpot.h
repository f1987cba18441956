#pragma once

#include "Classes/Games/JackpotSharePopup.h"

namespace vorpa {

class BasePayoutMoney;
class Button;

/// The celebration of one of the Mirrorball's three top jackpots. It counts the win up, offers a share, and left
/// alone it goes by itself and leaves a sticker to share later.
class DovedUrudOdodaJackpot : public JackpotSharePopup {
public:
    /// `kind` 0, 1 or 2 for seven, eight or nine jackpot symbols. Null if the popup cannot be read.
    static DovedUrudOdodaJackpot* open(int kind, Chips money);

    DovedUrudOdodaJackpot() : JackpotSharePopup(0) {}

    bool onAssignMemberVariable(Node* target, std::string_view name, Node* node) override;
    void onNodeLoaded() override;
    void onEnter() override;
    void touchClose(Node* sender) override;

private:
    void fillSticker(StickerPopup& sticker) const override;
    SocialShare shareRecord() const override;
    void closeAfterShare() override;
    void showCloseButton();

    Ref<BasePayoutMoney> _winBMLabel;
    Ref<Button> _closeBtn;
};

}  // namespace vorpa
