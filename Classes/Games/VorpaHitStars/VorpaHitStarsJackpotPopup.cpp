/*
 * Celebrates a high star count: `open` turns away a kind outside the share table, then hands the
 * kind and the amount to the new popup, which keeps both. The share record and the sticker are
 * built from that pair.
 */
#include "Classes/Games/VorpaHitStars/VorpaHitStarsJackpotPopup.h"

#include "Classes/Social/StickerPopup.h"
#include "Classes/Widgets/BasePayoutMoney.h"
#include "Classes/Widgets/OpenPopup.h"
#include "Engine/Layout/Binders.h"
#include "Rules/Machines/VorpaHitStars.h"

namespace vorpa {
namespace {

constexpr Seconds kDeleteDelay = 4;

// The share table sets the range, so its rows must follow the celebrated counts in order.
bool isKind(int kind) {
    return kind >= 0 && kind < std::ssize(shares::kStarJackpots);
}

}  // namespace

VorpaHitStarsJackpotPopup* VorpaHitStarsJackpotPopup::open(int kind, Chips money) {
    if (!isKind(kind)) return nullptr;
    return openPopup<VorpaHitStarsJackpotPopup>("res/Popup/fb_share_star.lytb", {.flyAway = true, .zOrder = 1},
                                                [&](VorpaHitStarsJackpotPopup& popup) {
                                                    popup.setJackpotType(kind);
                                                    popup.jackpotMoney = money;
                                                });
}

VorpaHitStarsJackpotPopup::VorpaHitStarsJackpotPopup() : JackpotSharePopup(kDeleteDelay) {}

bool VorpaHitStarsJackpotPopup::onAssignMemberVariable(Node*, std::string_view name, Node* node) {
    return MemberBinder{name, node}("_BMLabel", _BMLabel);
}

void VorpaHitStarsJackpotPopup::onNodeLoaded() {
    if (_BMLabel) _BMLabel->setOptions("res/BMFont/share_fs_num.plist", "share_fs_num_", false);
}

void VorpaHitStarsJackpotPopup::setJackpotType(int kind) {
    jackpotKind = kind;
    if (!_BMLabel || !isKind(kind)) return;
    // The kind is an offset from the lowest celebrated count: with that at seven, kind 2 writes 7
    // + 2 = 9.
    _BMLabel->setNumber(rules::kVorpaHitStarsCelebratedJackpot + kind);
    _BMLabel->setAnchor({0.5f, 0.5f});
}

SocialShare VorpaHitStarsJackpotPopup::shareRecord() const {
    // `at` throws for a kind outside the table, which the check in `open` rules out beforehand.
    return record(shares::kStarJackpots.at(static_cast<std::size_t>(jackpotKind)), jackpotMoney);
}

void VorpaHitStarsJackpotPopup::fillSticker(StickerPopup& sticker) const {
    sticker.setShareStarJackpotVariable(jackpotKind, jackpotMoney);
}

}  // namespace vorpa
