#include "Rules/JackpotWheel.h"

#include <array>
#include <string>

#include "Server/Bonuses.h"
#include "Server/Purchases.h"
#include "Server/Request.h"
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

/// The jackpots in every player's record, which the lobby and the wheel read.
void addJackpotPrizes(Request& request, Json& record) {
    record["vorpa_jackpot"]["vorpa_jackpot_money"] = prizesOf(request);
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
