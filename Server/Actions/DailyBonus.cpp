#include "Rules/DailyBonus.h"

#include <utility>

#include "Server/Bonuses.h"
#include "Server/Cooldowns.h"
#include "Server/Purchases.h"
#include "Server/Request.h"
#include "Server/Shares.h"

namespace vorpa::server {
namespace {

/// A bought second spin of the Vorpa bonus wheels, which waits for the client to spin it.
struct DailyRespin {
    bool owed = false;
    VORPA_STATE(DailyRespin, owed)
};

/// A clicker event that a double-up share opened. Only its id is kept: what the clicks pay is the page's business.
struct DoubleUpEvents {
    int last = 0;
    VORPA_STATE(DoubleUpEvents, last)
};

inline constexpr int kClickerBonusPercent = 10;

int drawSegment(Request& request, const auto& segments) {
    return static_cast<int>(request.random.weighted(segments, &rules::DailySegment::weight));
}

}  // namespace

Json receiveDailySpin(Request& request) {
    const bool isRespin = std::exchange(request.player.state<DailyRespin>().owed, false);
    if (!isRespin) claimBonus(request, TimedBonus::Daily);

    const ForcedDailySpin forced = request.scripted<ForcedDailySpin>().value_or(ForcedDailySpin{
        drawSegment(request, rules::kDailyChipSegments), drawSegment(request, rules::kDailyMultiplierSegments)});
    const Chips win = rules::dailyWheelWin(forced.first, forced.second);
    const Chips levelBonus = rules::kDailyLevelBonus * request.player.level;
    const Chips respinBonus = isRespin ? win * rules::kDailyRespinPercent / 100 : 0;
    const Chips friendsBonus = 0;  // nobody here has friends
    const int vipPercent = request.player.vip().dailyBonusPercent;
    const Chips sum = win + levelBonus + respinBonus + friendsBonus;
    request.player.credit(sum + rules::dailyVipBonus(sum, vipPercent));
    if (forced.first == 0 && forced.second == 0) offerShare(request.player);  // the top prize of both wheels

    // The client adds the total to the balance it shows, so the record stays out of the answer.
    return {{"first_index", forced.first},   {"second_index", forced.second},
            {"is_respin", isRespin},         {"win", win},
            {"level_bonus", levelBonus},     {"rispin_bonus", respinBonus},
            {"friends_bonus", friendsBonus}, {"vip_bonus", vipPercent}};
}

Json purchaseDailyBonusRespin(Request& request) {
    const rules::ProductEntry& product = redeemReceipt(request, {rules::ProductKind::DailyBonusRespin});
    request.player.state<DailyRespin>().owed = true;
    return completePurchase(request, product, {{"daily_bonus_respin", 1}});
}

Json openDoubleUpClicker(Request& request) {
    const Chips total = request.chips("chip");
    return {{"event_id", "vorpa-" + std::to_string(++request.player.state<DoubleUpEvents>().last)},
            {"bonus_chip", total * kClickerBonusPercent / 100}};
}

}  // namespace vorpa::server
