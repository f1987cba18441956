/*
 * Runs a popup with two tables, friends to send a gift to and gifts to collect, of which one is
 * shown at a time. On entry a logged-in player's friends are asked of the social network and come
 * back through onAPI, while a guest skips that step; both ways lead to postFriendList. Server
 * answers reach requestSuccess, which goes by _requestTag, refills _friendList or _giftList and
 * reloads the table over it. The rows report their buttons as events, which onEnter listens for
 * and which become further requests. Collecting also updates the gift counters in GameInfo, from
 * which gift_state is derived.
 */
#include "Classes/Social/FriendsPopup.h"

#include <algorithm>

#include "Classes/Core/GameInfo.h"
#include "Classes/Core/GameSettings.h"
#include "Classes/Social/OneFriend.h"
#include "Classes/Widgets/CollectChipEffect.h"
#include "Classes/Widgets/Indicator.h"
#include "Classes/Widgets/MessageBox.h"
#include "Classes/Widgets/Navigation.h"
#include "Classes/Widgets/OpenPopup.h"
#include "Engine/Layout/Binders.h"
#include "Engine/Layout/Layout.h"
#include "Engine/Nodes/Button.h"
#include "Engine/Nodes/Label.h"

namespace vorpa {
namespace {

// The pitch is what the tables are told for each row, while a cell is made 2 units taller. At 64 a
// row the friends' view of 300 has room for about 4.7 rows and the gifts' view of 235 for about
// 3.7.
constexpr Size kRowPitch{800, 64};
constexpr Size kRowSize{800, 66};
constexpr Size kFriendsView{820, 300};
constexpr Vec2 kFriendsViewAt{12, 18};
constexpr Size kGiftsView{820, 235};
constexpr Vec2 kGiftsViewAt{12, 30};
constexpr Vec2 kCollectAllFlight{900, 125};
constexpr Vec2 kDailyBonusFlight{890, 420};
constexpr Seconds kInviteResultDelay = 0.3;

/// The row inside a cell, by the layout it was read from.
constexpr int kSendRowTag = 100;
constexpr int kBonusRowTag = 101;
constexpr const char* kSendRow = "res/Popup/friends_send.lytb";
constexpr const char* kBonusRow = "res/Popup/friends_bonus.lytb";

// gift_state is 1 while at least one of the three counters is not zero. It is a stored copy, so
// call this after changing a counter: with gift_friend 0 and gift_pet 2 it stays 1 until gift_pet
// is cleared too.
void updateGiftState() {
    const bool waits = GameInfo::geti("gift_friend") != 0 || GameInfo::geti("gift_pet") != 0 ||
                       GameInfo::geti("gift_friend_daily_bonus") != 0;
    GameInfo::set("gift_state", waits ? 1 : 0);
}

/// A cell that holds a row of the given layout: the one offered, or a new one.
OneFriend* rowIn(Ref<Node>& cell, int rowTag, const char* layout) {
    // A recycled cell may hold the other kind of row. The tag tells them apart, and a cell without
    // the wanted row is let go and built anew. If the layout can't be read, the cell stays empty
    // and the result is null, so callers must test it.
    if (cell && !cell->childWithTag(rowTag)) cell = nullptr;
    if (!cell) {
        cell = create<Node>();
        cell->setContentSize(kRowSize);
        if (Ref<Node> row = readLayout(layout)) cell->addChild(row)->setTag(rowTag);
    }
    return dynamic_cast<OneFriend*>(cell->childWithTag(rowTag));
}

}  // namespace

bool FriendsPopup::onAssignMemberVariable(Node*, std::string_view name, Node* node) {
    MemberBinder bind{name, node};
    // The strings have to match the names handed in with the layout's nodes, so renaming a member
    // must not change its string.
    bind("_friendsGroup", _friendsGroup);
    bind("_collectGroup", _collectGroup);
    bind("_helpMessageNode", _helpMessageNode);
    bind("_friendsTabButton", _friendsTabButton);
    bind("_giftTabButton", _giftTabButton);
    bind("_friendsTabSprite", _friendsTabSprite);
    bind("_giftTabSprite", _giftTabSprite);
    bind("_friendsDailyGiftBar", _friendsDailyGiftBar);
    bind("_dailyBonusMoneyLabel", _dailyBonusMoneyLabel);
    bind("_friendsDailyGiftTextSprite", _friendsDailyGiftTextSprite);
    bind("_btnFriendsDailyGift", _btnFriendsDailyGift);
    bind("_tablesParentNode", _tablesParentNode);
    bind("_fbGuideSprite", _fbGuideSprite);
    bind("_noGiftsSprite", _noGiftsSprite);
    bind("_noFriendsBonusSprite", _noFriendsBonusSprite);
    bind("_collectAllButton", _collectAllButton);
    return bind;
}

Handler FriendsPopup::onResolveControlSelector(Node* target, std::string_view name) {
    HandlerBinder bind{this, name};
    bind("touchFriendsTab", &FriendsPopup::touchFriendsTab);
    bind("touchCollectTab", &FriendsPopup::touchCollectTab);
    bind("touchCollectAll", &FriendsPopup::touchCollectAll);
    bind("touchPetFP", &FriendsPopup::touchPetFP);
    bind("touchDailyBonusCollect", &FriendsPopup::touchDailyBonusCollect);
    bind("touchInviteFriends", &FriendsPopup::touchInviteFriends);
    bind("touchFacebookApp", &FriendsPopup::touchFacebookApp);
    bind("touchHelp", &FriendsPopup::touchHelp);
    return bind.orElse(BasePopup::onResolveControlSelector(target, name));
}

void FriendsPopup::onNodeLoaded() {
    // This overwrites an earlier choice, so setStartTab has an effect only between the loading of
    // the layout and onEnter, which reads the tab.
    _startTab = Tab::Friends;
}

void FriendsPopup::onEnter() {
    swallowTouches = true;
    BasePopup::onEnter();
    listen(events::kSendGift, &FriendsPopup::receivedSendGift);
    listen(events::kCollectGift, &FriendsPopup::receivedCollectGift);
    keep(socialPlugin().setListener(*this));
    _fbGuideSprite->setVisible(GameInfo::isLocal());

    // The tables are made on the first entry only; a second entry would otherwise add another
    // pair. They must exist before showTab, which uses both without a test.
    if (!_friendsTableView) {
        _friendsTableView = create<TableView>(this, kFriendsView, TableView::FillOrder::BottomUp);
        _friendsTableView->setPosition(kFriendsViewAt);
        _collectTableView = create<TableView>(this, kGiftsView, TableView::FillOrder::BottomUp);
        _collectTableView->setPosition(kGiftsViewAt);
        _tablesParentNode->addChild(_friendsTableView);
        _tablesParentNode->addChild(_collectTableView);
    }
    showTab(_startTab);
    if (_collectAllButton) _collectAllButton->setEnabled(!_giftList.empty());

    Indicator::showIndicator(this);
    // The indicator stays up through the whole chain, from the social network to the server, until
    // requestSuccess or requestFailed hides it.
    if (GameInfo::isLocal()) return postFriendList();
    socialPlugin().api("me/friends", "GET", {{"limit", "200"}, {"fields", "id"}}, "friendsInfo");
}

void FriendsPopup::showTab(Tab tab) {
    const bool friends = tab == Tab::Friends;
    for (Node* part : {_friendsTabSprite.get(), _friendsGroup.get(), static_cast<Node*>(_friendsTableView.get())})
        part->setVisible(friends);
    for (Node* part : {_giftTabSprite.get(), _collectGroup.get(), static_cast<Node*>(_collectTableView.get())})
        part->setVisible(!friends);
}

void FriendsPopup::onAPI(const std::string& tag, const std::string& jsonText) {
    if (tag == "friendsInfo") {
        const ServerValue data = ServerValue::parse(jsonText)["data"];
        // Without an array the earlier records are kept. The list is posted all the same, because
        // the server's answer is what fills the tables and ends the wait.
        if (data.isArray()) _socialFriends = data;
    }
    postFriendList();
}

void FriendsPopup::postFriendList() {
    post(kFriendList, "user_info", {{"info_kind", "friend"}, {"list", _socialFriends.dump()}});
}

void FriendsPopup::touchPetFP(Node*) {
    Indicator::showIndicator(this);
    post(kPetFriendPoints, "receive", {{"kind", "pet_fp"}});
}

void FriendsPopup::touchCollectAll(Node*) {
    // Leaving before the indicator is shown matters: with no request under way, no answer would
    // come to hide it.
    if (_giftList.empty()) return;
    Indicator::showIndicator(this);
    post(kCollectAll, "friends", {{"kind", "collect_all"}});
}

void FriendsPopup::receivedSendGift(const FriendChoice& choice) {
    Indicator::showIndicator(this);
    post(kSendGift, "friends", {{"kind", "send"}, {"friend_id", choice.friendID}, {"gift_type", "0"}});
}

void FriendsPopup::receivedCollectGift(const GiftChoice& choice) {
    Indicator::showIndicator(this);
    post(kCollectGift, "friends", {{"kind", "collect"}, {"gift_id", choice.giftID}});
}

void FriendsPopup::touchDailyBonusCollect(Node*) {
    // showDailyBonus sets this flag when the server offers the bonus, and a successful collection
    // clears it, so a later touch sends nothing.
    if (GameInfo::geti("gift_friend_daily_bonus") == 0) return;
    Indicator::showIndicator(this);
    post(kDailyBonus, "receive",
         {{"kind", "friends_daily_bonus"},
          {"active_friends_count", _activeFriendsCount},
          {"inactive_friends_count", _inactiveFriendsCount}});
}

void FriendsPopup::requestSuccess() {
    Indicator::hideIndicator();
    const ServerValue answer = response();
    switch (_requestTag) {
        case kFriendList:
            // Both counts are stored before showDailyBonus, which needs them to choose a caption;
            // they are also sent back when the bonus is collected.
            _activeFriendsCount = answer["active_friends_count"].toInt();
            _inactiveFriendsCount = answer["inactive_friends_count"].toInt();
            receivedSentGiftList();
            receivedGiftList();
            return showDailyBonus();
        case kPetFriendPoints:
            GameInfo::setJSON("userInfo", answer["user_info"]);
            GameInfo::set("gift_pet", 0);
            return updateGiftState();
        case kCollectAll:
            receivedGiftList();
            GameInfo::set("gift_friend", 0);
            return collected(answer["friend_point_up"].toChips(), kCollectAllFlight);
        case kSendGift:
            return receivedSentGiftList();
        case kCollectGift:
            // The list is renewed first because its length becomes the counter: two gifts left
            // give gift_friend 2, and none gives 0. An answer without a gift_list leaves the old
            // list, and so the old count.
            receivedGiftList();
            GameInfo::set("gift_friend", std::ssize(_giftList));
            return collected(answer["friend_point"].toChips(), std::nullopt);
        case kDailyBonus:
            _btnFriendsDailyGift->setVisible(false);
            _friendsDailyGiftTextSprite->setVisible(true);
            GameInfo::set("gift_friend_daily_bonus", 0);
            return collected(answer["win"].toChips(), kDailyBonusFlight);
        default:
            return;
    }
}

/// Without a flight the top bar hears of the chips at once.
void FriendsPopup::collected(Chips amount, std::optional<Vec2> flightStart) {
    // The callers change their own counter before they come here, so that gift_state is worked out
    // from the new values.
    GameInfo::setGameInfo(answer());
    updateGiftState();
    if (flightStart) {
        CollectChipEffect::start(amount, *flightStart);
    } else {
        dispatch(events::kIncreaseMoney, {.balance = amount});
    }
    // Sent last, so that a listener that reads the counters or gift_state finds them up to date.
    dispatch(events::kSetGiftLabel);
}

void FriendsPopup::requestFailed() {
    // Lists, counters and buttons stay as they were, so the player can simply try again.
    Indicator::hideIndicator();
}

void FriendsPopup::showDailyBonus() {
    const ServerValue offer = response()["receive_friends_daily_bonus"];
    // Without an offer the button and both captions keep their present state.
    if (!offer) return;
    const bool waits = offer.toInt() >= 1;
    if (waits) {
        GameInfo::set("gift_friend_daily_bonus", 1);
        _dailyBonusMoneyLabel->setText(moneyString(response()["friends_daily_bonus"].toChips()));
    }
    // One of three things is shown. An offer of 1 shows the button alone; an offer of 0 with 2
    // active and 1 inactive friends shows the usual caption; an offer of 0 with no friends shows
    // the other one, if the layout has it.
    _btnFriendsDailyGift->setVisible(waits);
    // Nothing was collected by a player with no friends: the caption says how to earn the bonus instead.
    const bool hasFriends = _activeFriendsCount + _inactiveFriendsCount > 0;
    _friendsDailyGiftTextSprite->setVisible(!waits && hasFriends);
    if (_noFriendsBonusSprite) _noFriendsBonusSprite->setVisible(!waits && !hasFriends);
}

// Friends who were sent a gift move to the front, and the others keep their order behind them. The passes are those
// that the players know: of A to E with gifts sent to B and D they give D, B, A, C, E.
void FriendsPopup::receivedSentGiftList() {
    const ServerValue answer = response();
    // An answer to a sent gift may come without the friends. The list at hand is then kept and
    // only put in order again with the new keys.
    if (answer.has("friend_list")) _friendList = answer["friend_list"].items();
    for (const ServerValue& sent : answer["sent_gift_list"].items())
        _friendsSentAGift.insert(sent["user_key"].toText());

    const auto wasSentAGift = [this](const ServerValue& entry) {
        return _friendsSentAGift.contains(entry["user_key"].toText());
    };
    const auto count = std::ssize(_friendList);
    // The swap doesn't ask whether the entry in front was sent a gift as well, so such friends go
    // on changing places with each other in every pass. Their final order depends on the number of
    // passes: A to D with B and D sent end as B, D, A, C. Stopping early, or a stable partition,
    // would give another order.
    for (int pass = 0; pass < count; ++pass) {
        for (auto j = count - 1; j >= 1; --j) {
            if (wasSentAGift(_friendList[j])) std::swap(_friendList[j - 1], _friendList[j]);
        }
    }
    // Needed even if the order is unchanged, since showFriend hides the button of a friend whose
    // key has just been added.
    _friendsTableView->reloadData();
}

void FriendsPopup::receivedGiftList() {
    // A missing list means no news and changes nothing; a list that is present but empty shows the
    // empty notice and disables the collect-all button.
    if (!response().has("gift_list")) return;
    _giftList = response()["gift_list"].items();
    _collectTableView->reloadData();
    _noGiftsSprite->setVisible(_giftList.empty());
    if (_collectAllButton) _collectAllButton->setEnabled(!_giftList.empty());
}

Size FriendsPopup::cellSizeForTable(TableView&) {
    return kRowPitch;
}

int FriendsPopup::numberOfCellsInTableView(TableView& table) {
    // The tables are told apart by address. During its creation a table isn't stored in its member
    // yet, so a question asked then would get 0.
    if (&table == _friendsTableView.get()) return static_cast<int>(_friendList.size());
    if (&table == _collectTableView.get()) return static_cast<int>(_giftList.size());
    return 0;
}

Ref<Node> FriendsPopup::tableCellAtIndex(TableView& table, int index) {
    Ref<Node> cell = table.dequeueCell();
    if (&table == _friendsTableView.get()) {
        if (OneFriend* row = rowIn(cell, kSendRowTag, kSendRow)) showFriend(*row, _friendList[index]);
    } else {
        const ServerValue& entry = _giftList[index];
        // Bonus gifts have a layout of their own, and other gifts share the friends' row. A
        // recycled cell with tag 100 that is offered for a bonus is therefore replaced by one with
        // tag 101.
        const bool isBonus = entry["gift_type"].toText() == "vorpa_bonus";
        if (OneFriend* row = rowIn(cell, isBonus ? kBonusRowTag : kSendRowTag, isBonus ? kBonusRow : kSendRow))
            showGift(*row, entry);
    }
    return cell;
}

void FriendsPopup::showFriend(Node& node, const ServerValue& entry) {
    // The cast needs no check here, because rowIn has found the row by dynamic_cast.
    auto& row = static_cast<OneFriend&>(node);
    row._friendId = entry["user_key"].toText();
    // Just one of the two ids is filled, and OneFriend sends no event for an empty one, so a
    // friend's row can't collect and a gift's row can't send.
    row._giftId.clear();
    row.setEntry("gift", entry["user_picture"].toText());
    row.setTexts(entry["user_name"].toText(), entry["level"].toText(),
                 moneyString(entry["balance"].toChips(), false, true, true));
    const bool sent = _friendsSentAGift.contains(row._friendId);
    sent ? row.hideButton() : row.showSendButton();
}

void FriendsPopup::showGift(Node& node, const ServerValue& entry) {
    auto& row = static_cast<OneFriend&>(node);
    const std::string type = entry["gift_type"].toText();
    row._friendId.clear();
    row._giftId = entry["id"].toText();
    // The type also picks the caption: "gift" and "feed_bonus" each have one, while a
    // "vorpa_bonus" row shows neither.
    row.setEntry(type, entry["user_picture"].toText());
    const bool isBonus = type == "vorpa_bonus";
    row.setTexts(entry["user_name"].toText(), entry["level"].toText(),
                 moneyString(entry["value"].toChips(), false, isBonus, isBonus));
    row.showCollectButton();
}

void FriendsPopup::touchInviteFriends(Node* sender) {
    if (GameInfo::isLocal()) {
        showMessage(messages::kLoginToInvite);
        return BasePopup::touchClose(sender);
    }
    Indicator::showIndicator(this);
    const GameSettings& settings = gameSettings();
    socialPlugin().inviteFriends(settings.appLink, settings.shareImageFolder + "invite_friend_img.png");
}

void FriendsPopup::onInviteFriendsResult(bool ok, const std::string& message) {
    Indicator::hideIndicator();
    // The result is captured by value, because the lambda runs 0.3 seconds later, when the
    // referenced message may be gone.
    after("InviteFriendsResult", kInviteResultDelay, [ok, message] {
        if (ok) {
            openPopup("res/Popup/fb_share_invite.lytb", {.showDim = true});
        } else {
            showMessage(message);
        }
    });
}

void FriendsPopup::touchFacebookApp(Node*) {
    openOutside(gameSettings().socialAppStoreLink);
}

void FriendsPopup::touchHelp(Node*) {
    _helpMessageNode->setVisible(!_helpMessageNode->isVisible());
}

// This popup shares nothing itself, so an outcome only ends a wait.
void FriendsPopup::onSharedSuccess(const std::string&) {
    Indicator::hideIndicator();
}

void FriendsPopup::onSharedFailed(const std::string&) {
    Indicator::hideIndicator();
}

void FriendsPopup::onSharedCancel() {
    Indicator::hideIndicator();
}

}  // namespace vorpa
