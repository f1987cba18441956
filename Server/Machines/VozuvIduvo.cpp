#include "Rules/Machines/VozuvIduvo.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "Server/Machines/Machine.h"

namespace vorpa::server {
namespace {

constexpr const char* kSuitMember = "card_type";
constexpr const char* kHandMember = "card_made";
constexpr const char* kHandMoney = "card_money";
/// Sent with every spin: the cards that the client's table shows.
constexpr const char* kShownCards = "card_count";
/// The bet that the table's cards were dealt at.
constexpr const char* kTableBet = "table_bet";
/// Total bets from which a hand is a big win, as the table celebrates it: a full house and better.
constexpr rules::Pay kBigHand = 12;

/// The places of the table as the entry names them, "card1" and "card_type1" for the first.
std::string rankKey(std::size_t place) {
    return "card" + std::to_string(place + 1);
}
std::string suitKey(std::size_t place) {
    return "card_type" + std::to_string(place + 1);
}

/// The cards that lie on the table, from the left: never five, since the fifth makes the hand.
std::vector<rules::Card> tableOf(const MachineState& state) {
    std::vector<rules::Card> cards;
    while (cards.size() + 1 < rules::kHandSize && state.kept.contains(rankKey(cards.size()))) {
        const std::size_t place = cards.size();
        cards.push_back({static_cast<rules::Symbol>(state.kept.at(rankKey(place))),
                         static_cast<int>(state.kept.at(suitKey(place)))});
    }
    return cards;
}

void clearTable(MachineState& state) {
    for (std::size_t place = 0; place + 1 < rules::kHandSize; ++place) {
        state.kept.erase(rankKey(place));
        state.kept.erase(suitKey(place));
    }
}

/// Three of one rank in the middle row deal a card of that rank, of a suit drawn evenly, to the player's table. The
/// fifth card makes a hand that pays in total bets, and the table starts again. The table is kept over visits with
/// the bet that its cards were dealt at, and dropped when the client bets otherwise or shows fewer cards.
class CardTableMachine : public Machine {
public:
    using Machine::Machine;

    Reach reach() const override { return Reach::Deal; }

    /// A spin is of the class of its lines, or a deal, unless its deal makes a hand that the table celebrates.
    OutcomeClass classOf(const Outcome& outcome) const override {
        const auto hand = outcome.extraPays.find(kHandMoney);
        if (hand != outcome.extraPays.end() && hand->second >= kBigHand) return OutcomeClass::BigWin;
        if (outcome.hasFeature) return OutcomeClass::Feature;
        return outcome.pay > 0 ? OutcomeClass::GoodWin : OutcomeClass::Loss;
    }

    /// A big win is a hand, so it is drawn only where the next card can make one of the table.
    Odds oddsOf(const Spin& spin) const override {
        Odds odds = Machine::oddsOf(spin);
        if (spin.isFree || !canMakeBigHand(tableOf(spin.state))) odds.bigWin = 0;
        return odds;
    }

    void addEntryKeys(const MachineState& state, Json& gameInfo) const override {
        const std::vector<rules::Card> cards = tableOf(state);
        for (std::size_t place = 0; place < cards.size(); ++place) {
            gameInfo[rankKey(place)] = cards[place].rank;
            gameInfo[suitKey(place)] = cards[place].suit;
        }
    }

    void hear(const Wager& wager, MachineState& state) const override {
        const std::optional<int> shown = wager.number(kShownCards, 0, rules::kHandSize);
        const auto bet = state.kept.find(kTableBet);
        const bool isOtherBet = bet == state.kept.end() || bet->second != wager.totalBet;
        if (isOtherBet || (shown && *shown < std::ssize(tableOf(state)))) clearTable(state);
        state.kept[kTableBet] = wager.totalBet;
    }

    /// The last spin dealt a card, and the client asks at the same bet with the cards that it had before.
    bool isBehind(const MachineState& state, const Numbers& lastSpin, const Wager& wager) const override {
        const auto bet = state.kept.find(kTableBet);
        if (!lastSpin.contains(kSuitMember) || bet == state.kept.end() || bet->second != wager.totalBet) return false;
        const auto before = lastSpin.contains(kHandMember) ? rules::kHandSize - 1 : std::ssize(tableOf(state)) - 1;
        return wager.number(kShownCards, 0, rules::kHandSize) == before;
    }

protected:
    /// Drawn for every candidate; a spin that deals nothing does not name it.
    Numbers drawMembers(const Spin& spin, Random& random) const override {
        Numbers members = Machine::drawMembers(spin, random);
        members[kSuitMember] = random.between(rules::kSpade, rules::kClover);
        return members;
    }

    void judge(const Spin& spin, Outcome& outcome) const override {
        Machine::judge(spin, outcome);
        const std::optional<rules::Symbol> rank = rules::dealtRank(outcome.window);
        if (!rank) {
            outcome.members.erase(kSuitMember);
            return;
        }
        outcome.hasFeature = true;
        const std::vector<rules::Card> table = tableOf(spin.state);
        if (table.size() + 1 < rules::kHandSize) return;
        std::array<rules::Card, rules::kHandSize> cards{};
        std::ranges::copy(table, cards.begin());
        cards.back() = dealtCard(outcome, *rank);
        const auto hand = static_cast<int>(rules::evaluateHand(cards).hand);
        outcome.members[kHandMember] = hand;
        outcome.extraPays[kHandMoney] = rules::kHandPays[hand];
    }

    void settle(const Spin& spin, const Outcome& outcome, MachineState& state) const override {
        Machine::settle(spin, outcome, state);
        if (!outcome.hasFeature) return;
        if (outcome.members.contains(kHandMember)) {
            clearTable(state);
            return;
        }
        const std::size_t place = tableOf(state).size();
        const rules::Card card = dealtCard(outcome, *rules::dealtRank(outcome.window));
        state.kept[rankKey(place)] = card.rank;
        state.kept[suitKey(place)] = card.suit;
    }

private:
    static bool canMakeBigHand(const std::vector<rules::Card>& table) {
        if (table.size() + 1 != rules::kHandSize) return false;
        std::array<rules::Card, rules::kHandSize> cards{};
        std::ranges::copy(table, cards.begin());
        for (rules::Symbol rank = rules::kTen; rank <= rules::kAce; ++rank) {
            for (int suit = 0; suit < rules::kSuitCount; ++suit) {
                cards.back() = {rank, suit};
                if (rules::kHandPays[static_cast<int>(rules::evaluateHand(cards).hand)] >= kBigHand) return true;
            }
        }
        return false;
    }

    /// The answer names the suit as the reels show it, the table as 0 to 3.
    static rules::Card dealtCard(const Outcome& outcome, rules::Symbol rank) {
        return {rank, static_cast<int>(outcome.member(kSuitMember) - rules::kSpade)};
    }
};

}  // namespace

// Deals come about once in nineteen paid spins, as at uniform stops, so that the hands pay what the cards make of
// them, and a hand of a full house or better about once in three hundred; the wins of the lines are raised.
const Machine& vozuvIduvoMachine() {
    static const CardTableMachine machine(rules::kVozuvIduvo,
                                          {.loss = 474, .goodWin = 474, .bigWin = 52, .feature = 51}, {.loss = 1});
    return machine;
}

}  // namespace vorpa::server
