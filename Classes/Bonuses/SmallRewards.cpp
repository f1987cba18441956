/*
 * Three popups that settle a small reward or offer with the server. The two gift popups post their
 * claim on entering and add the chips to the stored balance when it succeeds; their button then
 * only shows the gain and closes. The random box popup posts the player's choice instead, and
 * closes once an answer or a failure comes back.
 */
#include "Classes/Bonuses/SmallRewards.h"

#include <utility>

#include "Classes/Core/Events.h"
#include "Classes/Core/GameInfo.h"
#include "Classes/Widgets/BasePayoutMoney.h"
#include "Classes/Widgets/CollectChipEffect.h"
#include "Classes/Widgets/Indicator.h"
#include "Classes/Widgets/MessageBox.h"
#include "Engine/Layout/Binders.h"
#include "Engine/Nodes/Button.h"

namespace vorpa {
namespace {

constexpr Vec2 kGiftCoinStart{573, 233};
constexpr Seconds kGiftCloseDelay = 3.5;
// Comes as the win when the gift was taken earlier; it is a marker and must never reach the
// balance.
constexpr Chips kClaimedBefore = -1;

}  // namespace

bool NotificationChip::onAssignMemberVariable(Node*, std::string_view name, Node* node) {
    return MemberBinder{name, node}("_vipBonusLabel", _vipBonusLabel)("_chipLabel", _chipLabel)("_collectBtn",
                                                                                                _collectBtn);
}

void NotificationChip::onNodeLoaded() {
    _vipBonusLabel->setSheet("vorpa_jackpot_num");
    _chipLabel->setSheet("shop_popup");
    _chipLabel->setScale(1.5f);
}

void NotificationChip::onEnter() {
    swallowTouches = true;
    BasePopup::onEnter();
    advancePopupList = false;
    Indicator::showIndicator(this);
    giftChips = 0;
    post("receive", {{"kind", "push"}, {"push_id", GameInfo::geti("pushID")}});
}

void NotificationChip::requestSuccess() {
    Indicator::hideIndicator();
    GameInfo::set("pushID", 0);
    const Chips vipBonus = response()["vip_bonus"].toChips();
    if (response()["win"]) giftChips = response()["win"].toChips();
    if (giftChips == kClaimedBefore) {
        // Back to 0, so that the collect button can't fly a count of -1 while the message is up.
        giftChips = 0;
        showMessage("You have already claimed this bonus.", guarded([this] { close(); }));
        return;
    }
    GameInfo::setBalance(GameInfo::getBalance() + giftChips);
    _vipBonusLabel->setNumber(vipBonus);
    _chipLabel->setNumber(giftChips);
}

void NotificationChip::requestFailed() {
    Indicator::hideIndicator();
}

void NotificationChip::touchMenu1(Node*) {
    if (isClosing() || !_collectBtn->isEnabled()) return;
    // Disabled first, so that a second touch starts neither the effect nor the closing timer
    // again.
    _collectBtn->setEnabled(false);
    CollectChipEffect::start(giftChips, kGiftCoinStart);
    after("playCollectChipEffect", kGiftCloseDelay, [this] { close(); });
}

void PetReward::onEnter() {
    showDim = true;
    swallowTouches = true;
    BasePopup::onEnter();
    advancePopupList = false;
    Indicator::showIndicator(this);
    post(1, "receive", {{"kind", "pet_reward"}});
}

void PetReward::requestSuccess() {
    Indicator::hideIndicator();
    _granted = true;
    GameInfo::set("pet_reward", 0);
    // The next screen's bar is drawn from the stored balance, so it holds the reward from the moment it is paid.
    GameInfo::setBalance(GameInfo::getBalance() + kReward);
}

void PetReward::requestFailed() {
    Indicator::hideIndicator();
}

void PetReward::touchMenu1(Node*) {
    close();
}

void PetReward::close() {
    // The server has paid once it granted the claim, so whatever closes the popup counts the reward.
    if (std::exchange(_granted, false)) dispatch(events::kIncreaseMoney, {.balance = kReward});
    // The exchange above clears the flag as it reads it, so a second close() announces nothing
    // more.
    BasePopup::close();
}

void OpenRandomBoxPopup::onEnter() {
    BasePopup::onEnter();
    answered = false;
    shopOpened = false;
}

void OpenRandomBoxPopup::touchMenu1(Node*) {
    if (!isClosing()) post(kOpen, "user_info", {{"info_kind", "randombox_open_finish"}});
}

// Until an answer is in, a touch only posts kLater; the popup closes when requestSuccess() or
// requestFailed() sets answered.
void OpenRandomBoxPopup::touchClose(Node* sender) {
    if (answered) return BasePopup::touchClose(sender);
    if (!isClosing()) post(kLater, "user_info", {{"info_kind", "randombox_open"}});
}

void OpenRandomBoxPopup::requestSuccess() {
    answered = true;
    GameInfo::set("randombox_open", 0);
    if (_requestTag == kOpen) {
        shopOpened = true;
        dispatch(events::kShowShop, {.showTab = 3});
    }
    BasePopup::touchClose();
}

void OpenRandomBoxPopup::requestFailed() {
    // Closes all the same, but randombox_open keeps its value, since only a success clears it
    // here.
    answered = true;
    BasePopup::touchClose();
}

void OpenRandomBoxPopup::onExit() {
    // kShowPopupList is sent after a refusal or a failure, but not when the shop has been opened
    // instead.
    if (!shopOpened) dispatch(events::kShowPopupList);
    BasePopup::onExit();
}

}  // namespace vorpa
