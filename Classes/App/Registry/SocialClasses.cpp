/*
 * Links the names that layouts use for the share popups, the friends and invitation lists, the
 * options and the rating and sticker popups to their classes. Here every registered class has a
 * header of the same name, so a new one takes an include and an add() line.
 */
#include "Classes/Social/FeedBonusPopup.h"
#include "Classes/Social/FriendsInvitePopup.h"
#include "Classes/Social/FriendsPopup.h"
#include "Classes/Social/InviteFriendCell.h"
#include "Classes/Social/OneFriend.h"
#include "Classes/Social/Options.h"
#include "Classes/Social/RateUsPopup.h"
#include "Classes/Social/Share5Kind.h"
#include "Classes/Social/ShareDailyBonus.h"
#include "Classes/Social/ShareDailyStamp.h"
#include "Classes/Social/ShareFP.h"
#include "Classes/Social/ShareGetTicket.h"
#include "Classes/Social/ShareIncaCombo.h"
#include "Classes/Social/ShareInvite.h"
#include "Classes/Social/ShareLeftBonusSpin.h"
#include "Classes/Social/ShareRandomBox.h"
#include "Classes/Social/ShareWheelOfLuck.h"
#include "Classes/Social/ShareWild.h"
#include "Classes/Social/StickerPopup.h"
#include "Engine/Layout/Layout.h"

namespace vorpa {

void registerSocialClasses(LayoutRegistry& registry) {
    // The share classes are separate types with separate names; registering one does not make
    // another available to layouts.
    registry.add<Share5Kind>("Share5Kind");
    registry.add<ShareDailyBonus>("ShareDailyBonus");
    registry.add<ShareDailyStamp>("ShareDailyStamp");
    registry.add<ShareFP>("ShareFP");
    registry.add<ShareGetTicket>("ShareGetTicket");
    registry.add<ShareIncaCombo>("ShareIncaCombo");
    registry.add<ShareInvite>("ShareInvite");
    registry.add<ShareLeftBonusSpin>("ShareLeftBonusSpin");
    registry.add<ShareRandomBox>("ShareRandomBox");
    registry.add<ShareWheelOfLuck>("ShareWheelOfLuck");
    registry.add<ShareWild>("ShareWild");
    registry.add<StickerPopup>("StickerPopup");
    registry.add<Options>("Options");
    registry.add<FriendsPopup>("FriendsPopup");
    // Registered beside FriendsPopup but under its own name, so that a layout can name it by
    // itself, as with InviteFriendCell below.
    registry.add<OneFriend>("OneFriend");
    registry.add<FriendsInvitePopup>("FriendsInvitePopup");
    registry.add<InviteFriendCell>("InviteFriendCell");
    registry.add<FeedBonusPopup>("FeedBonusPopup");
    registry.add<RateUsPopup>("RateUsPopup");
}

}  // namespace vorpa
