#pragma once

#include "Server/Player.h"

namespace vorpa::server {

/// What the lobby has in store on some visits and not on others.
enum class Occasion {
    // Popups. The lobby shows only one on a visit, so these never fall together.
    SpecialGift,
    Review,
    LikeUs,
    PetReward,
    FeedBonus,
    DailyStamp,
    // Offers.
    FirstPurchase,
    AmazingDeal,
    Sale,
    ChipPlanSale,
    // Things to pick up, and decoration.
    LobbyChip,
    RazaHat,
    Halloween,
};

/// The first visit on which an occasion is due, the visits until it comes round again, and for how many it stays.
struct Recurrence {
    int first;
    int period;
    int length = 1;
};

/// A new player's first visit is quiet, and everything has been met within a dozen more.
constexpr Recurrence recurrenceOf(Occasion occasion) {
    switch (occasion) {
        case Occasion::SpecialGift:
            return {3, 10};
        case Occasion::PetReward:
            return {5, 10};
        case Occasion::LikeUs:
            return {7, 20};
        case Occasion::FeedBonus:
            return {9, 10};
        case Occasion::Review:
            return {11, 20};
        case Occasion::DailyStamp:
            return {2, 2};
        case Occasion::FirstPurchase:
            return {3, 12, 3};
        case Occasion::AmazingDeal:
            return {6, 12, 2};
        case Occasion::Sale:
            return {8, 12, 3};
        case Occasion::ChipPlanSale:
            return {12, 12, 2};
        case Occasion::LobbyChip:
            return {4, 4};
        case Occasion::RazaHat:
            return {6, 8};
        case Occasion::Halloween:
            return {13, 24, 2};
    }
    return {1, 1};
}

/// Whether the player's present visit to the lobby is one of the occasion's. A feature adds its own conditions.
inline bool isDue(const PlayerRecord& player, Occasion occasion) {
    const Recurrence when = recurrenceOf(occasion);
    return player.visits >= when.first && (player.visits - when.first) % when.period < when.length;
}

/// For tests: the player's next visit is the first on which `occasion` is due.
inline void bringForward(PlayerRecord& player, Occasion occasion) {
    player.visits = recurrenceOf(occasion).first - 1;
}

}  // namespace vorpa::server
