/*
 * Keeps the balance on display in step with the results of the spins. `stake` takes the bet off at
 * once, `settle` checks the result against it and holds the win until `collect` hands it out, and
 * `reconcile` asks for a refresh if the figures disagreed.
 */
#include "Classes/Games/ShownBalance.h"

#include <algorithm>
#include <cmath>

#include "Classes/Core/Events.h"
#include "Classes/Core/GameInfo.h"

namespace vorpa {
namespace {

constexpr Chips kBoostSeconds = 24 * 60 * 60;

/// The rate that a boost adds for the day after it is used.
double boostRate(const ServerValue& usedTime, const ServerValue& rate) {
    return usedTime.toChips() > 0 && usedTime.toChips() < kBoostSeconds ? rate.toDouble() : 0;
}

double petRate(const ServerValue& user) {
    const std::string pet = user["pet_kind"].toText();
    if (pet == "eagle") return user["pet_xp2"].toDouble() / 100;
    if (pet == "dog") return user["pet_xp3"].toDouble() / 100;
    return 0;
}

std::int64_t experienceOf(Chips bet, double rate) {
    constexpr double kMost = 1e18;
    const double points = static_cast<double>(bet) * (1 + rate);
    // The cap keeps the conversion within 64 bits, and a product that is not positive gives 0.
    return points > 0 ? static_cast<std::int64_t>(std::min(points, kMost)) : 0;
}

}  // namespace

void ShownBalance::stake(Chips bet) {
    const ServerValue user = GameInfo::userInfo();
    MoneyChange change;
    change.balance = -bet;
    change.exp = experienceOf(bet, petRate(user) + boostRate(user["xp_used_time"], user["xp_boost_value"]));
    if (!user["pet_kind"].toText().empty()) {
        change.petExp = experienceOf(bet, boostRate(user["pet_xp_used_time"], user["pet_xp_boost_value"]));
    }
    _staked = bet;
    dispatch(events::kIncreaseMoney, change);
}

void ShownBalance::settle(Chips before, Chips after, Chips win) {
    // From 1000 with 100 staked and 250 won, 1150 is expected. The stake is used up here, so a
    // spin without one counts 0, and a mismatch stays noted until `markRefreshed`.
    _hasDrifted |= after != before - std::exchange(_staked, 0) + win;
    _uncollected += win;
}

Chips ShownBalance::collect(Chips amount) {
    const Chips due = std::min(amount, _uncollected);
    _uncollected -= due;
    return due;
}

void ShownBalance::markRefreshed() {
    _staked = 0;
    _uncollected = 0;
    _hasDrifted = false;
}

void ShownBalance::reconcile() {
    if (_hasDrifted) dispatch(events::kRefreshTopMenuInfo);
}

}  // namespace vorpa
