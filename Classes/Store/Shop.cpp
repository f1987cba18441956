/*
 * Sells chip packages and hands out the timed bonuses. Entering asks the server for the package
 * figures; requestSuccess puts each answer into GameInfo, and receivedAnswer picks the work by
 * _requestTag. Two countdowns, loaded from GameInfo, decide what the bonus buttons show, and
 * updateDailyBonus redraws them on a timer and wherever the change should show at once. While the
 * wheel is open, _dailyWheelOpen holds back the quick bonus, a second wheel and closing, until
 * vorpaBonusEnd clears it.
 */
#include "Classes/Store/Shop.h"

#include "Classes/Core/Events.h"
#include "Classes/Core/GameInfo.h"
#include "Classes/Core/Sounds.h"
#include "Classes/Store/QuickBonusResult.h"
#include "Classes/Store/VipBadges.h"
#include "Classes/Widgets/BasePayoutMoney.h"
#include "Classes/Widgets/CollectChipEffect.h"
#include "Classes/Widgets/Indicator.h"
#include "Classes/Widgets/OpenPopup.h"
#include "Classes/Widgets/RemotePicture.h"
#include "Engine/Director.h"
#include "Engine/Layout/Binders.h"
#include "Engine/Nodes/Button.h"
#include "Engine/Nodes/ColorLayer.h"
#include "Engine/Nodes/Label.h"
#include "Engine/Nodes/Sprite.h"
#include "Engine/Platform/PurchasePlugin.h"
#include "Rules/Products.h"
#include "Rules/TimedBonus.h"

namespace vorpa {
namespace {

enum Request { kItems = 0, kPurchase = 1, kQuickBonus = 2 };

constexpr std::string_view kShopDigits = "shop_popup";
constexpr float kSmallFigure = 0.6f;
constexpr Seconds kCountdownTick = 0.5;
constexpr Vec2 kFlightStart{820, 170};
constexpr Vec2 kWheelPlace{820, 170};
/// Where the centre of the quick bonus's result lies. A popup is a layer, placed by its corner.
constexpr Vec2 kQuickBonusPlace = Vec2{845, 325} - kScreenCenter;

const rules::ProductEntry& packageAt(int index) {
    return rules::productNamed(rules::kPackages.at(static_cast<std::size_t>(index)));
}

}  // namespace

bool Shop::onAssignMemberVariable(Node*, std::string_view name, Node* node) {
    // "_chipVipBonusLabel" also begins with "_chipVip", but it does not end in "Img", so it falls
    // through to the binder below.
    if (bindVipBadge(name, node, "_chipVip", "Img", _vipBadges)) return true;
    return MemberBinder{name, node}("_selectNode", _selectNodes)("_btnChips", _chipButtons)("_chipLabel", _chipLabels)(
        "_chipBonusLabel", _chipBonusLabels)("_chipVipBonusLabel", _chipVipBonusLabels)("_eventNode", _eventNode)(
        "vorpaBonus", _vorpaBonus)("_vorpaBonusWaitNode", _vorpaBonusWaitNode)(
        "_vorpaBonusWaitLabel", _vorpaBonusWaitLabel)("quickBonusButton", _quickBonusButton)("quickleftTimeLabel",
                                                                                             _quickLeftTimeLabel);
}

Handler Shop::onResolveControlSelector(Node* target, std::string_view name) {
    return HandlerBinder{this, name}("touchChip:", &Shop::touchChip)("purchaseChip", &Shop::purchaseChip)(
               "touchQuickBonus", &Shop::touchQuickBonus)("touchVorpaBonus", &Shop::touchVorpaBonus)
        .orElse(SellingPopup::onResolveControlSelector(target, name));
}

void Shop::onNodeLoaded() {
    listen(events::kVorpaBounsEnd, &Shop::vorpaBonusEnd);
    for (const Ref<BasePayoutMoney>& label : _chipLabels) {
        label->setSheet(kShopDigits);
        label->setAnchor({0, 0.5f});
    }
    for (const auto* labels : {&_chipBonusLabels, &_chipVipBonusLabels}) {
        for (const Ref<BasePayoutMoney>& label : *labels) {
            label->setSheet(kShopDigits, false);
            label->setScale(kSmallFigure);
            label->setAnchor({0.5f, 0.5f});
        }
    }
    _quickBonusWait = Countdown(GameInfo::getQuickBonusLeftTime());
    _vorpaBonusWait = Countdown(GameInfo::getVorpaBonusLeftTime());
    every("updateDailyBonus", kCountdownTick, [this] { updateDailyBonus(); });
    // Stays hidden until updateDailyBonus has chosen between the wheel's button and its wait.
    _vorpaBonus->setVisible(false);
}

void Shop::onEnter() {
    swallowTouches = true;
    SellingPopup::onEnter();
    advancePopupList = false;
    purchasePlugin().refresh();
    for (int index = 0; index < kPackageCount; ++index) {
        // The last package, which is also the one selected at first, alone goes without the
        // highlight. touchChip later moves only the select nodes.
        _chipButtons[index]->setHighlighted(index != kPackageCount - 1);
        _selectNodes[index]->setVisible(index == _selectedChip);
    }
    showVipBadge(_vipBadges, GameInfo::geti("vip"));
    updateDailyBonus();
    Indicator::showIndicator(this);
    post(kItems, "user_info", {{"info_kind", "item"}});
}

void Shop::requestSuccess() {
    // Stored before the base class goes on, so that whatever it sets off already reads the new
    // record.
    GameInfo::setGameInfo(answer());
    SellingPopup::requestSuccess();
}

void Shop::receivedAnswer() {
    if (_requestTag == kItems) return showPackages();
    if (_requestTag == kQuickBonus) return payQuickBonus();
}

void Shop::showPackages() {
    const ServerValue chips = response()["chips"];
    if (chips["event"]["show_event"].toInt() == 1) showBanner(chips["event"]);
    const ServerValue totals = response()["purchase_coin"]["total_coin"];
    // The bonus rates are looked up by position, but the totals by item code. The server's list of
    // rates must therefore keep the order of rules::kPackages, while the totals do not depend on
    // it.
    for (int index = 0; index < kPackageCount; ++index) {
        const rules::ProductEntry& package = packageAt(index);
        const int bonusRate = chips["bonus_coin_rate"][index].toInt();
        _chipBonusLabels[index]->setNumber(bonusRate);
        // The badge around the rate says nothing for the package that the others are measured by.
        _chipBonusLabels[index]->parent()->setVisible(bonusRate > 0);
        _chipVipBonusLabels[index]->setNumber(calculateVipPoint(package.price()));
        _chipLabels[index]->setNumber(totals[package.itemCode()].toChips());
    }
}

void Shop::purchaseCompleted() {
    dispatch(events::kRefreshTopMenuInfo);
}

void Shop::showBanner(const ServerValue& event) {
    const Ref<Sprite> banner = create<Sprite>();
    banner->setAnchor({0, 0});
    // The server's coordinates are doubled: an x of 100 puts the banner's corner at 200.
    banner->setPosition({2 * static_cast<float>(event["event_image_x"].toDouble()),
                         2 * static_cast<float>(event["event_image_y"].toDouble())});
    // A scale missing from the answer counts as 1, so the picture keeps its own size.
    banner->setScaleX(static_cast<float>(event["event_image_scale_x"].toDouble(1)));
    banner->setScaleY(static_cast<float>(event["event_image_scale_y"].toDouble(1)));
    _eventNode->addChild(banner);
    RemotePicture::show(*banner, event["event_image_url"].toText(), RemotePicture::Fit::OwnSize);
}

void Shop::touchChip(Node* sender) {
    const int index = sender->tag();
    // The layout tags each chip button with its package's index, 0 to 5. Any other tag is ignored,
    // so _selectedChip can index the arrays and the package table unchecked.
    if (index == _selectedChip || index < 0 || index >= kPackageCount) return;
    _selectedChip = index;
    for (int other = 0; other < kPackageCount; ++other) {
        _selectNodes[other]->setVisible(other == index);
    }
}

void Shop::purchaseChip() {
    // receivedAnswer has no branch for this tag, so an answer that arrives under it neither
    // redraws the packages nor pays a quick bonus.
    _requestTag = kPurchase;
    buy(packageAt(_selectedChip).name);
}

void Shop::updateDailyBonus() {
    // Exactly one of the two nodes shows while the wheel is closed: the button when the wait is
    // over, otherwise the countdown. With the wheel open both stay hidden; without that test the
    // next tick would switch one on again behind the wheel.
    _vorpaBonus->setVisible(_vorpaBonusWait.isOver() && !_dailyWheelOpen);
    _vorpaBonusWaitNode->setVisible(!_vorpaBonusWait.isOver() && !_dailyWheelOpen);
    _vorpaBonusWaitLabel->setText(hoursMinutesAndSeconds(_vorpaBonusWait.left()));
    // The label and the button follow the same reading, so "GET" never stands on a disabled
    // button.
    const bool due = _quickBonusWait.isOver();
    _quickLeftTimeLabel->setText(due ? "GET" : minutesAndSeconds(_quickBonusWait.left()));
    _quickBonusButton->setEnabled(due);
}

void Shop::touchQuickBonus() {
    playButtonSound();
    // Checked again here, because the button's state is only as fresh as the last
    // updateDailyBonus.
    if (_dailyWheelOpen || !_quickBonusWait.isOver()) return;
    Indicator::showIndicator(this);
    post(kQuickBonus, "receive",
         {{"kind", "quick_bonus"},
          {"active_friends_count", GameInfo::get("active_friends_count")},
          {"inactive_friends_count", GameInfo::get("inactive_friends_count")}});
}

void Shop::payQuickBonus() {
    CollectChipEffect::start(0, kFlightStart);
    const int wait = rules::cooldownOf(rules::TimedBonus::Quick).seconds;
    // Kept in two places: GameInfo serves the result popup's reminder and the next opening of the
    // store, the Countdown serves this one. The wait is taken from the rules, not from the answer.
    GameInfo::setQuickBonusLeftTime(wait);
    _quickBonusWait = Countdown(wait);
    updateDailyBonus();
    dispatch(events::kGetQuickBonus);
    const rules::QuickBonus bonus =
        rules::quickBonusOf(response()["level_bonus"].toInt(), response()["vip_bonus"].toInt());
    // The numbers have to be in place before the popup enters, since its onEnter copies them into
    // the labels once.
    openPopup<QuickBonusResult>("res/Popup/free_chips.lytb", {.parent = this}, [&](QuickBonusResult& popup) {
        popup.regularBonus = bonus.regular;
        popup.levelBonus = bonus.level;
        popup.vipBonus = bonus.vip;
        popup.totalBonus = bonus.total;
        popup.setPosition(kQuickBonusPlace);
    });
    // The balance grows by the same total that the popup counts up to.
    dispatch(events::kIncreaseMoney, {.balance = bonus.total});
}

void Shop::touchVorpaBonus() {
    playButtonSound();
    if (_dailyWheelOpen || !_vorpaBonusWait.isOver()) return;
    const Ref<Node> wheel = readLayout("res/DailyWheel/daily_wheel.lytb");
    // Nothing has changed up to here, so a layout that cannot be read does not cost the player the
    // day's wheel.
    if (!wheel) return;
    _dailyWheelOpen = true;
    const int wait = rules::cooldownOf(rules::TimedBonus::Daily).seconds;
    GameInfo::setVorpaBonusLeftTime(wait);
    _vorpaBonusWait = Countdown(wait);
    // Hidden before stepBackFor, which records only visible parts, so the button is not on the
    // list of those to bring back.
    _vorpaBonus->setVisible(false);
    wheel->setPosition(kWheelPlace);
    stepBackFor(*wheel);
    addChild(wheel);
}

void Shop::stepBackFor(const Node& wheel) {
    for (const Ref<Node>& part : children()) {
        // Parts that are hidden already are left off the list; otherwise vorpaBonusEnd would show
        // them by mistake. Colour layers stay as the shade.
        if (part.get() == &wheel || !part->isVisible() || dynamic_cast<ColorLayer*>(part.get())) continue;
        part->setVisible(false);
        _steppedBack.push_back(part);
    }
}

// A wheel that could not spin gives its wait back, so the store reads it again.
void Shop::vorpaBonusEnd() {
    // Has to be cleared before updateDailyBonus, which would otherwise keep the button and its
    // countdown hidden.
    _dailyWheelOpen = false;
    // The list is emptied as it is taken, so a second end event brings nothing back.
    // updateDailyBonus comes last, as it corrects the wheel's two nodes if they were among the
    // parts shown here.
    for (const Ref<Node>& part : std::exchange(_steppedBack, {}))
        part->setVisible(true);
    _vorpaBonusWait = Countdown(GameInfo::getVorpaBonusLeftTime());
    updateDailyBonus();
}

void Shop::touchClose(Node* sender) {
    // The time left is saved even when the open wheel keeps the store from closing.
    GameInfo::setQuickBonusLeftTime(_quickBonusWait.left());
    if (!_dailyWheelOpen) SellingPopup::touchClose(sender);
}

void Shop::onExit() {
    SellingPopup::onExit();
    // Only when the player closes the store, not when the scene goes.
    if (isClosing()) openClosingOffer();
}

void Shop::openClosingOffer() const {
    const bool firstPurchase = GameInfo::geti("show_first_purchase") == 1;
    // The first purchase takes precedence when both offers are due.
    if (!firstPurchase && GameInfo::geti("show_amazing_deal") != 1) return;
    // Marked only once an offer is due. A visit that ends with neither flag set leaves the chance
    // for a later one in the same run.
    if (std::exchange(GameInfo::getInstance().shopClosePopupShown, true)) return;
    openPopup(firstPurchase ? "res/Popup/1st_purchase.lytb" : "res/Popup/amazing_deal.lytb", {.showDim = true});
}

}  // namespace vorpa
