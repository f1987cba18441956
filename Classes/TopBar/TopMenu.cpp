/*
 * Runs the top bar: the binders fill the node members, `onNodeLoaded` dresses them and registers
 * the listeners, and `onEnter` draws the stored numbers without counting. From then on events
 * drive it, while step timers watch the bonus waits and move the lobby's picture. Nearly all
 * figures are read from `GameInfo` when a handler runs, so the record has to be stored before the
 * event is sent. The balance is the exception, as `receivedIncreaseMoney` adds the change to the
 * number on display.
 */
#include "Classes/TopBar/TopMenu.h"

#include <algorithm>

#include "Classes/Core/GameInfo.h"
#include "Classes/Core/Sounds.h"
#include "Classes/Games/Wins/LevelUp.h"
#include "Classes/Jackpot/HeadPopup.h"
#include "Classes/Jackpot/SlideNotification.h"
#include "Classes/Jackpot/VorpaJackpotWheel.h"
#include "Classes/TopBar/InfoBox.h"
#include "Classes/TopBar/SupportCenter.h"
#include "Classes/Widgets/BasePayoutMoney.h"
#include "Classes/Widgets/Navigation.h"
#include "Classes/Widgets/OpenPopup.h"
#include "Classes/Widgets/PopActions.h"
#include "Engine/Layout/Binders.h"
#include "Engine/Nodes/ScrollView.h"
#include "Engine/Platform/KeyValueStore.h"
#include "Rules/Levels.h"
#include "Rules/SaturatingSum.h"

namespace vorpa {
namespace {

constexpr Seconds kBalanceCountTime = 0.5;
constexpr Size kExpBarSize{85, 15};
/// The room of the balance beside the chip on its plate, and of the jackpot in its pill.
constexpr float kBalanceWidth = 180;
constexpr float kJackpotWidth = 200;

constexpr Seconds kFirstBonusCheck = 5;
constexpr Seconds kQuickBonusHold = 3;

constexpr int kTicketsForWheel = 5;
constexpr Seconds kJackpotCycle = 10;
// Shorter than the cycle, so the label rests for two seconds before the next climb.
constexpr Seconds kJackpotCountTime = 8;
/// The shares of the gold prize from which the label climbs; from the last it reaches the whole.
constexpr std::array kJackpotStages{0.85f, 0.90f, 0.95f};
constexpr std::string_view kShownWinKey = "jackpot_notification_id";

// Gives the percentage of the level that is done: from 100 to 300, an experience of 150 gives 25.
// The result may lie outside 0 to 100, and `setExpProgress` cuts it.
float calculateExpProgress(std::int64_t exp, std::int64_t levelStart, std::int64_t nextLevel) {
    // A level without any span counts as full, which also avoids a division by zero.
    if (nextLevel == levelStart) return 100;
    // Each end is converted before the subtraction, so that distant values cannot overflow the
    // integer type.
    const auto span = static_cast<float>(static_cast<double>(nextLevel) - static_cast<double>(levelStart));
    return (static_cast<float>(exp) - static_cast<float>(levelStart)) / span * 100;
}

Chips jackpotAtStage(std::size_t stage) {
    const Chips prize = GameInfo::getll("jackpot_gold_prize");
    // A stage past the list gives the exact prize, with no rounding through `float`. For a prize
    // of 1,000,000, stage 0 gives about 850,000 and stage 3 all of it.
    return stage < kJackpotStages.size() ? static_cast<Chips>(static_cast<float>(prize) * kJackpotStages[stage])
                                         : prize;
}

bool isOwnWin(const ServerValue& record) {
    const ServerValue winner = record[GameInfo::isLocal() ? "local_user_key" : "user_key"];
    // A record that names no winner does not count as the player's own, so it can still be
    // announced.
    return winner && winner.toText() == (GameInfo::isLocal() ? GameInfo::getLocalKey() : GameInfo::getFBKey());
}

/// Lets the lobby's picture drift behind the carousel.
void slideLobbyBackground() {
    constexpr float kRestX = 663;
    constexpr float kDrift = 190;
    constexpr float kScrollLength = 4700;
    const GameInfo& info = GameInfo::getInstance();
    const auto* carousel = dynamic_cast<const ScrollView*>(info.slotScrollView);
    if (!info.inLobby || !carousel || !info.lobbyBgi) return;
    // The offset goes negative as the list scrolls. At -2350 the ratio is -0.5 and the picture
    // stands at 568; the clamp holds it between 473 and 663 when the list is pulled past either
    // end.
    info.lobbyBgi->setPositionX(kRestX + kDrift * std::clamp(carousel->offset().x / kScrollLength, -1.f, 0.f));
}

}  // namespace

bool TopMenu::onAssignMemberVariable(Node*, std::string_view name, Node* node) {
    MemberBinder bind{name, node};
    bind("_balance", _balance);
    bind("_level", _level);
    bind("_jackpotMoney", _jackpotMoney);
    bind("_userExpBar", _userExpBar);
    bind("_levelInfoBox", _levelInfoBox);
    bind("_infoNextLevel", _infoNextLevel);
    bind("_infoCurrentExp", _infoCurrentExp);
    bind("_infoNextExp", _infoNextExp);
    bind("_ticket", _ticket);
    bind("_ticketInfoBox", _ticketInfoBox);
    bind("_saleAnimation", _saleAnimation);
    bind("_answered", _answered);
    bind("_levelUpBox", _levelUpBox);
    bind("_quickBonusBox", _quickBonusBox);
    bind("_vorpaJacpotWheel", _vorpaJacpotWheel);
    bind("_headPopup", _headPopup);
    bind("notification", _notification);
    // Goes into the shared `GameInfo` and not into a member, so the bar that was bound last holds
    // the entry. `onExit` clears it with that in mind.
    bind("_stickerPopup", GameInfo::getInstance().stickerPopup);
    _tickets.bindMembers(bind);
    return bind;
}

Handler TopMenu::onResolveControlSelector(Node*, std::string_view name) {
    // `touchExit` is static and needs no bar, so it is wrapped here and not bound to `this`.
    if (name == "touchExit:") return [](Node*) { touchExit(); };
    HandlerBinder bind{this, name};
    bind("touchVIP", &TopMenu::touchVIP);
    bind("touchShop:", &TopMenu::touchShop);
    bind("touchOption:", &TopMenu::touchOption);
    bind("touchQNA:", &TopMenu::touchQNA);
    bind("touchNews:", &TopMenu::touchNews);
    bind("touchVorpaJackpot", &TopMenu::touchVorpaJackpot);
    bind("touchLevelInfo", &TopMenu::touchLevelInfo);
    bind("touchTicket:", &TopMenu::touchTicket);
    return bind;
}

void TopMenu::onNodeLoaded() {
    _notification->setVisible(false);
    _balance->setSheet("top_balance", false);
    _balance->setMaxWidth(kBalanceWidth);
    _balance->playsCountSound = true;
    _level->setSheet("top_level", false);
    _level->setAnchor(kAnchorCenter);
    infoBox::dressFigure(_infoNextLevel, 1);
    infoBox::dressFigure(_infoCurrentExp);
    infoBox::dressFigure(_infoNextExp);
    _tickets.prepare();
    // The cycle's timer uses `_jackpotMoney` without a test, so it may start only when the layout
    // has the label.
    if (_jackpotMoney) startJackpotLabel();
    _saleAnimation->setVisible(GameInfo::geti("sale_event") == 1);
    registerListeners();
}

void TopMenu::registerListeners() {
    listen(events::kIncreaseMoney, &TopMenu::receivedIncreaseMoney);
    listen(events::kRefreshTopMenuInfo, &TopMenu::receivedRefreshTopMenuInfo);
    listen(events::kShowShop, &TopMenu::receivedShowShop);
    listen(events::kShowJackpotNotification, &TopMenu::showJackpotNotification);
    listen(events::kGetTicket, &TopMenu::getTicket);
    listen(events::kSpinStart, &TopMenu::spinStart);
    listen(events::kSpinStop, &TopMenu::spinEnd);
    listen(events::kGetQuickBonus, &TopMenu::getQuickBonus);
    listen(events::kGetVorpaBonus, &TopMenu::getVorpaBonus);
    listen(events::kEnableVorpaJackpot, &TopMenu::showVorpaJackpot);
    listen(events::kTopMenuTierChange, &TopMenu::changeTier);
}

void TopMenu::onEnter() {
    Layer::onEnter();
    changeTier();
}

void TopMenu::onEnterTransitionDidFinish() {
    // Both start armed, so a bonus whose wait is already 0 is announced again at the first check,
    // five seconds later.
    _quickBonusArmed = _vorpaBonusArmed = true;
    dispatch(GameInfo::getVorpaBonusLeftTime() > 0 ? events::kDisableVorpaBonus : events::kEnableVorpaBonus);
    dispatch(GameInfo::getQuickBonusLeftTime() > 0 ? events::kDisableQuickBonus : events::kEnableQuickBonus);
    after(kFirstBonusCheck, [this] { everyStep("topMenuUpdate", [this] { announceReadyBonuses(); }); });
    everyStep("lobbyBackground", slideLobbyBackground);
}

void TopMenu::onExit() {
    // The next scene's bar is built before this one leaves, and keeps its own.
    Ref<Node>& stickers = GameInfo::getInstance().stickerPopup;
    if (stickers.get() == findChild("_stickerPopup")) stickers = nullptr;
    Layer::onExit();
}

void TopMenu::touchExit() {
    // The room's scene is replaced from here, while in a machine the wish to leave is only sent as
    // an event.
    if (GameInfo::getInstance().inSlotLobby) return openScene(scenes::kLobby);
    dispatch(events::kExitSlot);
}

void TopMenu::touchVIP() {
    playButtonSound();
    openPopup("res/VipClub/vip_status.lytb", {.showDim = true});
}

void TopMenu::touchShop() {
    openPopup(layouts::kShop, {.showDim = true});
}

void TopMenu::receivedShowShop() {
    playButtonSound();
    touchShop();
}

void TopMenu::touchOption() {
    openPopup("res/Popup/options.lytb");
}

void TopMenu::touchQNA() {
    openSupportCenter();
}

void TopMenu::touchLevelInfo() {
    playButtonSound();
    // Toggled first, so that the other boxes close behind it. `giveWay` leaves a hidden or absent
    // box alone; without that test its own `toggle` would open the hidden ones.
    infoBox::toggle(*_levelInfoBox);
    infoBox::giveWay(_ticketInfoBox, *_levelInfoBox);
    infoBox::giveWay(_ticket, *_levelInfoBox);
    infoBox::giveWay(_quickBonusBox, *_levelInfoBox);
}

void TopMenu::touchTicket() {
    playButtonSound();
    // The test of `earnsTickets` and the figures below work from the cached tier, which may be out
    // of date by now.
    _tickets.readTier();
    if (_ticket) {
        infoBox::toggle(*_ticket);
        infoBox::giveWay(_levelInfoBox, *_ticket);
        infoBox::giveWay(_quickBonusBox, *_ticket);
        // `TicketDisplay` holds this same node as `_listBox`, so while it stays visible each
        // `redraw` fills all the tiers again.
        _tickets.drawAllTiers();
    }
    if (_ticketInfoBox && _tickets.earnsTickets()) {
        infoBox::toggle(*_ticketInfoBox);
        infoBox::giveWay(_levelInfoBox, *_ticketInfoBox);
        infoBox::giveWay(_quickBonusBox, *_ticketInfoBox);
        _tickets.drawFigures();
    }
}

void TopMenu::receivedIncreaseMoney(const MoneyChange& change) {
    // A change that arrives during a count is added to the count's target, or the rest of that
    // count would be lost. While 100 climbs to 150 and shows 120, a change of 30 aims at 180 and
    // not at 150.
    const Chips base = _balance->isCounting() ? _balance->targetValue() : _balance->currentValue();
    // The first count after the balance was set outright lasts `kCountDuration`, and the following
    // ones half a second.
    countBalanceTo(saturatingSum(base, change.balance),
                   _balanceHasCounted ? kBalanceCountTime : CountingFigure::kCountDuration);

    const ServerValue userInfo = GameInfo::userInfo();
    // Without a stored user the balance still counts, but there is no experience or ticket to
    // read.
    if (userInfo.size() == 0) return;
    // A change that carries no experience leaves the bar and its figures as they are.
    if (change.exp) showExperience(userInfo, *change.exp);
    _tickets.redraw();
}

void TopMenu::showInfoWithBalanceIncrement(bool increment) {
    const ServerValue userInfo = GameInfo::userInfo();
    if (userInfo.size() == 0) return;

    const Chips balance = userInfo["balance"].toChips();
    if (!increment) {
        // Stopped before the number is set, so that no running count is left to move it away from
        // the stored balance.
        _balance->stopCounting();
        _balance->setNumber(balance);
        _balanceHasCounted = false;
    } else if (balance != _balance->currentValue()) {
        countBalanceTo(balance, kBalanceCountTime);
    }

    const Chips level = userInfo["level"].toInt();
    _level->setNumber(level);
    _infoNextLevel->setNumber(level + 1);
    showExperience(userInfo, 0);
    // Reaching the threshold exactly is enough. The level-up box takes over and this call ends, so
    // the tickets and the answer mark wait for a later one.
    if (increment && userInfo["exp"].toChips() >= userInfo["exp_next"].toChips()) {
        _levelUpBox->postLevelUpInfo();
        return;
    }

    // The top level has no next one, so the box repeats the level and shows zeros. This has to
    // follow the lines above, which have already written `level + 1` and the stored experience.
    if (level >= rules::kMaxLevel) {
        _infoNextLevel->setNumber(level);
        _infoCurrentExp->setNumber(0);
        _infoNextExp->setNumber(0);
    }
    _tickets.redraw();
    _answered->setVisible(SupportCenter::hasAnswered());
}

void TopMenu::countBalanceTo(Chips target, Seconds duration) {
    // Starts from the number on screen, so a new count carries on from where a running one stands.
    _balance->increaseTo(target, _balance->currentValue(), duration);
    _balanceHasCounted = true;
}

void TopMenu::showExperience(const ServerValue& userInfo, std::int64_t gained) {
    // `gained` is added for the drawing alone, and nothing is written back to the stored record.
    const std::int64_t exp = saturatingSum(userInfo["exp"].toChips(), gained);
    const std::int64_t nextLevel = userInfo["exp_next"].toChips();
    _infoCurrentExp->setNumber(exp);
    _infoNextExp->setNumber(nextLevel);
    const bool isTopLevel = userInfo["level"].toInt() >= rules::kMaxLevel;
    setExpProgress(isTopLevel ? 100 : calculateExpProgress(exp, userInfo["exp_current"].toChips(), nextLevel));
}

void TopMenu::setExpProgress(double percent) {
    // Cuts the width to between 0 and 85: 50 percent gives 42.5, and 130 percent gives 85.
    const double width = percent > 0 ? std::min(percent, 100.0) * kExpBarSize.width / 100 : 0;
    _userExpBar->setContentSize({static_cast<float>(width), kExpBarSize.height});
}

void TopMenu::getQuickBonus() {
    // Taking the bonus arms the flag again, so that the end of the next wait is announced.
    _quickBonusArmed = true;
    dispatch(events::kDisableQuickBonus);
}

void TopMenu::getVorpaBonus() {
    _vorpaBonusArmed = true;
    dispatch(events::kDisableVorpaBonus);
}

// Runs at every step. Each flag is cleared as its bonus is announced, so a wait that stays at 0 is
// not announced again until `getQuickBonus` or `getVorpaBonus` arms it.
void TopMenu::announceReadyBonuses() {
    if (_vorpaBonusArmed && GameInfo::getVorpaBonusLeftTime() == 0) {
        _vorpaBonusArmed = false;
        dispatch(events::kEnableVorpaBonus);
    }
    if (_quickBonusArmed && GameInfo::getQuickBonusLeftTime() == 0) {
        _quickBonusArmed = false;
        _quickBonusBox->run(act::popInAndOut(kQuickBonusHold));
        dispatch(events::kEnableQuickBonus);
    }
}

void TopMenu::changeTier() {
    // `showTier` picks the row by the cached tier, so the tier is read first. It also forgets what
    // was last drawn, so the redraw that follows fills the new row.
    _tickets.readTier();
    _tickets.showTier();
    showInfoWithBalanceIncrement(false);
}

void TopMenu::getTicket() {
    // A losing spin sends no money to count, and the bar would show a ticket fewer than the popup announces.
    _tickets.redraw();
    if (_tickets.count() < kTicketsForWheel) return;
    // Both hang from the middle of the bar, and the wheel is the news that cannot wait.
    _quickBonusBox->stopAllActions();
    _quickBonusBox->setVisible(false);
    _headPopup->showHeadPopup();
}

void TopMenu::spinStart() {
    _headPopup->setTouchablePlayVorpaJackpotBtn(false);
}

void TopMenu::spinEnd() {
    _headPopup->setTouchablePlayVorpaJackpotBtn(true);
}

void TopMenu::showVorpaJackpot() {
    const Ref<VorpaJackpotWheel> wheel = readLayout<VorpaJackpotWheel>(VorpaJackpotWheel::kLayout);
    // If the layout gives no wheel, the event passes without effect. Otherwise the wheel is
    // attached to its place before it is shown.
    if (wheel) _vorpaJacpotWheel->addChild(wheel)->showWheel();
}

void TopMenu::startJackpotLabel() {
    _jackpotMoney->setSheet("vorpa_jackpot_num", false);
    // The limit applies before the label's own scale, so the room is divided by it: at a scale of
    // 0.5 the limit is 400, which fills 200 on the bar. The scale must not be 0.
    _jackpotMoney->setMaxWidth(kJackpotWidth / _jackpotMoney->scale().x);
    _jackpotMoney->setNumber(jackpotAtStage(0));
    every("jackpot_label", kJackpotCycle, [this] { jackpotLabelCycle(); });
}

void TopMenu::jackpotLabelCycle() {
    // The steps run 0, 1, 2 and back to 0: from 85 to 90 percent, from 90 to 95, then from 95 to
    // the whole prize. At step 2 the target is stage 3, past the list, which `jackpotAtStage`
    // answers with the full prize.
    _jackpotMoney->increaseTo(jackpotAtStage(_jackpotLabelStep + 1), jackpotAtStage(_jackpotLabelStep),
                              kJackpotCountTime);
    _jackpotLabelStep = (_jackpotLabelStep + 1) % kJackpotStages.size();
}

void TopMenu::showJackpotNotification() {
    if (_notification->isVisible() || GameInfo::geti("show_jackpot_notification") == 0) return;
    const ServerValue record = GameInfo::getJSON("jackpot_notification");
    const int id = record["id"].toInt();
    // A record without an id, the one shown last, or the player's own win is passed over. These
    // ways out leave the request flag set.
    if (!record.has("id") || id == keyValueStore().getInteger(kShownWinKey) || isOwnWin(record)) return;

    // `setUserInfo` is handed no record, so the entry has to be in place before it is called.
    _notification->notificationEntry = record;
    _notification->setVisible(true);
    _notification->setUserInfo();
    keyValueStore().setInteger(kShownWinKey, id);
    GameInfo::set("show_jackpot_notification", 0);
}

}  // namespace vorpa
