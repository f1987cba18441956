/*
 * Plays a small bonus round through the practice server and checks when its steps are accepted,
 * what they pay and that they survive a restart. A paid spin with a forced member makes
 * PickingMachine owe a round; its picks are then gathered in the machine state until the third one
 * ends it. The server tests put this machine in the place of the Classic one through
 * MachineStandIn. The last test needs no server and plays the round through playOwedRound.
 */
#include "Engine/Platform/TempFolder.h"
#include "Rules/Machines/Classic.h"
#include "Server/Machines/Machine.h"
#include "Server/Machines/MachineRegistry.h"
#include "Server/Machines/Returns.h"
#include "Server/Refusal.h"
#include "Tests/Support/ServerTest.h"

namespace vorpa {
namespace {

using server::ForcedSpin;

constexpr Chips kBet = 25'000;
// The unit that kClassic.unitOf gives for kBet, so pick 3 credits 3'000.
constexpr Chips kLineBet = 1'000;
constexpr int kPicks = 3;

/// A paid spin with "pick" 1 leaves three picks owed, asked for by "game" with "is_select_mode" 1 and "select_idx". A
/// pick pays its index in line bets, and the same index may not be picked twice.
class PickingMachine : public server::Machine {
public:
    PickingMachine() : Machine(rules::kClassic, {.loss = 1}, {.loss = 1}) {}

    // Names the step by its index. Asking for pick 3 twice in a row gives the same name both
    // times, and the tests expect the second to be told again without pay.
    std::string stepOf(const server::RoundAsk& ask) const override {
        return "pick " + std::to_string(ask.sent.number("select_idx", 1, 20).value_or(0));
    }

    server::RoundOutcome playRound(server::MachineState& state, const server::RoundAsk& ask, Chips totalBet,
                                   server::Random&) const override {
        const int index = ask.sent.number("select_idx", 1, 20).value_or(1);
        // The check comes before the state is touched, so a refused pick leaves the round as it
        // was.
        server::require(!state.round.contains(std::to_string(index)), "That card is open.");
        state.round[std::to_string(index)] = 1;
        // The pick is recorded before it is counted, so the third one brings the size to 3 and
        // ends the round. Clearing the map lets the next round open the same indexes again.
        if (std::ssize(state.round) == kPicks) {
            state.roundOwed = 0;
            state.round.clear();
        }
        return {{{"select_idx", index}}, index * rules::kClassic.unitOf(totalBet)};
    }

    server::RoundAsk typicalAsk(const server::MachineState& state) const override {
        // Takes the lowest index not yet open: with nothing picked it asks for 1, then 2, then 3,
        // so a round played this way never meets a refusal.
        const int index = static_cast<int>(state.round.size()) + 1;
        return {"game", {0, [index](const std::string&, int, int) { return std::optional{index}; }}};
    }

protected:
    void settle(const server::Spin& spin, const server::Outcome& outcome, server::MachineState& state) const override {
        Machine::settle(spin, outcome, state);
        // Every other paid spin leaves roundOwed alone, and playRound sets it back to 0.
        if (outcome.member("pick") == 1) state.roundOwed = 1;
    }
};

// The bet is sent as 0 because a pick is paid at the bet of the spin that won the round.
RequestParameters pickOf(int index) {
    return {{"slot_kind", std::to_string(toInt(SlotKind::Classic))},
            {"total_bet", "0"},
            {"is_select_mode", "1"},
            {"select_idx", std::to_string(index)}};
}

class BonusRounds : public ServerTest {
protected:
    BonusRounds() { server.setBalance(10'000'000); }

    /// A paid spin that loses and leaves the picks owed.
    void winPicks() {
        server.script(ForcedSpin{.outcomeClass = server::OutcomeClass::Loss, .members = {{"pick", 1}}});
        ask("game", spinOf(SlotKind::Classic, kBet));
    }

    /// What a pick credits. Its answer tells the balance, and what the pick won even when it is told again.
    Chips credits(int index) {
        const Chips before = server.balance();
        const Json answer = ask("game", pickOf(index));
        EXPECT_EQ(numberOf(answer.at("user_info").at("balance")), server.balance());
        EXPECT_EQ(numberOf(answer.at("win_money")), index * kLineBet);
        EXPECT_EQ(answer.at("select_idx"), std::to_string(index));
        return server.balance() - before;
    }

    const PickingMachine machine;
    const server::MachineStandIn standIn{SlotKind::Classic, machine};
};

TEST_F(BonusRounds, AreRefusedUntilOwedAndHoldThePaidSpinsWhileOwed) {
    EXPECT_TRUE(refuses("game", pickOf(3)));
    EXPECT_TRUE(refuses("game", {{"slot_kind", "5"}, {"total_bet", "0"}, {"is_bonus_mode", "2"}}));
    EXPECT_TRUE(refuses("game_bonus_special", {{"slot_kind", "5"}, {"total_bet", std::to_string(kBet)}}));
    winPicks();
    EXPECT_TRUE(refuses("game", spinOf(SlotKind::Classic, kBet)));
    EXPECT_TRUE(refuses("game_bonus_special", {{"slot_kind", "5"}, {"total_bet", std::to_string(kBet)}}));
}

TEST_F(BonusRounds, PlayEachStepOnceAtTheBetThatWonThemAndTellARepeatAgainForNothing) {
    winPicks();
    EXPECT_EQ(credits(3), 3 * kLineBet);
    EXPECT_EQ(credits(3), 0);
    EXPECT_EQ(credits(5), 5 * kLineBet);
    EXPECT_TRUE(refuses("game", pickOf(3)));  // refused by the round, which goes on as it was
    EXPECT_EQ(credits(7), 7 * kLineBet);
    // Picks 3, 5 and 7 have used up the round, so a new index is refused, while the last step can
    // still be told again below.
    EXPECT_TRUE(refuses("game", pickOf(6)));
    EXPECT_EQ(credits(7), 0);

    // A paid spin forgets the last step, and the next round is played afresh.
    ask("game", spinOf(SlotKind::Classic, kBet));
    EXPECT_TRUE(refuses("game", pickOf(7)));
    winPicks();
    EXPECT_EQ(credits(7), 7 * kLineBet);
}

TEST(BonusRoundsOnDisk, AnOwedRoundOutlivesARestart) {
    const TempFolder data;
    const server::ServerOptions options{.dataFolder = data.path(), .cipherKey = randomCipherKey(), .seed = 1};
    const PickingMachine machine;
    const server::MachineStandIn standIn(SlotKind::Classic, machine);
    ServerClient client{.cipherKey = options.cipherKey};
    {
        // This server lives in a block of its own so that it is gone before the next one opens the
        // same data folder with the same key.
        server::PracticeServer server(options);
        client.endpoint = server.endpoint();
        client.ask("login");
        server.script(ForcedSpin{.outcomeClass = server::OutcomeClass::Loss, .members = {{"pick", 1}}});
        client.ask(
            "game",
            {{"slot_kind", "5"}, {"total_bet", std::to_string(kBet)}, {"is_bonus_mode", "0"}, {"is_respin", "0"}});
    }
    const server::PracticeServer server(options);
    client.endpoint = server.endpoint();
    // The client goes on without a new login, and the three picks below are paid although the spin
    // that won them was played on the first server.
    client.ask("enter_game", {{"slot_kind", "5"}, {"tier", "0"}});
    EXPECT_EQ(client.ask("game", pickOf(2)).at("win_money"), std::to_string(2 * kLineBet));
    EXPECT_EQ(client.ask("game", pickOf(4)).at("win_money"), std::to_string(4 * kLineBet));
    EXPECT_EQ(client.ask("game", pickOf(6)).at("win_money"), std::to_string(6 * kLineBet));
    // The fourth pick has no round left, so its reply carries no response.
    EXPECT_EQ(client.post("game", pickOf(8)).count("response"), 0);
}

TEST(BonusRoundReturns, CountEveryStepOfTheRound) {
    const PickingMachine machine;
    server::MachineState state{.roundOwed = 1};
    server::Random random(1);
    server::Returns::Tally tally;
    // typicalAsk picks 1, 2 and 3, so the tally holds three spins and a pay of 6, counted in line
    // bets rather than chips.
    server::playOwedRound(machine, state, random, tally);
    EXPECT_EQ(tally.spins, kPicks);
    EXPECT_EQ(tally.pay, 1 + 2 + 3);
    EXPECT_EQ(state.roundOwed, 0);
}

}  // namespace
}  // namespace vorpa
