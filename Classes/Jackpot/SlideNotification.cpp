/*
 * Fills a banner from one notification entry and slides it in from the right and back out.
 * setUserInfo writes picture, name and win, picks one child of the win type group and one of the
 * machine group by tag, and then starts the slide. The entry must be set before that call.
 */
#include "Classes/Jackpot/SlideNotification.h"

#include "Classes/Widgets/BasePayoutMoney.h"
#include "Classes/Widgets/RemotePicture.h"
#include "Engine/Layout/Binders.h"
#include "Engine/Nodes/Label.h"
#include "Engine/Nodes/Sprite.h"
#include "Rules/SlotKind.h"
#include "Rules/Tickets.h"

namespace vorpa {
namespace {

constexpr Vec2 kOffScreen{1475, 410};
constexpr Vec2 kOnScreen{1139, 410};
constexpr Seconds kSlideTime = 0.25;
constexpr Seconds kStayTime = 3;

constexpr int kBronzeJackpotTag = 3;  // Silver and gold follow.
constexpr int kTycoonJackpotTag = 12;
constexpr std::pair<std::string_view, int> kWinTypeTags[]{
    {"jackpot7", 0}, {"jackpot8", 1}, {"jackpot9", 2},  {"vorpa", 6},     {"ultra", 7},
    {"grand", 8},    {"hJackpot", 9}, {"mJackpot", 10}, {"gJackpot", 11},
};

// Turns an entry into the tag of its win picture. Fixed kinds come from the table; a plain
// "jackpot" depends on the machine first and on the tier after that. Tier 2 gives 3 + 2 = 5, while
// a missing tier reads as -1 and is left to earnsTickets to judge.
int winTypeTag(const ServerValue& entry) {
    const std::string kind = entry["kind"].toText();
    for (const auto& [name, tag] : kWinTypeTags) {
        if (kind == name) return tag;
    }
    if (kind != "jackpot") return Node::kNoTag;
    if (entry["slot_kind"].toInt() == toInt(SlotKind::DuveroveruzOrera)) return kTycoonJackpotTag;
    const int tier = entry["tier"].toInt(-1);
    return rules::earnsTickets(tier) ? kBronzeJackpotTag + tier : Node::kNoTag;
}

// Sets every child both ways, so the picture of the previous notification is hidden as the new one
// appears.
void showOnlyChild(const Node& group, int tag) {
    for (Node* child : group.children()) {
        child->setVisible(child->tag() == tag);
    }
}

}  // namespace

bool SlideNotification::onAssignMemberVariable(Node*, std::string_view name, Node* node) {
    MemberBinder bind{name, node};
    bind("notificationNode", _notificationNode);
    bind("slotName", _slotName);
    bind("winType", _winType);
    bind("_userPhoto", _userPhoto);
    bind("_userName", _userName);
    bind("_userMoney", _userMoney);
    return bind;
}

void SlideNotification::onNodeLoaded() {
    _userMoney->setSheet("vorpa_jackpot_num", false);
}

void SlideNotification::setUserInfo() {
    RemotePicture::show(*_userPhoto, notificationEntry["user_picture"].toText());
    _userName->setText(notificationEntry["user_name"].toText());
    _userMoney->setNumber(notificationEntry["win"].toChips());
    setWinTypeSprite();
    setSlotNameSprite();
    moveSlideNotiPopup();
}

void SlideNotification::setWinTypeSprite() {
    showOnlyChild(*_winType, winTypeTag(notificationEntry));
}

void SlideNotification::setSlotNameSprite() {
    showOnlyChild(*_slotName, notificationEntry["slot_kind"].toInt(kNoTag));
}

void SlideNotification::moveSlideNotiPopup() {
    setVisible(true);
    // A new win may arrive while the banner is out: the old sequence must stop, or its last step
    // would hide the new banner. A full run takes 0.25 + 3 + 0.25 = 3.5 seconds.
    _notificationNode->stopAllActions();
    _notificationNode->setPosition(kOffScreen);
    _notificationNode->run(act::sequence({
        act::moveTo(kSlideTime, kOnScreen),
        act::delay(kStayTime),
        act::moveTo(kSlideTime, kOffScreen),
        act::call([this] { hideSlideNotiPopup(); }),
    }));
}

void SlideNotification::hideSlideNotiPopup() {
    setVisible(false);
}

}  // namespace vorpa
