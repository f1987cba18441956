#pragma once

#include "Classes/Games/JackpotSharePopup.h"

namespace vorpa {

class BasePayoutMoney;

/// Three top hats on the middle row: the jackpot with its amount.
class DuveroveruzOreraJackpotPopup : public JackpotSharePopup {
public:
    static constexpr const char* kLayout = "res/Popup/fb_share_millijackpot.lytb";
    static constexpr Seconds kDeleteDelay = 7;

    DuveroveruzOreraJackpotPopup() : JackpotSharePopup(kDeleteDelay) {}
    /// Null if the popup cannot be read.
    static DuveroveruzOreraJackpotPopup* open(Chips amount);

    bool onAssignMemberVariable(Node* target, std::string_view name, Node* node) override;
    void onNodeLoaded() override;
    void onEnter() override;

private:
    SocialShare shareRecord() const override;
    void fillSticker(StickerPopup& sticker) const override;

    Ref<BasePayoutMoney> _BMLabel;
};

/// The wheel has stopped on its top prize.
class DuveroveruzOreraMaxPopup : public JackpotSharePopup {
public:
    static constexpr const char* kLayout = "res/Popup/fb_share_milliwheel.lytb";
    static constexpr Seconds kDeleteDelay = 7;

    DuveroveruzOreraMaxPopup() : JackpotSharePopup(kDeleteDelay) {}
    static DuveroveruzOreraMaxPopup* open();

private:
    SocialShare shareRecord() const override;
    void fillSticker(StickerPopup& sticker) const override;
};

}  // namespace vorpa
