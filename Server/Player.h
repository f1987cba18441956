#pragma once

#include <algorithm>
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

/// Every chip that came into or left a player's balance, by where it went: the balance must always come to
/// `start - bets + wins + credits`, whatever was lost on the way to the client.
struct Books {
    Chips start = rules::kStartingBalance;
    Chips bets = 0;     ///< taken by paid spins and every other stake
    Chips wins = 0;     ///< paid by the machines, in spins and in their rounds
    Chips credits = 0;  ///< paid by everything else: bonuses, prizes, gifts and purchases

    Chips balance() const { return start - bets + wins + credits; }

    VORPA_STATE(Books, start, bets, wins, credits)
};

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
    /// The latest time that the server has seen for the player. Their days follow it, so a clock that goes back
    /// brings back no day that has passed.
    Time latestTime = 0;
    int logins = 0;
    int visits = 0;  ///< To the lobby, the present one included.
    Books books;

    bool hasLevelUp() const { return rules::levelOf(exp) > level; }
    /// What claiming the levels reached would pay.
    Chips levelUpBonus() const { return rules::levelUpBonus(level, rules::levelOf(exp)); }

    int vipLevel() const { return rules::vipLevelOf(vipPoints); }
    const rules::VipLevel& vip() const { return rules::kVipLevels[vipLevel()]; }

    VORPA_STATE(PlayerRecord, name, picture, isSocial, balance, level, exp, vipPoints, tickets, ticketPoints,
                bonusReadyTimes, createdAt, latestTime, logins, visits, books)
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

    /// Anything but a machine's win.
    void credit(Chips amount);
    /// What a machine's spin or round pays.
    void payWin(Chips amount);
    /// A stake. Refuses the request when the balance is too low.
    void debit(Chips amount);
    /// Sets the balance as a test does, and keeps the books in step with it.
    void resetBalance(Chips amount);
    /// Takes a paid spin's bet and gives its experience and ticket points. True when that completes a ticket.
    bool wager(Chips totalBet, int tier);

    void gainExperience(std::int64_t points);
    /// True when that completes a ticket.
    bool gainTicketPoints(std::int64_t points, int tier);
    /// Puts the player at the very start of a level, with nothing to claim.
    void setLevel(int newLevel);
    Time& bonusReadyAt(rules::TimedBonus bonus) { return bonusReadyTimes[static_cast<std::size_t>(bonus)]; }

    /// The time of the player's request: the server's clock, or the latest time seen when that clock is behind it.
    Time follow(Time clock) { return latestTime = std::max(latestTime, clock); }

    /// What has to be saved.
    StateBag::Changes changes();

private:
    void add(Chips amount);

    PlayerId _id;
    StateBag _states;
};

}  // namespace vorpa::server
