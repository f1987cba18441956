/*
 * Fetches the friends who can be invited, lays them out as cells in a scrolling list and sends
 * invitations to those ticked. Friends arrive either as a ready list or as JSON, and both ways end
 * in layOut, which rebuilds the whole list. The ticked ids live in GameInfo, shared with the
 * cells, and layOut empties them before new cells appear.
 */
#include "Classes/Social/FriendsInvitePopup.h"

#include <algorithm>
#include <cmath>

#include "Classes/Core/GameInfo.h"
#include "Classes/Social/InviteFriendCell.h"
#include "Classes/Widgets/CropNode.h"
#include "Classes/Widgets/Indicator.h"
#include "Classes/Widgets/MessageBox.h"
#include "Engine/Layout/Binders.h"
#include "Engine/Layout/Layout.h"
#include "Engine/Nodes/ScrollView.h"

namespace vorpa {
namespace {

constexpr Size kView{800, 300};
constexpr float kCellWidth = 400;
constexpr float kRowHeight = 100;
constexpr int kCellsInARow = 2;
constexpr const char* kCellLayout = "res/Popup/friends_invite_cell.lytb";
constexpr const char* kInviteTitle = "VorpaCorvelSlots";
constexpr const char* kInviteText = "Enjoy VorpaCorvelSlots!";

}  // namespace

bool FriendsInvitePopup::onAssignMemberVariable(Node*, std::string_view name, Node* node) {
    return MemberBinder{name, node}("_cropNode", _cropNode);
}

Handler FriendsInvitePopup::onResolveControlSelector(Node* target, std::string_view name) {
    return HandlerBinder{this, name}("touchSelectAll", &FriendsInvitePopup::touchSelectAll)(
               "touchInviteFriends", &FriendsInvitePopup::touchInviteFriends)
        .orElse(BasePopup::onResolveControlSelector(target, name));
}

void FriendsInvitePopup::onEnter() {
    BasePopup::onEnter();
    // The popup becomes the listener before it asks, so that the answer finds it. The indicator
    // stays until layOut or one of the request callbacks hides it.
    keep(socialPlugin().setListener(*this));
    Indicator::showIndicator(this);
    socialPlugin().requestInvitableFriends({{"limit", "100"}, {"fields", "id, name, picture"}});
}

void FriendsInvitePopup::onRequestInvitableFriends(const std::vector<SocialUser>& friends) {
    layOut(friends);
}

// Only "friendsInfo" replaces the kept list. An answer under another tag lays out the list kept so
// far again, which also clears the ticks.
void FriendsInvitePopup::onAPI(const std::string& tag, const std::string& jsonText) {
    if (tag == "friendsInfo") _apiFriendList = ServerValue::parse(jsonText)["data"];
    std::vector<SocialUser> friends;
    for (const ServerValue& record : _apiFriendList.items()) {
        friends.push_back({record["id"].toText(), record["name"].toText(), record["picture"]["data"]["url"].toText()});
    }
    layOut(friends);
}

// Rows of two from the top. A new list takes the place of the old one, ticks and all, so that nobody hidden is
// invited.
void FriendsInvitePopup::layOut(const std::vector<SocialUser>& friends) {
    Indicator::hideIndicator();
    GameInfo::getInstance().inviteFriendIds.clear();
    if (_scrollView) _scrollView->removeFromParent();

    // Divided as a double so that a half-filled row counts: 7 friends give 3.5 and so 4 rows,
    // where whole-number division would give 3.
    const auto rows = static_cast<float>(std::ceil(static_cast<double>(friends.size()) / kCellsInARow));
    // Never lower than the view, so a short or empty list still hangs from the top: 7 friends need
    // 400, while 2 friends get 300 rather than 100.
    const float height = std::max(kView.height, rows * kRowHeight);
    Ref<Node> container = create<Node>();
    container->setContentSize({kView.width, height});
    for (std::size_t i = 0; i < friends.size(); ++i) {
        const Ref<InviteFriendCell> cell = readLayout<InviteFriendCell>(kCellLayout);
        // A cell whose layout cannot be read leaves its place empty; the others keep their
        // positions because these come from the index.
        if (!cell) continue;
        cell->setFriend(friends[i].id, friends[i].name, friends[i].pictureUrl);
        // Anchored at the top left, as y counts up from the bottom. With a height of 400, friend 3
        // stands at x = 400 and y = 400 - 100 = 300, the right-hand place of the second row.
        cell->setAnchor({0, 1});
        cell->setPosition({kCellWidth * static_cast<float>(i % kCellsInARow),
                           height - kRowHeight * static_cast<float>(i / kCellsInARow)});
        container->addChild(cell);
    }

    _scrollView = create<ScrollView>();
    _scrollView->setDirection(ScrollView::Direction::Vertical);
    _scrollView->setContentSize(kView);
    _scrollView->setContent(container);
    // Scrolls to the top row: a height of 400 gives 300 - 400 = -100, and a list that fits gives
    // 0.
    _scrollView->setOffset({0, kView.height - height});
    _cropNode->addChild(_scrollView);
}

// A local player is told to log in and the popup closes. Otherwise the ticked ids are sent
// together, and with none ticked nothing happens.
void FriendsInvitePopup::touchInviteFriends(Node* sender) {
    if (GameInfo::isLocal()) {
        showMessage(messages::kLoginToInvite);
        return BasePopup::touchClose(sender);
    }
    const std::vector<std::string>& ids = GameInfo::getInstance().inviteFriendIds;
    if (!ids.empty()) socialPlugin().inviteFriendsWithInviteIds(ids, kInviteTitle, kInviteText);
}

// The result changes nothing here: the popup stays open with its list and ticks as they were.
void FriendsInvitePopup::onInviteFriendsWithInviteIdsResult(bool, const std::string&) {}

void FriendsInvitePopup::requestSuccess() {
    Indicator::hideIndicator();
}

void FriendsInvitePopup::requestFailed() {
    Indicator::hideIndicator();
}

}  // namespace vorpa
