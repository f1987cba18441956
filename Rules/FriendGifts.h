#pragma once

#include "Rules/Chips.h"

namespace vorpa::rules {

/// What a friend's gift holds, whoever sends it.
inline constexpr Chips kFriendGift = 1'000;
/// What a friend's post on the social network leaves among the gifts, on the lobby's occasions.
inline constexpr Chips kFeedBonus = 5'000;
/// How many of the player's friends leave a gift on a day.
inline constexpr int kGiftsADay = 3;
/// The friends' daily bonus, for each friend who plays, up to `kMostBonusFriends` of them.
inline constexpr Chips kDailyBonusPerFriend = 500;
inline constexpr int kMostBonusFriends = 50;
/// For rating the game, once in a player's life.
inline constexpr Chips kReviewReward = 50'000;

}  // namespace vorpa::rules
