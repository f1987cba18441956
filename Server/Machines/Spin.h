#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "Engine/Base/Json.h"
#include "Rules/Chips.h"
#include "Rules/LineEvaluation.h"

namespace vorpa::server {

/// Numbers that only one machine knows, by name. Some carry chips, so they are 64-bit.
using Numbers = std::map<std::string, std::int64_t>;

/// Every outcome is of the last of these that fits it.
enum class OutcomeClass {
    Loss,
    SmallWin,  ///< less than the bet
    GoodWin,
    BigWin,  ///< the rules' `bigWinPay` or more
    Feature,
    FreeSpins,
};

inline constexpr int kOutcomeClassCount = 6;

/// What a machine remembers of one player from spin to spin.
struct MachineState {
    int freeSpins = 0;
    bool isRespinOwed = false;
    /// What the machine's own feature counts, such as hits. Paid spins and visits start it afresh.
    Numbers counters;
    /// What the machine's feature keeps over paid spins and visits, such as the cards on a table.
    Numbers kept;
    /// The kind of the machine's own round that is owed (a wheel, a pick), 0 for none, and what the round holds while
    /// it is won and played, such as the hits of a run. It is kept over visits.
    int roundOwed = 0;
    Numbers round;
    /// Paid spins at this machine, and by class whether one has come yet: a newcomer is shown what the machine has.
    int paidSpins = 0;
    std::array<bool, kOutcomeClassCount> hasCome{};
};

/// A paid spin as its request asks for it, for a machine that keeps something of what the client shows.
struct Wager {
    Chips totalBet = 0;
    /// A number that only this machine's client sends; none when it is not sent. One out of range refuses the request.
    std::function<std::optional<int>(const std::string& name, int lowest, int highest)> number;
};

/// A request of a machine's round with requests of its own: the action that asks it, "game" or the round's own, and
/// what it sends.
struct RoundAsk {
    std::string action;
    Wager sent;
};

/// How a step of a round turned out.
struct RoundOutcome {
    /// The answer's members, numbers or texts, such as the values of the wheels.
    Json members = Json::object();
    /// Credited, and sent as "win_money".
    Chips win = 0;
    /// Credited besides, and sent under their names, such as a jackpot's "jackpot_money".
    std::map<std::string, Chips> extraWins{};
    /// A jackpot of the machine's shared pool, by what the pool holds when it is paid. It is taken from the pool,
    /// credited, and sent under `poolWinMember`.
    std::function<Chips(Chips pool)> poolWin{};
    std::string poolWinMember{};

    /// Whether the step credits `member`, of its own or from the pool.
    bool credits(std::string_view member) const {
        return extraWins.contains(std::string(member)) || (poolWin && poolWinMember == member);
    }
    /// What the step credits as `member` with `pool` in the pool; 0 when it credits none.
    Chips creditOf(std::string_view member, Chips pool) const {
        if (poolWin && poolWinMember == member) return poolWin(pool);
        const auto own = extraWins.find(std::string(member));
        return own == extraWins.end() ? 0 : own->second;
    }
};

/// A step of a round that a test wants: the step is played again, from the same state, until it turns out so.
struct ForcedRound {
    std::function<bool(const RoundOutcome&)> where;
};

/// The spin that is being played, with the state from before it.
struct Spin {
    const MachineState& state;
    bool isFree = false;
    bool isRespin = false;
};

/// How a spin turned out.
struct Outcome {
    rules::Stops stops;
    /// Further members of the answer, such as "multiply".
    Numbers members;
    /// The symbols as they count, once the machine's feature has changed them.
    rules::Window window;
    rules::Evaluation lines;
    /// What the lines pay, with what the machine's feature makes of them: the answer's "win_money".
    rules::Pay pay = 0;
    /// What the outcome credits besides, by the member of the answer that tells it, such as a hand's "card_money".
    std::map<std::string, rules::Pay> extraPays;
    /// What the answer tells in chips by the member that tells it and credits nothing, such as a pot's size.
    std::map<std::string, rules::Pay> toldPays;
    int freeSpinsWon = 0;
    bool givesRespin = false;
    /// Whether a feature of the machine's own has come, other than free spins.
    bool hasFeature = false;
    bool isJackpot = false;

    /// 0 for a member that the answer does not have.
    std::int64_t member(const std::string& name) const { return members.contains(name) ? members.at(name) : 0; }
    /// `pay` and the extra pays.
    rules::Pay whole() const {
        rules::Pay sum = pay;
        for (const auto& [name, extra] : extraPays) {
            sum += extra;
        }
        return sum;
    }
};

/// What a test wants of a coming spin: `server.script(ForcedSpin{.stops = {2, 0, 1, 0, 16}})`.
struct ForcedSpin {
    /// Without them, stops are drawn until the outcome is of `outcomeClass` and passes `where`.
    rules::Stops stops{};
    std::optional<OutcomeClass> outcomeClass{};
    std::function<bool(const Outcome&)> where{};
    /// In place of the drawn ones.
    Numbers members{};
};

}  // namespace vorpa::server
