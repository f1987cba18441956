#pragma once

#include <set>
#include <string>
#include <vector>

#include "Classes/Core/Events.h"
#include "Classes/Widgets/BasePopup.h"
#include "Engine/Nodes/TableView.h"

namespace vorpa {

class Button;
class Label;

/// The player's friends who play, with a gift to send each a day, and the gifts that wait to be collected; around
/// them the friends' daily bonus and an invitation of more friends. Both lists come from the server.
class FriendsPopup : public BasePopup, public TableViewDataSource {
public:
    static constexpr const char* kLayout = "res/Popup/friends.lytb";

    enum class Tab { Gifts, Friends };

    /// The friends at first.
    void setStartTab(Tab tab) { _startTab = tab; }

    void onEnter() override;
    bool onAssignMemberVariable(Node* target, std::string_view name, Node* node) override;
    Handler onResolveControlSelector(Node* target, std::string_view name) override;
    void onNodeLoaded() override;

    void requestSuccess() override;
    void requestFailed() override;
    void onAPI(const std::string& tag, const std::string& jsonText) override;
    void onInviteFriendsResult(bool ok, const std::string& message) override;
    void onSharedSuccess(const std::string&) override;
    void onSharedFailed(const std::string&) override;
    void onSharedCancel() override;

    /// The friends who were sent a gift, once each.
    std::size_t sentGiftCount() const { return _friendsSentAGift.size(); }

    Size cellSizeForTable(TableView& table) override;
    int numberOfCellsInTableView(TableView& table) override;
    Ref<Node> tableCellAtIndex(TableView& table, int index) override;

private:
    enum Request { kFriendList, kPetFriendPoints, kCollectAll, kSendGift, kCollectGift, kDailyBonus };

    void showTab(Tab tab);
    void touchFriendsTab(Node*) { showTab(Tab::Friends); }
    void touchCollectTab(Node*) { showTab(Tab::Gifts); }
    void touchCollectAll(Node* sender);
    void touchPetFP(Node* sender);
    void touchDailyBonusCollect(Node* sender);
    void touchInviteFriends(Node* sender);
    void touchFacebookApp(Node* sender);
    void touchHelp(Node* sender);
    void receivedSendGift(const FriendChoice& choice);
    void receivedCollectGift(const GiftChoice& choice);

    void postFriendList();
    void showDailyBonus();
    void receivedSentGiftList();
    void receivedGiftList();
    void collected(Chips amount, std::optional<Vec2> flightStart);
    void showFriend(Node& cell, const ServerValue& entry);
    void showGift(Node& cell, const ServerValue& entry);

    Ref<Node> _friendsGroup;
    Ref<Node> _collectGroup;
    Ref<Node> _helpMessageNode;
    Ref<Button> _friendsTabButton;
    Ref<Button> _giftTabButton;
    Ref<Node> _friendsTabSprite;
    Ref<Node> _giftTabSprite;
    Ref<Node> _friendsDailyGiftBar;
    Ref<Label> _dailyBonusMoneyLabel;
    Ref<Node> _friendsDailyGiftTextSprite;
    Ref<Button> _btnFriendsDailyGift;
    Ref<Node> _tablesParentNode;
    Ref<Node> _fbGuideSprite;
    Ref<Node> _noGiftsSprite;
    Ref<Node> _noFriendsBonusSprite;  ///< the caption in place of "See you tomorrow!" while there is nobody to earn it
    Ref<Button> _collectAllButton;

    Tab _startTab = Tab::Friends;
    int _activeFriendsCount = 0;
    int _inactiveFriendsCount = 0;
    Ref<TableView> _friendsTableView;
    Ref<TableView> _collectTableView;
    ServerValue _socialFriends;  ///< the social network's records, null for a guest
    std::vector<ServerValue> _friendList;
    std::vector<ServerValue> _giftList;
    std::set<std::string, std::less<>> _friendsSentAGift;  ///< their user keys; the server's list is whole each time
};

}  // namespace vorpa
