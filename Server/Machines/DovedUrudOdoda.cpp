#include "Rules/Machines/DovedUrudOdoda.h"

#include <algorithm>
#include <array>

#include <fmt/format.h>

#include "Server/Machines/Machine.h"
#include "Server/Refusal.h"

namespace vorpa::server {
namespace {

constexpr int kCards = 20;
constexpr int kPickRound = 1;
/// An opened card is told as this and what it holds; a card face down as what it holds once the pick is over, or 0.
constexpr int kOpened = 10;
/// Lights every factor at once.
constexpr int kJoker = 1;
/// A factor lit this many times ends the pick.
constexpr int kLightsToWin = 3;
constexpr int kFreeSpins = 5;

struct Cards {
    int content = 0;
    int count = 0;
};
/// What the twenty cards hold.
constexpr std::array<Cards, 5> kDeck{{{2, 5}, {3, 5}, {4, 4}, {6, 3}, {kJoker, 3}}};

constexpr const char* kEntersPick = "enter_select";
constexpr const char* kJackpotCount = "bonus_count";
constexpr const char* kBetPartOfJackpot = "bonus_money";
/// In `MachineState::round` through the free spins: the factor that the pick gave.
constexpr const char* kFactor = "factor";

std::string cardKey(int card) {
    return fmt::format("card{}", card);
}

/// What an opened card holds; 0 for one face down.
int openedContent(const MachineState& state, int card) {
    const auto found = state.round.find(cardKey(card));
    return found == state.round.end() ? 0 : static_cast<int>(found->second);
}

int hitsOf(const MachineState& state, int factor) {
    int hits = 0;
    for (int card = 1; card <= kCards; ++card) {
        const int content = openedContent(state, card);
        hits += content == factor || content == kJoker ? 1 : 0;
    }
    return hits;
}

/// The factor that the pick has lit three times, the highest where a joker lights several at once.
std::optional<int> wonFactor(const MachineState& state) {
    for (auto factor = rules::kDovedUrudOdodaFactors.rbegin(); factor != rules::kDovedUrudOdodaFactors.rend();
         ++factor) {
        if (hitsOf(state, *factor) >= kLightsToWin) return *factor;
    }
    return std::nullopt;
}

/// One of the cards of the deck that no open card holds.
int drawContent(const MachineState& state, Random& random) {
    std::array<int, kDeck.size()> left{};
    for (std::size_t kind = 0; kind < kDeck.size(); ++kind) {
        left[kind] = kDeck[kind].count;
        for (int card = 1; card <= kCards; ++card) {
            left[kind] -= openedContent(state, card) == kDeck[kind].content ? 1 : 0;
        }
    }
    return kDeck[random.weighted(left)].content;
}

std::string boardText(const std::array<int, kCards>& board) {
    return fmt::to_string(fmt::join(board, ","));
}

/// The board as the client shows it: opened cards as 10 and what they hold, the others as 0.
std::array<int, kCards> openBoard(const MachineState& state) {
    std::array<int, kCards> board{};
    for (int card = 1; card <= kCards; ++card) {
        const int content = openedContent(state, card);
        board[card - 1] = content > 0 ? kOpened + content : 0;
    }
    return board;
}

void tellHits(const MachineState& state, Json& members, std::string_view prefix) {
    for (const int factor : rules::kDovedUrudOdodaFactors) {
        members[fmt::format("{}{}", prefix, factor)] = hitsOf(state, factor);
    }
}

/// Jackpots by the count of jackpot symbols, from the shared pool, and three scatters for a pick of twenty cards: the
/// player opens them one at a time until a factor has lit three times, which the wilds of five free spins then carry.
class DovedUrudOdodaMachine : public Machine {
public:
    DovedUrudOdodaMachine(Odds paidOdds, Odds freeOdds) : Machine(rules::kDovedUrudOdoda, paidOdds, freeOdds) {}

    Reach reach() const override { return Reach::Round; }

    std::optional<SharedPool> sharedPool() const override { return SharedPool{.seed = 5'000'000, .feedPerMille = 10}; }

    /// The pool's part of the jackpot: its label less what the bet pays of it as "bonus_money".
    Chips poolWin(const Outcome& outcome, Chips totalBet, Chips pool) const override {
        const int count = static_cast<int>(outcome.member(kJackpotCount));
        const rules::CountJackpots& jackpots = rules::kDovedUrudOdodaJackpots;
        return jackpots.label(count, totalBet, pool) - jackpots.betPart(count, totalBet);
    }

    void addAnswerKeys(const Numbers& members, Json& response) const override {
        if (!members.contains(kEntersPick) || members.at(kEntersPick) == 0) return;
        response["select_arr_idx_list"] = boardText({});
        for (const int factor : rules::kDovedUrudOdodaFactors) {
            response[fmt::format("hit_multl{}", factor)] = 0;
        }
    }

    void addEntryKeys(const MachineState& state, Json& gameInfo) const override {
        if (state.roundOwed != kPickRound) return;
        gameInfo["is_select_mode"] = 1;
        gameInfo["select_arr_idx_list"] = boardText(openBoard(state));
        tellHits(state, gameInfo, "hit_multi");
    }

    OutcomeClass classOf(const Outcome& outcome) const override {
        return outcome.member(kEntersPick) != 0 ? OutcomeClass::FreeSpins : Machine::classOf(outcome);
    }

    /// A paid spin sends "select_card_idx" 0, which it does not read; it is refused in any other spelling.
    void hear(const Wager& wager, MachineState&) const override { wager.number("select_card_idx", 0, kCards); }

    std::string stepOf(const RoundAsk& ask) const override {
        return fmt::format("card{}", ask.sent.number("select_card_idx", 1, kCards).value_or(0));
    }

    RoundOutcome playRound(MachineState& state, const RoundAsk& ask, Chips, Random& random) const override {
        const int card = ask.sent.number("select_card_idx", 1, kCards).value_or(0);
        require(card > 0 && openedContent(state, card) == 0, "This card is open.");
        state.round[cardKey(card)] = drawContent(state, random);

        Json members = {{"multiply", 0}};
        tellHits(state, members, "hit_multi");
        std::array<int, kCards> board = openBoard(state);
        if (const std::optional<int> factor = wonFactor(state)) {
            revealTheRest(state, board, random);
            members["enter_bonus"] = 1;
            members["multiply"] = *factor;
            members["left_bonus_spin"] = kFreeSpins;
            state.roundOwed = 0;
            state.freeSpins = kFreeSpins;
            state.round = {{kFactor, *factor}};
        }
        members["select_arr_idx_list"] = boardText(board);
        return {std::move(members), 0};
    }

    RoundAsk typicalAsk(const MachineState& state) const override {
        int card = 1;
        while (card < kCards && openedContent(state, card) != 0) {
            ++card;
        }
        RoundAsk ask = Machine::typicalAsk(state);
        ask.sent.number = [card](const std::string& name, int, int) {
            return std::optional<int>{name == "select_card_idx" ? card : 1};
        };
        return ask;
    }

protected:
    Numbers drawMembers(const Spin& spin, Random&) const override {
        const auto factor = spin.state.round.find(kFactor);
        return {{"multiply", spin.isFree && factor != spin.state.round.end() ? factor->second : 0}};
    }

    void judge(const Spin& spin, Outcome& outcome) const override {
        const int count = static_cast<int>(std::ranges::count(outcome.window.symbols(), rules::kDovedUrudOdodaJackpot));
        const rules::CountJackpot* jackpot = rules::kDovedUrudOdodaJackpots.find(count);
        outcome.members[kJackpotCount] = count;
        outcome.extraPays[kBetPartOfJackpot] =
            jackpot ? static_cast<rules::Pay>(jackpot->betMultiple) * rules().betPay() : 0;
        outcome.hasFeature = jackpot != nullptr;
        const bool opensPick = !spin.isFree && rules::countScatters(rules(), outcome.window) >= 3;
        outcome.members[kEntersPick] = opensPick ? 1 : 0;
    }

    void settle(const Spin& spin, const Outcome& outcome, MachineState& state) const override {
        Machine::settle(spin, outcome, state);
        if (outcome.member(kEntersPick) != 0) {
            state.roundOwed = kPickRound;
            state.round.clear();
        }
        if (spin.isFree && state.freeSpins == 0) state.round.clear();
    }

private:
    /// What the cards still face down hold, from what the deck has left.
    static void revealTheRest(const MachineState& state, std::array<int, kCards>& board, Random& random) {
        MachineState dealt = state;
        for (int card = 1; card <= kCards; ++card) {
            if (board[card - 1] != 0) continue;
            const int content = drawContent(dealt, random);
            dealt.round[cardKey(card)] = content;
            board[card - 1] = content;
        }
    }
};

}  // namespace

const Machine& dovedUrudOdodaMachine() {
    static const DovedUrudOdodaMachine machine(
        {.loss = 993, .smallWin = 540, .goodWin = 233, .bigWin = 8, .feature = 233, .freeSpins = 29},
        {.loss = 40, .smallWin = 120, .goodWin = 90, .bigWin = 5, .feature = 8});
    return machine;
}

}  // namespace vorpa::server
