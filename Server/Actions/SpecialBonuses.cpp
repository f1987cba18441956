#include "Rules/SpecialBonuses.h"

#include <algorithm>
#include <array>

#include "Server/Bonuses.h"
#include "Server/Cooldowns.h"
#include "Server/Request.h"
#include "Server/Shares.h"
#include "Server/UserInfo.h"
#include "Server/VisitSchedule.h"

namespace vorpa::server {
namespace {

constexpr Time kDay = 24 * 60 * 60;

/// A game of red or blue, which the player may leave half-way and come back to.
struct RedOrBlueGame {
    int played = 0;
    std::array<int, rules::kRedOrBlueCards> kinds{};
    std::array<bool, rules::kRedOrBlueCards> matches{};
    VORPA_STATE(RedOrBlueGame, played, kinds, matches)
};

/// The stamp card: the stamps of the series so far, and the day of the last one.
struct StampCard {
    int stamps = 0;
    Time lastDay = -2;
    VORPA_STATE(StampCard, stamps, lastDay)
};

Time today(const Request& request) {
    return request.now / kDay;
}

/// The stamps that still count today: a day missed starts a new series, and so does a full card.
int stampsInSeries(const Request& request, const StampCard& card) {
    const bool continues = card.lastDay >= today(request) - 1 && card.stamps < rules::kStampDays;
    return continues || card.lastDay == today(request) ? card.stamps : 0;
}

bool isStampDue(Request& request) {
    return request.player.state<StampCard>().lastDay != today(request);
}

}  // namespace

/// The lobby opens the card by itself while a stamp is due, on the visits that the schedule gives it.
void addDailyStamp(Request& request, Json& response) {
    response["daily_stamp"] = isStampDue(request) && isDue(request.player, Occasion::DailyStamp);
}

Json spinWheelOfLuck(Request& request) {
    const Chips bet = request.integer64("bet", rules::kLuckBets.front(), rules::kLuckBets.back());
    require(std::ranges::count(rules::kLuckBets, bet) == 1, "There is no such bet.");
    claimBonus(request, TimedBonus::WheelOfLuck);
    request.player.debit(bet);
    const int index = request.scripted<ForcedLuck>()
                          .value_or(ForcedLuck{static_cast<int>(
                              request.random.weighted(rules::kLuckSegments, &rules::LuckSegment::weight))})
                          .index;
    const Chips win = rules::luckWin(bet, index);
    request.player.credit(win);
    if (index == 0) offerShare(request.player);  // the top prize
    return withUserInfo(request, {{"wheel_index", index}, {"win_money", win}});
}

Json playRedOrBlue(Request& request) {
    RedOrBlueGame& game = request.player.state<RedOrBlueGame>();
    if (request.integer("is_first_contact", 0, 1) == 1) {
        Json response{{"matching_card", game.played}};
        const char* names[]{"first", "second"};
        for (int card = 0; card < std::min(game.played, 2); ++card) {
            response[std::string(names[card]) + "_card_match"] = game.matches[card];
            response[std::string(names[card]) + "_card_kind"] = game.kinds[card];
        }
        return response;
    }
    const int guess = request.integer("select_kind", 0, 1);
    if (game.played == 0) requireReady(request, TimedBonus::RedOrBlue);
    const int kind = request.scripted<ForcedCard>().value_or(ForcedCard{request.random.between(0, 1)}).kind;
    game.kinds[game.played] = kind;
    game.matches[game.played] = kind == guess;
    Json response{{"card_kind", kind}};
    if (++game.played == rules::kRedOrBlueCards) {
        const Chips win = rules::kRedOrBlueWins[std::ranges::count(game.matches, true)];
        request.player.credit(win);
        startCooldown(request, TimedBonus::RedOrBlue);
        game = {};
        response["total_win"] = win;
    }
    return withUserInfo(request, std::move(response));
}

Json stampCardInfo(Request& request) {
    const StampCard& card = request.player.state<StampCard>();
    Json stamp{{"day", stampsInSeries(request, card)}};
    for (int day = 0; day < rules::kStampDays; ++day) {
        stamp["day" + std::to_string(day + 1)] = rules::kStampRewards[day];
    }
    return {{"daily_stamp", stamp}};
}

Json receiveDailyStamp(Request& request) {
    require(isStampDue(request), "Today's stamp has been collected already.");
    StampCard& card = request.player.state<StampCard>();
    card.stamps = stampsInSeries(request, card) + 1;
    card.lastDay = today(request);
    const Chips reward = rules::kStampRewards[card.stamps - 1];
    request.player.credit(reward);
    if (card.stamps - 1 >= rules::kFirstSharedStampDay) offerShare(request.player);
    // The client adds the stamp to the balance it holds, so the record stays out of the answer.
    return {{"balance", reward}, {"daily_stamp", (today(request) + 1) * kDay - request.now}};
}

}  // namespace vorpa::server
