/*
 * Shows one jackpot win from opening to closing. `open` hands the kind and the money to the popup
 * in the callback it gives `openPopup`, and `onEnter` reads them to pick the row of `kKinds` that
 * sets the sound, the count-up and the wait for the close button. The button is hidden and
 * disabled from loading until that wait ends, and only then does the delay for a popup left alone
 * begin.
 */
#include "Classes/Games/DovedUrudOdoda/DovedUrudOdodaJackpot.h"

#include <fmt/format.h>

#include "Classes/Core/Sounds.h"
#include "Classes/Social/StickerPopup.h"
#include "Classes/Widgets/BasePayoutMoney.h"
#include "Classes/Widgets/OpenPopup.h"
#include "Engine/Layout/Binders.h"
#include "Engine/Nodes/Button.h"

namespace vorpa {
namespace {

// Both times run from `onEnter`. In each row the button comes one second after the figure has
// finished counting, as 4 against 3 for kind 0.
struct Kind {
    const char* sound;
    Seconds countUp;
    Seconds closeButtonAt;
};

/// For seven, eight and nine jackpot symbols.
constexpr std::array<Kind, 3> kKinds{{
    {sounds::kBigWinMusic, 3, 4},
    {sounds::kVorpaWinMusic, 8, 9},
    {sounds::kGigaWinMusic, 13, 14},
}};

constexpr float kFigureScale = 0.75f;
constexpr Seconds kDeleteDelay = 7;

bool isKind(int kind) {
    return kind >= 0 && kind < std::ssize(kKinds);
}

}  // namespace

DovedUrudOdodaJackpot* DovedUrudOdodaJackpot::open(int kind, Chips money) {
    if (!isKind(kind)) return nullptr;
    // Kind 0 loads "beat_7_win.lytb" and kind 2 "beat_9_win.lytb".
    return openPopup<DovedUrudOdodaJackpot>(fmt::format("res/WinEff/beat_{}_win.lytb", kind + 7), {.zOrder = 1},
                                            [&](DovedUrudOdodaJackpot& popup) {
                                                popup.jackpotKind = kind;
                                                popup.jackpotMoney = money;
                                            });
}

bool DovedUrudOdodaJackpot::onAssignMemberVariable(Node*, std::string_view name, Node* node) {
    return MemberBinder{name, node}("_winBMLabel", _winBMLabel)("_closeBtn", _closeBtn);
}

void DovedUrudOdodaJackpot::onNodeLoaded() {
    if (_winBMLabel) {
        _winBMLabel->setOptions("res/BMFont/bigwin_num.plist", "bigwinnum_", false);
        _winBMLabel->setScale(kFigureScale);
    }
    if (_closeBtn) {
        _closeBtn->setVisible(false);
        _closeBtn->setEnabled(false);
    }
}

void DovedUrudOdodaJackpot::onEnter() {
    skipOpenAnimation = true;
    JackpotSharePopup::onEnter();
    // The kind is checked before it indexes `kKinds`; with any other kind there is no sound,
    // count-up or close timer.
    if (!isKind(jackpotKind)) return;
    const Kind& kind = kKinds[jackpotKind];
    playEffect(kind.sound);
    if (_winBMLabel) _winBMLabel->increaseTo(jackpotMoney, 0, kind.countUp);
    after("showCloseBtn", kind.closeButtonAt, [this] { showCloseButton(); });
}

void DovedUrudOdodaJackpot::showCloseButton() {
    if (_closeBtn) {
        _closeBtn->setVisible(true);
        _closeBtn->setEnabled(true);
    }
    startDeleteDelay(kDeleteDelay);
}

void DovedUrudOdodaJackpot::touchClose(Node*) {
    // Taps before the button is enabled or while the popup closes do nothing, so they do not cut
    // the music short either.
    if (!_closeBtn || !_closeBtn->isEnabled() || isClosing()) return;
    ZvAudioEngine::getInstance().stopAllEffects();
    JackpotSharePopup::touchClose(_closeBtn);
}

void DovedUrudOdodaJackpot::closeAfterShare() {
    ZvAudioEngine::getInstance().stopAllEffects();
    close();
}

void DovedUrudOdodaJackpot::fillSticker(StickerPopup& sticker) const {
    sticker.setShareNBFJackpoteVariable(jackpotKind, jackpotMoney);
}

SocialShare DovedUrudOdodaJackpot::shareRecord() const {
    return record(shares::kBeatJackpots.at(static_cast<std::size_t>(jackpotKind)), jackpotMoney);
}

}  // namespace vorpa
