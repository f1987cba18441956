#pragma once

#include "Classes/Widgets/SharingPopup.h"

namespace vorpa {

class StickerPopup;

/// The celebration of a machine's jackpot: it offers a share, its close button works once, and left alone it goes
/// by itself after a while and leaves a sticker to share later. A machine's popup says what it shows and posts.
class JackpotSharePopup : public SharingPopup {
public:
    void onEnter() override;
    void touchClose(Node* sender) override;
    void popupDelete() override;

    /// Which of the machine's jackpots, from 0; and what it won.
    int jackpotKind = 0;
    Chips jackpotMoney = 0;

protected:
    /// With `deleteDelay` 0 the popup stays until the machine's own popup calls `startDeleteDelay`.
    explicit JackpotSharePopup(Seconds deleteDelay) : _deleteDelay(deleteDelay) {}

    /// What the sticker left behind holds.
    virtual void fillSticker(StickerPopup& sticker) const = 0;
    void startDeleteDelay(Seconds delay);

private:
    Seconds _deleteDelay;
};

}  // namespace vorpa
