/*
 * Turns one spin's answer into plain fields and copies what others need into shared state. `read`
 * may be called again on the same object: it replaces the fields, though the count of free spins
 * left can carry over. `storeSpinAnswer` does not depend on it and takes the whole answer, not
 * just its "response".
 */
#include "Classes/Games/SpinResult.h"

#include <algorithm>

#include "Classes/Core/Events.h"
#include "Classes/Core/GameInfo.h"
#include "Rules/Tickets.h"

namespace vorpa {
namespace {

/// Beyond any real win, and small enough to add up without overflow.
constexpr Chips kLargestWin = 1'000'000'000'000'000;

std::optional<int> ticketTier(const std::string& name) {
    for (int tier = 0; tier < rules::kTicketTierCount; ++tier) {
        if (rules::kTicketTiers[tier].name == name) return tier;
    }
    return std::nullopt;
}

/// Stores news under `key`, and under `flag` whether there is any.
bool storeNews(std::string_view key, std::string_view flag, const ServerValue& news) {
    // With no news the flag goes to 0 but the earlier news stays under `key`, so readers have to
    // check the flag first.
    const bool hasNews = news.size() > 0;
    if (hasNews) GameInfo::setJSON(key, news);
    GameInfo::set(flag, hasNews ? 1 : 0);
    return hasNews;
}

}  // namespace

void SpinResult::read(const ServerValue& response, bool keepsUntoldSpinsLeft, std::span<const ExtraAmount> named) {
    stops = response["reel_index_list"].toInts();
    winMoney = std::clamp<Chips>(response["win_money"].toChips(), 0, kLargestWin);
    amounts.clear();
    extraWin = 0;
    creditedApart = 0;
    for (const ExtraAmount& extra : named) {
        // The name decides the map entry and `isPartOfWin` the sum: 500 that is part of the win
        // and 300 that is not give `extraWin` 500 and `creditedApart` 300. Names must differ, as a
        // repeated one would be summed twice.
        const Chips amount = std::clamp<Chips>(response[extra.name].toChips(), 0, kLargestWin);
        amounts[extra.name] = amount;
        (extra.isPartOfWin ? extraWin : creditedApart) += amount;
    }
    multiply = response["multiply"].toInt();
    enterBonus = response["enter_bonus"].toInt();
    exitBonus = response["exit_bonus"].toInt() == 1;
    isRespin = response["is_respin"].toInt() == 1;
    leftBonusSpin = response["left_bonus_spin"].toInt(keepsUntoldSpinsLeft ? leftBonusSpin : 0);
    ticket = ticketTier(response["ticket"].toText());
}

Chips SpinResult::amount(std::string_view name) const {
    const auto found = amounts.find(name);
    return found == amounts.end() ? 0 : found->second;
}

void storeSpinAnswer(const ServerValue& answer) {
    const ServerValue response = answer["response"];
    GameInfo::setGameInfo(answer);
    // The event goes out after the news and its flag are stored, so that a listener can read both.
    if (storeNews("jackpot_notification", "show_jackpot_notification", response["user_info"]["jackpot_notification"])) {
        dispatch(events::kShowJackpotNotification);
    }
    storeNews("receive_tournament_prize", "show_tournament_prize", response["receive_tournament_prize"]);
    for (const char* key : {"enter_tournament", "tournament_left_time", "tournament_prize", "tournament_list"}) {
        GameInfo::setIfPresent(key, response[key]);
    }
}

}  // namespace vorpa
