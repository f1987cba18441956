#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "Rules/Chips.h"
#include "Rules/Levels.h"
#include "Rules/SlotKind.h"
#include "Rules/Tickets.h"
#include "Rules/TimedBonus.h"
#include "Rules/VipLevels.h"
#include "Server/ServerOptions.h"
#include "Server/StateBag.h"

namespace vorpa::server {

using PlayerId = std::int64_t;

/// What every feature may know of a player. What only one feature needs goes into `Player::state`.
struct PlayerRecord {
    std::string name = "Guest";
    std::string picture;    ///< The address of a social player's picture.
    bool isSocial = false;  ///< Logged in through the social network.
    Chips balance = rules::kStartingBalance;
    int level = 1;  ///< The last level whose reward was claimed; `exp` may be ahead of it.
    std::int64_t exp = 0;
    std::int64_t vipPoints = 0;
    std::array<int, rules::kTicketTierCount> tickets{};                ///< By tier.
    std::array<std::int64_t, rules::kTicketTierCount> ticketPoints{};  ///< Towards each tier's next ticket.
    std::array<Time, rules::kCooldowns.size()> bonusReadyTimes{};
    Time createdAt = 0;
    int logins = 0;
    int visits = 0;  ///< To the lobby, the present one included.

    VORPA_STATE(PlayerRecord, name, picture, isSocial, balance, level, exp, vipPoints, tickets, ticketPoints,
                bonusReadyTimes, createdAt, logins, visits)
};

/// One player: the common record, the features' own state, and the ways in which they change.
class Player : public PlayerRecord {
public:
    /// Someone who has never played.
    explicit Player(PlayerId id = 0, Time now = 0);
    Player(PlayerId id, StateBag stored);

    PlayerId id() const { return _id; }

    /// A feature's own struct; see `VORPA_STATE`.
    template <class State>
    State& state(std::string_view key = {}) {
        return _states.state<State>(key);
    }

    /// Likewise, one for each machine.
    template <class State>
    State& state(SlotKind machine) {
        return state<State>(std::to_string(toInt(machine)));
    }

    void credit(Chips amount);
    /// Refuses the request when the balance is too low.
    void debit(Chips amount);
    /// Takes a paid spin's bet and gives its experience and ticket points. True when that completes a ticket.
    bool wager(Chips totalBet, int tier);

    void gainExperience(std::int64_t points);
    /// True when that completes a ticket.
    bool gainTicketPoints(std::int64_t points, int tier);
    /// Puts the player at the very start of a level, with nothing to claim.
    void setLevel(int newLevel);
    bool hasLevelUp() const { return rules::levelOf(exp) > level; }
    /// What claiming the levels reached would pay.
    Chips levelUpBonus() const { return rules::levelUpBonus(level, rules::levelOf(exp)); }

    int vipLevel() const { return rules::vipLevelOf(vipPoints); }
    const rules::VipLevel& vip() const { return rules::kVipLevels[vipLevel()]; }

    Time& bonusReadyAt(rules::TimedBonus bonus) { return bonusReadyTimes[static_cast<std::size_t>(bonus)]; }

    /// What has to be saved.
    StateBag::Texts changes();

private:
    PlayerId _id;
    StateBag _states;
};

}  // namespace vorpa::server
