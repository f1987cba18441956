#pragma once

#include "Classes/Widgets/SharingPopup.h"

namespace vorpa {

class BasePayoutMoney;
class StickerPopup;

/// A celebration of the wheel machine's that offers a share, and left alone for seven seconds goes by itself and leaves
/// a sticker to share later.
class DuveroveruzOreraSharePopup : public SharingPopup {
public:
    static constexpr Seconds kDeleteDelay = 7;

    void onEnter() override;
    void touchClose(Node* sender) override;
    void popupDelete() override;

protected:
    explicit DuveroveruzOreraSharePopup(const ShareText& text) : _text(text) {}

    virtual void describeSticker(StickerPopup& sticker) const = 0;
    SocialShare shareRecord() const override { return record(_text, _amount); }

    Chips _amount = 0;

private:
    const ShareText& _text;
};

/// Three top hats on the middle row: the jackpot with its amount.
class DuveroveruzOreraJackpotPopup : public DuveroveruzOreraSharePopup {
public:
    static constexpr const char* kLayout = "res/Popup/fb_share_millijackpot.lytb";

    DuveroveruzOreraJackpotPopup();
    /// Null if the popup cannot be read.
    static DuveroveruzOreraJackpotPopup* open(Chips amount);

    bool onAssignMemberVariable(Node* target, std::string_view name, Node* node) override;
    void onNodeLoaded() override;
    void onEnter() override;
    Chips jackpotAmount() const { return _amount; }

private:
    void describeSticker(StickerPopup& sticker) const override;

    Ref<BasePayoutMoney> _BMLabel;
};

/// The wheel has stopped on its top prize.
class DuveroveruzOreraMaxPopup : public DuveroveruzOreraSharePopup {
public:
    static constexpr const char* kLayout = "res/Popup/fb_share_milliwheel.lytb";

    DuveroveruzOreraMaxPopup();
    static DuveroveruzOreraMaxPopup* open();

private:
    void describeSticker(StickerPopup& sticker) const override;
};

}  // namespace vorpa
