/*
 * Maps the parameters of a request to the function that carries it out. actionNameOf reads the
 * action and, for actions that have several kinds, the kind from the parameter that
 * kKindParameters names; findAction then looks for that pair in kRoutes. The two tables have to
 * agree: an action whose routes have kinds needs its row in kKindParameters, or its kind stays
 * empty and those routes cannot match.
 */
#include "Server/ActionRegistry.h"

namespace vorpa::server {

// Core
Action login, loading, receiveLevelUp, receiveBonusChip;

// Machines
Action enterGame, game, gameBonusSpecial;

// Lobby
Action receiveLobbyChip, receiveSpecialGift, receiveLikeUs, collectOfferWallPoints;

// Store
Action restorePurchases;
// Action is a function type, so these lines declare functions. Each needs a definition in
// vorpa::server outside the unnamed namespace, as purchaseChipPlan has; kRoutes takes its address,
// so without one the program does not link.
Action storeItems, purchaseCoin, receiveQuickBonus, firstPurchaseInfo, amazingDealInfo, purchaseAmazingDeal,
    purchaseChipPlan, receiveChipPlan;

// Bonuses
Action receiveDailySpin, purchaseDailyBonusRespin, openDoubleUpClicker;
Action spinWheelOfLuck, playRedOrBlue, stampCardInfo, receiveDailyStamp;
// answerRandomBox serves both "randombox_open" and "randombox_open_finish". It is handed only the
// request, so that is where it would have to look to tell them apart.
Action receivePetReward, receiveRazaHat, receivePushGift, answerRandomBox;

// Jackpot wheel
Action jackpotWheelInfo, spinJackpotWheel, purchaseJackpotAgain, jackpotWinners, jackpotPrizes;

// Tournaments
Action tournamentInfo, receiveTournamentPrize;

// Friends
Action friendInfo, sendFriendGift, collectFriendGift, collectAllFriendGifts, receiveFriendsDailyBonus,
    receivePetFriendPoints, receiveReview;

namespace {

// A row of the routing table. Its kind is empty for an action that has none.
struct Route {
    std::string_view action;
    std::string_view kind;
    Action* run;
};

// clang-format off
constexpr Route kRoutes[]{
    // Core
    {"login", "", login},
    {"user_info", "loading", loading},
    {"receive", "levelup", receiveLevelUp},
    {"receive", "bonus_chip", receiveBonusChip},

    // Machines
    {"enter_game", "", enterGame},
    {"game", "", game},
    {"game_bonus_special", "", gameBonusSpecial},

    // Lobby
    {"receive", "lobby_chip", receiveLobbyChip},
    {"receive", "special_gift", receiveSpecialGift},
    {"receive", "like_us", receiveLikeUs},
    {"tapjoy", "", collectOfferWallPoints},

    // Store
    {"purchase", "restore", restorePurchases},
    {"user_info", "item", storeItems},
    {"purchase", "coin", purchaseCoin},
    {"receive", "quick_bonus", receiveQuickBonus},
    {"user_info", "first_purchase", firstPurchaseInfo},
    {"user_info", "amazing_deal", amazingDealInfo},
    {"purchase", "amazing_deal", purchaseAmazingDeal},
    {"purchase", "chip_plan", purchaseChipPlan},
    {"receive", "chip_plan", receiveChipPlan},

    // Bonuses
    {"receive", "daily_spin", receiveDailySpin},
    {"purchase", "daily_bonus_respin", purchaseDailyBonusRespin},
    {"special", "vorpa_bonus_clicker_bonus", openDoubleUpClicker},
    {"special", "wheel_of_luck", spinWheelOfLuck},
    {"special", "red_or_blue", playRedOrBlue},
    {"user_info", "daily_stamp", stampCardInfo},
    {"receive", "daily_stamp", receiveDailyStamp},
    {"receive", "pet_reward", receivePetReward},
    {"receive", "raza_hat", receiveRazaHat},
    {"receive", "push", receivePushGift},
    {"user_info", "randombox_open", answerRandomBox},
    {"user_info", "randombox_open_finish", answerRandomBox},

    // Jackpot wheel
    {"special", "info_vorpa_jackpot_wheel", jackpotWheelInfo},
    {"special", "vorpa_jackpot_wheel", spinJackpotWheel},
    {"purchase", "vorpa_jackpot_again", purchaseJackpotAgain},
    {"special", "jackpot_recent", jackpotWinners},
    {"special", "jackpot_biggest", jackpotWinners},
    {"special", "jackpot_prize", jackpotPrizes},

    // Tournaments
    {"user_info", "tournament_info", tournamentInfo},
    {"receive", "tournament", receiveTournamentPrize},

    // Friends
    {"user_info", "friend", friendInfo},
    {"friends", "send", sendFriendGift},
    {"friends", "collect", collectFriendGift},
    {"friends", "collect_all", collectAllFriendGifts},
    {"receive", "friends_daily_bonus", receiveFriendsDailyBonus},
    {"receive", "pet_fp", receivePetFriendPoints},
    {"receive", "review", receiveReview},
};
// clang-format on

/// The parameter that holds the kind, for the actions that have several.
constexpr std::pair<std::string_view, std::string_view> kKindParameters[]{
    {"user_info", "info_kind"},    {"receive", "kind"}, {"special", "kind"},
    {"purchase", "purchase_kind"}, {"friends", "kind"},
};

}  // namespace

ActionName actionNameOf(const RequestParameters& parameters) {
    ActionName name{.action = parameterOrEmpty(parameters, "action")};
    for (const auto& [action, kindParameter] : kKindParameters) {
        // A request with action "receive" and kind "levelup" keeps both, while "login" has no row
        // here, so its kind stays empty even if the request carries such a parameter.
        if (action == name.action) name.kind = parameterOrEmpty(parameters, kindParameter);
    }
    return name;
}

Action* findAction(const ActionName& name) {
    for (const Route& route : kRoutes) {
        // Both parts must match exactly. A "receive" with an unknown or empty kind finds no route,
        // because no row pairs that action with an empty kind.
        if (route.action == name.action && route.kind == name.kind) return route.run;
    }
    return nullptr;
}

}  // namespace vorpa::server
