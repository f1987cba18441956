#include "Rules/JackpotWheel.h"

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "Server/Bonuses.h"
#include "Server/JackpotWinners.h"
#include "Server/Purchases.h"
#include "Server/Request.h"
#include "Server/Shares.h"
#include "Server/UserInfo.h"

namespace vorpa::server {
namespace {

using rules::kJackpotWheels;
using rules::kTicketTierCount;

/// The three jackpots, which every player's ticket spins feed.
struct JackpotPools {
    std::array<Chips, kTicketTierCount> pools{kJackpotWheels[0].seed, kJackpotWheels[1].seed, kJackpotWheels[2].seed};
    VORPA_STATE(JackpotPools, pools)
};

/// The tier of the last ticket spin, which a bought second spin plays again.
struct JackpotRespin {
    int tier = -1;
    bool owed = false;
    VORPA_STATE(JackpotRespin, tier, owed)
};

constexpr std::size_t kListedWinners = 20;
/// The tile of the jackpot wheel, which the banner names as the place of the win.
constexpr int kWheelPlace = 99;
/// The banner's kinds of win, by tier.
constexpr int kBannerKinds[]{3, 4, 5};

void recordJackpot(Request& request, int tier, Chips win) {
    JackpotWinners& winners = request.shared.state<JackpotWinners>();
    const JackpotWin entry{
        ++winners.lastId, request.player.id(), request.player.name, request.player.picture, win, tier};
    winners.recent.insert(winners.recent.begin(), entry);
    if (winners.recent.size() > kListedWinners) winners.recent.pop_back();
    winners.biggest.push_back(entry);
    std::ranges::stable_sort(winners.biggest, std::greater{}, &JackpotWin::win);
    if (winners.biggest.size() > kListedWinners) winners.biggest.pop_back();
}

Json listOf(const std::vector<JackpotWin>& winners) {
    Json list = Json::array();
    for (const JackpotWin& entry : winners) {
        list.push_back({{"user_name", entry.name}, {"user_picture", entry.picture}, {"win", entry.win}});
    }
    return list;
}

/// What a ticket spin adds to its tier's jackpot, in the tier's units.
constexpr int kUnitsPerSpin = 2;

Json prizesOf(Request& request) {
    const auto& pools = request.shared.state<JackpotPools>().pools;
    Json prizes;
    for (int tier = 0; tier < kTicketTierCount; ++tier) {
        prizes[std::string(rules::kTicketTiers[tier].name) + "_prize"] = pools[tier];
    }
    return prizes;
}

}  // namespace

/// The jackpots in every player's record, which the lobby and the wheel read, and the latest jackpot won, which the
/// banner announces. Players' keys are secret, so the winner's are sent only to the winner, who is not told of it.
void addJackpotPrizes(Request& request, Json& record) {
    record["vorpa_jackpot"]["vorpa_jackpot_money"] = prizesOf(request);
    const JackpotWinners& winners = request.shared.state<JackpotWinners>();
    if (winners.recent.empty()) return;
    const JackpotWin& latest = winners.recent.front();
    Json entry{{"id", latest.id},    {"user_name", latest.name}, {"user_picture", latest.picture},
               {"win", latest.win},  {"slot_kind", kWheelPlace}, {"kind", kBannerKinds[latest.tier]},
               {"tier", latest.tier}};
    if (latest.winner == request.player.id()) {
        entry["local_user_key"] = request.textOr("local_user_key");
        if (const std::string social = request.textOr("fb_user_key"); !social.empty()) entry["user_key"] = social;
    }
    record["jackpot_notification"] = std::move(entry);
}

Json jackpotPrizes(Request& request) {
    return prizesOf(request);
}

Json jackpotWinners(Request& request) {
    const JackpotWinners& winners = request.shared.state<JackpotWinners>();
    const bool biggest = request.text("kind") == "jackpot_biggest";
    return {{"winner_list", listOf(biggest ? winners.biggest : winners.recent)}};
}

Json jackpotWheelInfo(Request& request) {
    request.integer("wheel_kind", 0, kTicketTierCount - 1);
    return withUserInfo(request);
}

Json spinJackpotWheel(Request& request) {
    const int tier = request.integer("wheel_kind", 0, kTicketTierCount - 1);
    Chips& pool = request.shared.state<JackpotPools>().pools[tier];
    JackpotRespin& respin = request.player.state<JackpotRespin>();
    if (request.integer("again", 0, 1) == 1) {
        require(respin.tier == tier && std::exchange(respin.owed, false), "This spin is not paid for.");
    } else {
        respin = {.tier = tier};
        require(request.player.tickets[tier] > 0, "You have no ticket for this wheel.");
        --request.player.tickets[tier];
        pool += kJackpotWheels[tier].unit * kUnitsPerSpin;
    }
    const int index = request.scripted<ForcedJackpotSpin>()
                          .value_or(ForcedJackpotSpin{static_cast<int>(
                              request.random.weighted(rules::kJackpotSegments, &rules::JackpotSegment::weight))})
                          .index;
    const Chips win = index == rules::kJackpotIndex ? std::exchange(pool, kJackpotWheels[tier].seed)
                                                    : rules::jackpotWheelPrize(tier, index);
    request.player.credit(win);
    if (index == rules::kJackpotIndex) {
        recordJackpot(request, tier, win);
        offerShare(request.player);
    }
    return withUserInfo(request,
                        {{"wheel_index", index}, {"win_money", win}, {"vorpa_jackpot_prize", prizesOf(request)}});
}

Json purchaseJackpotAgain(Request& request) {
    const rules::ProductEntry& product = redeemReceipt(request, {rules::ProductKind::JackpotRespin});
    JackpotRespin& respin = request.player.state<JackpotRespin>();
    require(respin.tier >= 0 && !respin.owed, "There is no spin to play again.");
    respin.owed = true;
    return completePurchase(request, product, {{"vorpa_jackpot_again", 1}});
}

}  // namespace vorpa::server
