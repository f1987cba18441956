/*
 * Links the bottom bar of the lobby with the rest of the program through events. Taps on three of
 * the buttons go out as events, while the bonus button opens the shop directly. Incoming events
 * switch the marks on the icons, and the gift number is worked out afresh from `GameInfo` on every
 * gift event. The badge and its number are looked up inside the gift icon once the layout is
 * loaded.
 */
#include "Classes/Lobby/LobbyBottomButtons.h"

#include "Classes/Core/Events.h"
#include "Classes/Core/GameInfo.h"
#include "Classes/Widgets/Navigation.h"
#include "Classes/Widgets/OpenPopup.h"
#include "Engine/Layout/Binders.h"
#include "Engine/Nodes/Label.h"

namespace vorpa {
namespace {

// Both tags are 1 without a clash, because the badge is sought under the icon and the number under
// the badge.
constexpr int kBadgeTag = 1;
constexpr int kCountTag = 1;
constexpr int kLargestCount = 99;

}  // namespace

bool LobbyBottomButtons::onAssignMemberVariable(Node*, std::string_view name, Node* node) {
    return MemberBinder{name, node}("giftIcon", _giftIcon)("quickBonusIcon", _quickBonusIcon)("vorpaBonusIcon",
                                                                                              _vorpaBonusIcon);
}

Handler LobbyBottomButtons::onResolveControlSelector(Node*, std::string_view name) {
    using Bar = LobbyBottomButtons;
    return HandlerBinder{this, name}("touchTourney", &Bar::touchTourney)("touchBonus", &Bar::touchBonus)(
        "touchSpecial", &Bar::touchSpecial)("touchFriends", &Bar::touchFriends);
}

void LobbyBottomButtons::onNodeLoaded() {
    listen(events::kSetGiftLabel, &LobbyBottomButtons::setGiFtNumLabel);
    listen(events::kEnableQuickBonus, &LobbyBottomButtons::receivedEnableQuickBonus);
    listen(events::kDisableQuickBonus, &LobbyBottomButtons::receivedDisableQuickBonus);
    listen(events::kEnableVorpaBonus, &LobbyBottomButtons::receivedEnableVorpaBonus);
    listen(events::kDisableVorpaBonus, &LobbyBottomButtons::receivedDisableVorpaBonus);

    // Either lookup may leave a null pointer, which `show` and the text update below tolerate.
    if (_giftIcon) _giftBadge = _giftIcon->childWithTag(kBadgeTag);
    if (_giftBadge) _giftCountLabel = dynamic_cast<Label*>(_giftBadge->childWithTag(kCountTag));
}

void LobbyBottomButtons::touchTourney() {
    dispatch(events::kTouchVorpaTourney);
}

void LobbyBottomButtons::touchSpecial() {
    dispatch(events::kTouchSpecial);
}

void LobbyBottomButtons::touchFriends() {
    dispatch(events::kTouchFriends);
}

void LobbyBottomButtons::touchBonus() {
    openPopup(layouts::kShop, {.showDim = true});
}

void LobbyBottomButtons::setGiFtNumLabel() {
    // The daily bonus counts as one more gift: 3 friend gifts and a waiting bonus give 4.
    const std::int64_t dailyBonus = GameInfo::geti("gift_friend_daily_bonus") == 1 ? 1 : 0;
    const std::int64_t count = GameInfo::geti("gift_friend") + dailyBonus;
    animate(_giftIcon, count > 0);
    show(_giftBadge, count > 0);
    // 99 is still written out; 100 becomes "99+".
    if (_giftCountLabel) _giftCountLabel->setText(count > kLargestCount ? "99+" : std::to_string(count));
}

void LobbyBottomButtons::animate(Node* mark, bool on) {
    if (mark) mark->playTimeline(on ? "loop" : "none");
}

void LobbyBottomButtons::show(Node* mark, bool on) {
    if (mark) mark->setVisible(on);
}

}  // namespace vorpa
