#pragma once

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Base/Json.h"
#include "Rules/Chips.h"
#include "Server/Machines/Spin.h"
#include "Server/Random.h"

namespace vorpa::server {

/// The weight of each `OutcomeClass`. Leave at 0 a class that the strips cannot show.
struct Odds {
    int loss = 0;
    int smallWin = 0;
    int goodWin = 0;
    int bigWin = 0;
    int feature = 0;
    int freeSpins = 0;
};

/// A number that the answer names, drawn anew for every spin between `lowest` and `highest`.
struct DrawnMember {
    std::string name;
    int lowest = 0;
    int highest = 0;
    bool isOnlyInFreeSpins = false;
};

/// What a proposed stop is to show.
struct Showing {
    /// The symbols that are looked for.
    std::function<bool(rules::Symbol)> wanted;
    /// Looks in this row alone when it is given, in each of the rows otherwise.
    std::optional<int> onlyRow;
    /// How many of them are to be in view when it is given; one at least otherwise.
    std::optional<int> count;
};

/// A stop at random among those at which `strip`, in its `rows`, shows what `showing` asks for; any stop when none
/// does. For a class that uniform stops seldom find.
int stopShowing(const rules::Strip& strip, int rows, const Showing& showing, Random& random);

/// How a player comes to a machine's feature. The tests and the tuning find it by the class of the spins that reach it.
enum class Reach {
    FreeSpins,  ///< a run of free spins, `OutcomeClass::FreeSpins`
    Round,      ///< a round with requests of its own, which counts as free spins do
    Deal,       ///< cards dealt spin by spin towards a hand, `OutcomeClass::Feature`
    Chain,      ///< a chain of steps within one spin, likewise
    Jackpot,    ///< a jackpot or a pot that a spin wins by itself, likewise
};

constexpr OutcomeClass classOfReach(Reach reach) {
    return reach == Reach::FreeSpins || reach == Reach::Round ? OutcomeClass::FreeSpins : OutcomeClass::Feature;
}

/// The member of a spin's request that tells a free spin, and its value for one.
struct FreeSpinAsk {
    std::string member = "is_bonus_mode";
    int value = 1;
};

/// A jackpot that every player's paid spins at one machine feed, which the server keeps.
struct SharedPool {
    Chips seed = 0;
    /// What each paid spin adds, in thousandths of its bet.
    int feedPerMille = 10;

    /// What a paid spin of `totalBet` adds.
    Chips feedOf(Chips totalBet) const { return totalBet * feedPerMille / 1000; }
    /// What is left above the seed of `sinceSeed` once a jackpot has taken `win`: the house keeps the pool at its seed
    /// at least.
    static Chips afterWin(Chips sinceSeed, Chips win) { return std::max<Chips>(sinceSeed - win, 0); }
};

/// The server's side of a machine: it draws a class of outcome by weight and then stops until they are of that class,
/// so a win is always the one that the reels show. It knows nothing of players, bets or requests. By itself it is a
/// machine where three scatters give five free spins; one with a feature overrides the steps where it differs.
class Machine {
public:
    static constexpr int kFreeSpinsPerAward = 5;
    /// No award is drawn that would leave more, since a counter has a picture for each number.
    static constexpr int kMostFreeSpins = 30;

    Machine(const rules::MachineRules& rules, Odds paidOdds, Odds freeOdds, std::vector<DrawnMember> members = {})
        : _rules(rules), _paidOdds(paidOdds), _freeOdds(freeOdds), _members(std::move(members)) {}
    virtual ~Machine() = default;

    const rules::MachineRules& rules() const { return _rules; }
    virtual Reach reach() const { return Reach::FreeSpins; }
    /// Whether paid spins can win free spins, whatever the feature.
    bool hasFreeSpins() const { return _paidOdds.freeSpins > 0; }
    /// Whether paid spins can come to the class of `OutcomeClass::Feature`.
    bool hasFeature() const { return _paidOdds.feature > 0; }
    /// The jackpot that the machine's players share, for a machine that has one.
    virtual std::optional<SharedPool> sharedPool() const { return std::nullopt; }
    /// What an outcome at `totalBet` takes from the shared pool, which holds `pool`, in chips. It is credited and sent
    /// as "jackpot_money".
    virtual Chips poolWin(const Outcome&, Chips /*totalBet*/, Chips /*pool*/) const { return 0; }
    /// What a spin's answer tells besides its numbers, written from them, such as a list in a text.
    virtual void addAnswerKeys(const Numbers& /*members*/, Json& /*response*/) const {}

    /// Plays one spin and moves `state` on. The caller has seen to it that a free spin or a respin is owed.
    Outcome play(MachineState& state, bool isFree, bool isRespin, Random& random, const ForcedSpin& forced = {}) const;
    /// Before a paid spin is played: what its request tells of the client's screen, such as the cards that it shows.
    virtual void hear(const Wager&, MachineState&) const {}
    /// Whether a paid spin's request shows that the client never heard the last spin, which it is then told again.
    virtual bool isBehind(const MachineState&, const Numbers& /*lastSpin*/, const Wager&) const { return false; }
    /// The player comes to the machine, and its screen starts with no respin and no marks.
    virtual void enter(MachineState& state) const;
    /// Adds to "enter_game"'s "game_info" what the client needs to take up the machine's feature where the player left
    /// it, beside the run of free spins that every machine tells, whose keys it may also replace.
    virtual void addEntryKeys(const MachineState&, Json&) const {}
    /// For a machine whose feature is the only way to some class, which may then rank it first.
    virtual OutcomeClass classOf(const Outcome& outcome) const;

    // A round of the machine's own with requests of its own, such as a wheel or a pick, which a spin leaves owed in
    // `MachineState::roundOwed`. Each step is played once; the server tells a step that is asked for again as it was.

    /// Whether a request is one of the round's: by default a "game" with "is_select_mode" 1 or "is_bonus_mode" 2.
    virtual bool asksRound(const RoundAsk& ask, const MachineState& state) const;
    /// What tells the round's steps apart, such as the card picked: by default the action alone, as in a round of one
    /// step.
    virtual std::string stepOf(const RoundAsk& ask) const { return ask.action; }
    /// Plays a step of the owed round, at the bet of the spin that won it, and clears `roundOwed` when the round is
    /// over. It may refuse a step that the round does not allow, such as a card that is open.
    virtual RoundOutcome playRound(MachineState& state, const RoundAsk& ask, Chips totalBet, Random& random) const;
    /// A step as the client would ask for it, to measure what the round returns.
    virtual RoundAsk typicalAsk(const MachineState& state) const;

    /// How a "game" request that is not the round's asks for a free spin; 0 is a paid spin, and any other is refused.
    virtual FreeSpinAsk freeSpinAsk() const { return {}; }
    /// What a paid spin forces when a test build asks for the outcome numbered `number`: nothing, unless the machine
    /// lists its outcomes. It may note in `state` what the round that it opens is to come to.
    virtual ForcedSpin testSpin(int /*number*/, MachineState& /*state*/) const { return {}; }
    /// Forgets what `testSpin` noted in `state`, which only a server started for testing honours.
    virtual void forgetTestAim(MachineState& /*state*/) const {}
    /// The chips that a spin's lines and feature pay at a bet: by default `Outcome::pay` pay units.
    virtual Chips winOf(const Outcome& outcome, Chips totalBet) const { return outcome.pay * _rules.unitOf(totalBet); }

protected:
    // The steps of a spin, in their order. All but the first and the last run for every candidate.

    virtual Odds oddsOf(const Spin& spin) const { return spin.isFree ? _freeOdds : _paidOdds; }
    /// Whether a spin stands where its stops fall, whatever its class: free spins whose worth builds up over the run
    /// and is told only at its end.
    virtual bool isLeftToChance(const Spin&) const { return false; }
    /// The rules by which a spin is stopped and paid: by default the machine's; free spins on reels of another shape
    /// have their own.
    virtual const rules::MachineRules& rulesOf(const Spin&) const { return _rules; }
    /// Any stops, all alike. A class that is too rare to be found that way must be proposed here.
    virtual rules::Stops drawStops(const Spin& spin, OutcomeClass wanted, Random& random) const;
    /// What else is left to chance: by default the machine's drawn members. "multiply" is the factor of the wilds with
    /// `rules::kDrawnMultiplier`.
    virtual Numbers drawMembers(const Spin& spin, Random& random) const;
    /// Changes `outcome.window` as the client does before it reads the lines.
    virtual void applyFeature(const Spin&, Outcome&) const {}
    /// The lines are evaluated and `outcome.pay` is their total: awards whatever else the window earns.
    virtual void judge(const Spin& spin, Outcome& outcome) const;
    /// Counts the spin as the client does.
    virtual void settle(const Spin& spin, const Outcome& outcome, MachineState& state) const;

    const rules::StripSet& stripsOf(const Spin& spin) const;

private:
    Outcome draw(const Spin& spin, Random& random, const ForcedSpin& forced) const;
    Outcome outcomeAt(rules::Stops stops, const Spin& spin, Random& random, const ForcedSpin& forced) const;

    const rules::MachineRules& _rules;
    Odds _paidOdds;
    Odds _freeOdds;
    std::vector<DrawnMember> _members;
};

}  // namespace vorpa::server
