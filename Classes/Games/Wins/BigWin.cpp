/*
 * Celebrates a large win in one of four tiers, whose layout, sounds and timing come from kTiers.
 * open() hands the popup its kind, amount and slot name, and onEnter() needs them to start the
 * fanfare, the growth and the count. From there the popup either runs its time or is cut short by
 * touchSkip(), which jumps to the final figure. When it closes, the two highest tiers also pass
 * the win to the sticker popup.
 */
#include "Classes/Games/Wins/BigWin.h"

#include "Classes/Core/Sounds.h"
#include "Classes/Social/StickerPopup.h"
#include "Classes/Widgets/BasePayoutMoney.h"
#include "Classes/Widgets/OpenPopup.h"
#include "Classes/Widgets/ZOrder.h"
#include "Engine/Director.h"
#include "Engine/Graphics/PictureCache.h"
#include "Engine/Layout/Binders.h"

namespace vorpa {
namespace {

// countTime covers the whole count from zero, while growTime is only this tier's own slow growth,
// which follows those of the tiers below it.
struct Tier {
    const char* layout;
    const char* fanfare;
    const char* skipTimeline;
    Seconds countTime;
    Seconds growTime;
    float scale;
};

// Indexed by BigWinKind, so the rows must keep the order of the enum. A changed time should keep
// count and growth close together: for Ultra the growth takes 7.8 + 1.28 + 6.1 + 1.28 + 6.47 =
// 22.93 seconds, against a count of 23.
constexpr Tier kTiers[] = {
    {"res/WinEff/big_win_renew.lytb", sounds::kBigWin, "Big_Win_Stop", 8, 7.8, 0.8f},
    {"res/WinEff/vorpa_win_renew.lytb", sounds::kVorpaWin, "Vorpa_Win_Stop", 15, 6.1, 1.0f},
    {"res/WinEff/ultra_win_renew.lytb", sounds::kUltraWin, "Ultra_Win_Stop", 23, 6.47, 1.2f},
    {"res/WinEff/grand_win_renew.lytb", sounds::kGrandWin, "Grand_Win_Stop", 35, 7, 1.4f},
};

constexpr float kStartScale = 0.5f;
constexpr Vec2 kFigureShift{20, 0};
constexpr Seconds kPauseAfterCount = 2;
constexpr Seconds kCloseDelay = 7;
/// The widest that the figure may grow, inside its plate.
constexpr float kFigureWidth = 620;

const Tier& tierOf(BigWinKind kind) {
    return kTiers[static_cast<int>(kind)];
}

/// The figure grows slowly through each tier, and pops at the start of every tier after the first.
Action growth(BigWinKind kind) {
    constexpr Seconds kSwell = 0.16;
    constexpr Seconds kVanish = 0.48;
    std::vector<Action> steps{act::scaleTo(kTiers[0].growTime, kTiers[0].scale)};
    for (int index = 1; index <= static_cast<int>(kind); ++index) {
        const Tier& tier = kTiers[index];
        // The pop shows the new size, vanishes, comes back and drops to the size of the tier
        // before, from where the slow growth starts. For Vorpa the scale runs 0.8, 1.0, 0, 1.0,
        // 0.8, 1.0, and the four quick steps take 1.28 seconds.
        steps.push_back(act::sequence({
            act::scaleTo(kSwell, tier.scale),
            act::scaleTo(kVanish, 0),
            act::scaleTo(kVanish, tier.scale),
            act::scaleTo(kSwell, kTiers[index - 1].scale),
            act::scaleTo(tier.growTime, tier.scale),
        }));
    }
    return act::sequence(std::move(steps));
}

}  // namespace

BigWin* BigWin::open(BigWinKind kind, Chips money, std::string slotName) {
    ZvAudioEngine::getInstance().duckMusic(0);
    return openPopup<BigWin>(tierOf(kind).layout, {.zOrder = z::kPopup}, [&](BigWin& popup) {
        popup.bigWinKind = kind;
        popup.bigWinMoney = money;
        popup.slotName = std::move(slotName);
    });
}

bool BigWin::onAssignMemberVariable(Node*, std::string_view name, Node* node) {
    return MemberBinder{name, node}("_winBMLabel", _winBMLabel)("_closeBtn", _closeBtn);
}

Handler BigWin::onResolveControlSelector(Node* target, std::string_view name) {
    return HandlerBinder{this, name}("touchSkip", &BigWin::touchSkip)
        .orElse(SharingPopup::onResolveControlSelector(target, name));
}

void BigWin::onNodeLoaded() {
    _winBMLabel->setOptions("res/BMFont/bigwin_num.plist", "bigwinnum_", false);
    _winBMLabel->setPosition(_winBMLabel->position() + kFigureShift);
}

void BigWin::onEnter() {
    skipOpenAnimation = showDim = swallowTouches = true;
    playOpenSound = false;
    SharingPopup::onEnter();

    const Tier& tier = tierOf(bigWinKind);
    ZvAudioEngine::getInstance().stopAllEffects();
    playEffect(tier.fanfare);
    showWithin(*_winBMLabel, bigWinMoney, tier.scale, kFigureWidth);
    _winBMLabel->setScale(kStartScale);
    _winBMLabel->run(growth(bigWinKind));
    _winBMLabel->increaseTo(bigWinMoney, 0, tier.countTime);
    // For Big this comes 8 + 2 = 10 seconds after entry, and the delay of 7 seconds is set only
    // then. A player who is sharing at that moment is not interrupted.
    after("showCloseBtn", tier.countTime + kPauseAfterCount, [this] {
        if (!isSharing()) setDeleteDelay(kCloseDelay);
    });
}

void BigWin::onExit() {
    // The pictures are large and rarely needed; their nodes are gone by the next step.
    director().runOnMainThread([] { pictures().purgeUnused(); });
    SharingPopup::onExit();
}

void BigWin::touchSkip() {
    const Tier& tier = tierOf(bigWinKind);
    ZvAudioEngine::getInstance().stopAllEffects();
    playEffect(sounds::kWinResult);
    playTimeline(tier.skipTimeline);
    // Growth and count are stopped before the final values are set, or their next step would
    // overwrite them.
    _winBMLabel->stopAllActions();
    _winBMLabel->setScale(tier.scale);
    _winBMLabel->stopCounting();
    _winBMLabel->setNumber(bigWinMoney);
}

SocialShare BigWin::shareRecord() const {
    return record(shares::kBigWins.front(), bigWinMoney, slotName);
}

void BigWin::closeAfterShare() {
    ZvAudioEngine::getInstance().stopAllEffects();
    close();
}

void BigWin::popupDelete() {
    // A second call while the popup is closing would hand the win to the sticker popup again.
    if (isClosing()) return;
    flyAway = bigWinKind >= BigWinKind::Ultra;
    if (flyAway) {
        StickerPopup::handOver([this](StickerPopup& sticker) {
            sticker.setShareBigwinVariable(static_cast<int>(bigWinKind), bigWinMoney, slotName);
        });
    }
    SharingPopup::popupDelete();
}

}  // namespace vorpa
