/*
 * Runs the daily stamp popup in two requests. Entering hides the marks and asks for the card; the
 * answer sets _day and, if a stamp may be taken, lights up today's cell and shows the collect
 * button. Touching that button asks for the reward, whose answer adds the chips, plays the stamp
 * and may open the share popup. Both answers arrive in requestSuccess(), which tells them apart by
 * _requestTag.
 */
#include "Classes/Bonuses/PlayDailyWin.h"

#include "Classes/Core/Events.h"
#include "Classes/Core/GameInfo.h"
#include "Classes/Core/HostMethods.h"
#include "Classes/Social/ShareDailyStamp.h"
#include "Classes/Widgets/BasePayoutMoney.h"
#include "Classes/Widgets/CollectChipEffect.h"
#include "Classes/Widgets/Indicator.h"
#include "Classes/Widgets/OpenPopup.h"
#include "Engine/Layout/Binders.h"
#include "Engine/Nodes/Button.h"
#include "Rules/SpecialBonuses.h"

namespace vorpa {
namespace {

constexpr const char* kShare = "res/Popup/fb_share_daily.lytb";
constexpr std::array<Vec2, PlayDailyWin::kDays> kStampPoints{
    {{382, 309}, {448, 206}, {506, 313}, {567, 203}, {632, 315}, {692, 207}, {753, 313}}};

}  // namespace

bool PlayDailyWin::onAssignMemberVariable(Node* target, std::string_view name, Node* node) {
    for (int day = 0; day < kDays; ++day) {
        Day& cell = _days[day];
        // Layout names count days from 1 and the array from 0, so claimBtn3 lands in
        // _days[2].claimBtn. Names that no cell takes go on to the card's own members and then to
        // the base.
        const bool bound = MemberBinder{name, node}("claimBtn" + std::to_string(day + 1), cell.claimBtn)(
            "claimSprite" + std::to_string(day + 1), cell.claimSprite)("touchableEffect" + std::to_string(day + 1),
                                                                       cell.touchableEffect)(
            "moneyLabel" + std::to_string(day + 1), cell.moneyLabel)("_dayGrayImg" + std::to_string(day + 1),
                                                                     cell.dayGrayImg);
        if (bound) return true;
    }
    return MemberBinder{name, node}("collectBtn", _collectBtn)("helpMessageNode", _helpMessageNode)("_nextStampNote",
                                                                                                    _nextStampNote) ||
           SpecialBonus::onAssignMemberVariable(target, name, node);
}

Handler PlayDailyWin::onResolveControlSelector(Node* target, std::string_view name) {
    return HandlerBinder{this, name}("touchCollect", &PlayDailyWin::touchCollect)(
               "touchHelp", &PlayDailyWin::touchHelp)("touchDay", &PlayDailyWin::touchDay)
        .orElse(SpecialBonus::onResolveControlSelector(target, name));
}

void PlayDailyWin::onNodeLoaded() {
    for (Day& cell : _days) {
        cell.moneyLabel->setSheet("shop_popup", false);
        cell.moneyLabel->setScale(0.65f);
        cell.dayGrayImg->setCascade(true);
    }
    _helpMessageNode->setVisible(false);
    _collectBtn->setVisible(false);
}

void PlayDailyWin::onEnter() {
    SpecialBonus::onEnter();
    // Read before the request, as showCard() needs it: only the value 1 allows a stamp today.
    _canStamp = GameInfo::geti("daily_stamp");
    _isCollected = false;
    for (Day& cell : _days) {
        cell.claimSprite->setVisible(false);
        cell.touchableEffect->setVisible(false);
        cell.claimBtn->setEnabled(false);
        cell.dayGrayImg->setVisible(false);
    }
    Indicator::showIndicator(this);
    post(kCardInfo, "user_info", {{"info_kind", "daily_stamp"}});
}

void PlayDailyWin::requestSuccess() {
    Indicator::hideIndicator();
    if (_requestTag == kCardInfo) return showCard();
    collected();
}

void PlayDailyWin::showCard() {
    const ServerValue card = response()["daily_stamp"];
    if (!card["day"]) return;
    _day = std::max(0, card["day"].toInt());
    const bool canStamp = _canStamp == 1;
    // Keeps _day in range. With a stamp to take it must index a cell, so 7 becomes 6; with none to
    // take, anything above 6 becomes 7, which marks all seven cells as stamped.
    if (_day > kDays - 1) _day = canStamp ? kDays - 1 : kDays;
    if (canStamp) {
        Node& today = *_days[_day].touchableEffect;
        today.setVisible(true);
        today.setCascade(true);
        today.run(act::forever(act::sequence({act::fadeIn(1), act::fadeOut(1)})));
        _collectBtn->setVisible(true);
    }
    showNextStampNote(!canStamp);
    for (int day = 0; day < kDays; ++day) {
        // Days before _day are stamped, and the grey starts after today while today can still be
        // stamped. With _day 2, cells 0 and 1 bear stamps, and grey starts at cell 3 if a stamp is
        // due, else at cell 2.
        _days[day].claimSprite->setVisible(day < _day);
        _days[day].dayGrayImg->setVisible(day >= _day + (canStamp ? 1 : 0));
        if (const ServerValue amount = card["day" + std::to_string(day + 1)]) {
            _days[day].moneyLabel->setNumber(amount.toChips());
        }
    }
}

void PlayDailyWin::touchCollect() {
    if (isClosing() || !_collectBtn->isVisible()) return;
    // Hiding the button blocks a second request, since the check above needs it visible;
    // requestFailed() brings it back.
    _collectBtn->setVisible(false);
    Indicator::showIndicator(this);
    post(kCollect, "receive", {{"kind", "daily_stamp"}});
}

void PlayDailyWin::showNextStampNote(bool shown) {
    if (_nextStampNote) _nextStampNote->setVisible(shown);
}

void PlayDailyWin::collected() {
    _isCollected = true;
    showNextStampNote(true);
    // The answer's balance is the reward alone, not the new total, so it is added to the stored
    // balance below.
    const Chips chips = response()["balance"].toChips();
    if (const ServerValue next = response()["daily_stamp"]) GameInfo::set("daily_stamp", next.toInt());
    dispatch(events::kIncreaseMoney, {.balance = chips});
    GameInfo::setBalance(GameInfo::getBalance() + chips);

    const int today = std::min(_day, kDays - 1);
    _days[today].touchableEffect->stopAllActions();
    _days[today].touchableEffect->setVisible(false);
    Node& stamp = *_days[today].claimSprite;
    stamp.setVisible(true);
    stamp.setZOrder(1);
    stamp.setScale(5);
    // The stamp drops from five times its size in 0.2 s and bounces for another 0.2 s, so sharing
    // starts 0.4 s in, once it has settled.
    stamp.run(act::sequence({act::scaleTo(0.2, 1.0f), act::scaleTo(0.1, 1.2f), act::scaleTo(0.1, 1.0f),
                             act::call([this] { showStampShare(); }), act::delay(3)}));
    if (GameInfo::getJSON("optionInfo")["push"].toBool()) {
        host::setLocalNotification(host::Reminder::StampCard, GameInfo::geti("daily_stamp"));
    }
}

void PlayDailyWin::showStampShare() {
    const int today = std::min(_day, kDays - 1);
    // The effect gets 0 chips because collected() has already added the reward.
    CollectChipEffect::start(0, kStampPoints[today]);
    if (_day < rules::kFirstSharedStampDay || !_isCollected) return;
    openPopup<ShareDailyStamp>(kShare, {.showDim = true}, [today](ShareDailyStamp& share) { share.setDay(today); });
}

void PlayDailyWin::requestFailed() {
    Indicator::hideIndicator();
    _collectBtn->setVisible(true);
}

void PlayDailyWin::touchHelp() {
    Node& help = *_helpMessageNode;
    // Stops a running animation first so that quick taps don't mix two of them. The node stays
    // visible until hide() ends the shrinking, so a tap during it shrinks again instead of
    // opening.
    help.stopAllActions();
    if (help.isVisible()) {
        help.run(act::sequence({act::scaleTo(0.1, 0.9f), act::scaleTo(0.05, 1.2f), act::scaleTo(0.1, 0), act::hide()}));
    } else {
        help.setScale(0);
        help.setVisible(true);
        help.run(act::sequence({act::scaleTo(0.1, 1.2f), act::scaleTo(0.05, 0.9f), act::scaleTo(0.1, 1.0f)}));
    }
}

}  // namespace vorpa
