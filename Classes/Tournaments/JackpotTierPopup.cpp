/*
 * Lets the player enter one machine at a chosen bet tier. Tiers run from -1 to 2 while the badges
 * are indexed from 0 to 3, so the two differ by one. Entering the stage and stepping with the
 * arrows share one refresh, which takes the thumbnail, the download button and the badge from
 * `shownSlotKind`. A tier button leaves the tier and the machine in `GameInfo` before loading
 * opens.
 */
#include "Classes/Tournaments/JackpotTierPopup.h"

#include <fmt/format.h>

#include "Classes/Core/Events.h"
#include "Classes/Core/GameInfo.h"
#include "Classes/Core/Packages.h"
#include "Classes/Widgets/CropNode.h"
#include "Classes/Widgets/Navigation.h"
#include "Classes/Widgets/OpenPopup.h"
#include "Engine/Layout/Binders.h"
#include "Engine/Layout/Layout.h"
#include "Engine/Nodes/Button.h"
#include "Rules/Bets.h"
#include "Rules/MachineCatalogue.h"

namespace vorpa {
namespace {

// One below the lowest tier, so that no badge matches it and `showBadge` hides all four.
constexpr int kNoTier = -2;
constexpr int kLowestTier = -1;
/// Below this balance for each line of the machine, entering recommends no tier at all.
constexpr Chips kLeastBalancePerLine = 5;

}  // namespace

bool JackpotTierPopup::onAssignMemberVariable(Node*, std::string_view name, Node* node) {
    MemberBinder bind{name, node};
    bind("_thumbnailParentNode", _thumbnailParentNode);
    bind("_rookieRecommended", _recommended[0])("_bronzeRecommended", _recommended[1]);
    bind("_silverRecommended", _recommended[2])("_goldRecommended", _recommended[3]);
    bind("_btnRookieTier", _tierButtons[0])("_btnBronzeTier", _tierButtons[1]);
    bind("_btnSilverTier", _tierButtons[2])("_btnGoldTier", _tierButtons[3]);
    bind("_btnLeft", _btnLeft)("_btnRight", _btnRight)("_btnDownload", _btnDownload);
    return bind;
}

Handler JackpotTierPopup::onResolveControlSelector(Node* target, std::string_view name) {
    return HandlerBinder{this, name}("touchRight", &JackpotTierPopup::touchRight)(
               "touchLeft", &JackpotTierPopup::touchLeft)("touchDownload", &JackpotTierPopup::touchDownload)(
               "touchRookie", &JackpotTierPopup::touchRookie)("touchBronze", &JackpotTierPopup::touchBronze)(
               "touchSilver", &JackpotTierPopup::touchSilver)("touchGold", &JackpotTierPopup::touchGold)
        .orElse(BasePopup::onResolveControlSelector(target, name));
}

// The tier buttons stay disabled until `onEnter` has filled in the machine, which keeps a tap from
// entering one before it is shown.
void JackpotTierPopup::onNodeLoaded() {
    _btnDownload->setVisible(false);
    showBadge(kNoTier);
    for (const Ref<Button>& button : _tierButtons)
        button->setEnabled(false);
}

void JackpotTierPopup::onEnter() {
    swallowTouches = true;
    showDim = true;
    BasePopup::onEnter();
    setTumbnailAndDownloadBtn();
    const int lines = rules::machineEntry(shownSlotKind).betLines;
    // Must follow the refresh, because it takes away a badge that the refresh may have set. On a
    // machine with 20 lines a balance of 99 hides the badge and 100 keeps it.
    if (GameInfo::getBalance() < kLeastBalancePerLine * lines) showBadge(kNoTier);
    for (const Ref<Button>& button : _tierButtons)
        button->setEnabled(true);
    _btnLeft->setVisible(showArrows);
    _btnRight->setVisible(showArrows);
}

void JackpotTierPopup::showBadge(int tier) {
    // Badge 0 stands for tier -1, hence the shift: tier 1 lights badge 2, silver.
    for (int shown = 0; shown < std::ssize(_recommended); ++shown)
        _recommended[shown]->setVisible(shown + kLowestTier == tier);
}

void JackpotTierPopup::setTumbnailAndDownloadBtn() {
    // Without this, each step with the arrows would lay one more thumbnail over the last.
    if (Node* old = _thumbnailParentNode->childWithTag(kThumbnailTag)) old->removeFromParent();
    const rules::MachineEntry& machine = rules::machineEntry(shownSlotKind);
    _btnDownload->setVisible(packages::needsDownload(shownSlotKind));
    // Reads the visibility set just before: a machine that needs its download gets no badge,
    // whatever the balance.
    showBadge(_btnDownload->isVisible() ? kNoTier : rules::tierOfBalance(GameInfo::getBalance(), machine.betLines));

    // Every machine of the catalogue has a thumbnail; a missing file leaves the frame empty.
    if (Ref<Node> thumbnail = readLayout(fmt::format("res/Thumbnail/{}_thumb.lytb", machine.slotImgName))) {
        const Size box = _thumbnailParentNode->contentSize();
        thumbnail->setScale(kThumbnailScale);
        thumbnail->setAnchor({0.5, 0.5});
        thumbnail->setPosition({box.width / 2, box.height / 2});
        thumbnail->setTag(kThumbnailTag);
        _thumbnailParentNode->addChild(thumbnail);
    }
    // Outside the lobby there is no carousel to follow.
    if (MachineCarousel* carousel = liveCarousel()) carousel->setSlotPos(shownSlotKind);
}

// The order of the machines is the carousel's, so without a live one the arrows change nothing.
void JackpotTierPopup::step(bool forward) {
    MachineCarousel* carousel = liveCarousel();
    if (!carousel || isClosing()) return;
    shownSlotKind = carousel->getNextIndex(shownSlotKind, forward);
    setTumbnailAndDownloadBtn();
}

void JackpotTierPopup::touchDownload() {
    SlotKind kind = shownSlotKind;
    dispatch(events::kTouchDownload, kind);
    close();
}

void JackpotTierPopup::touchSilver() {
    if (isDimShown()) enterGame(1);
}

// A tap that arrives while the popup is closing must not change the stored tier or machine.
void JackpotTierPopup::enterGame(int tier) {
    if (isClosing()) return;
    GameInfo::set("tier", tier);
    GameInfo::getInstance().currentSlotKind = shownSlotKind;
    openLoading(shownSlotKind);
}

}  // namespace vorpa
