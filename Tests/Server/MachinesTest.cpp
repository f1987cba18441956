/*
 * Tests the machines from two sides. The first tests send requests to the server and follow one
 * player's balance, free spins, tickets and repeated answers on a single machine. The later ones
 * run over the built machines and call them directly with seeded random numbers, checking returns,
 * early features, line reading and drawn members. Forced outcomes make the server tests exact,
 * while the direct ones rely on many spins and on bounds.
 */
#include <cmath>
#include <set>
#include <vector>

#include "Rules/MachineCatalogue.h"
#include "Rules/Machines/Classic.h"
#include "Server/Machines/Machine.h"
#include "Server/Machines/MachineRegistry.h"
#include "Server/Machines/Returns.h"
#include "Server/Machines/Seat.h"
#include "Tests/Support/ServerTest.h"

namespace vorpa {
namespace {

using server::ForcedSpin;
using server::OutcomeClass;

// The total bet covers 25 lines of 1,000 each, so what the rules pay in line bets is multiplied by
// 1,000 and not by 25,000.
constexpr Chips kBet = 25'000;
constexpr Chips kLineBet = 1'000;

class Spins : public ServerTest {
protected:
    // Hides the base class's function of the same name, so that the tests of this fixture need not
    // name the machine.
    static RequestParameters spinOf(Chips bet, bool isFree = false, bool isRespin = false) {
        return ServerTest::spinOf(SlotKind::Classic, bet, isFree, isRespin);
    }

    Json spin(OutcomeClass outcomeClass, bool isFree = false, Chips bet = kBet) {
        server.script(ForcedSpin{.outcomeClass = outcomeClass});
        return ask("game", spinOf(bet, isFree));
    }

    Json enter() const { return ask("enter_game", {{"slot_kind", "5"}, {"tier", "0"}}).at("game_info"); }

    /// What the answer's stops pay, in line bets.
    static rules::Pay payShown(const Json& response) {
        // Works the pay out afresh from the stops in the answer, three rows high, so the server's
        // own figure is checked against what the player sees.
        return rules::evaluate(rules::kClassic, rules::Window(rules::kClassicStrips, stopsOf(response), 3)).total;
    }
};

TEST_F(Spins, EveryWinIsTheOneTheReelsShowAndIsInTheBalance) {
    Chips balance = server.balance();
    // Keeps its own account beside the server's. A paid spin that wins 10 line bets changes it by
    // 10,000 - 25,000 = -15,000, while a free spin only adds. The answer's "left_bonus_spin"
    // decides whether the next request is a free one, so a run that comes by chance is played to
    // its end.
    for (int count = 0, freeSpins = 0; count < 150; ++count) {
        const Json response = ask("game", spinOf(kBet, freeSpins > 0));
        ASSERT_EQ(numberOf(response.at("win_money")), payShown(response) * kLineBet);
        balance += payShown(response) * kLineBet - (freeSpins > 0 ? 0 : kBet);
        ASSERT_EQ(numberOf(response.at("user_info").at("balance")), balance);
        freeSpins = static_cast<int>(numberOf(response.at("left_bonus_spin")));
    }
}

TEST_F(Spins, RefusesWhatIsNotLegalAffordableOrOwed) {
    // In turn: nothing, a negative bet, 25,001, which does not divide over the lines, and line
    // bets of 999 and 400,000, which are not accepted either.
    for (const Chips bet : {Chips{0}, Chips{-kBet}, kBet + 1, 25 * Chips{999}, 25 * Chips{400'000}}) {
        EXPECT_TRUE(refuses("game", spinOf(bet))) << bet;
    }
    // Neither a free spin nor a respin can be asked for when none is owed.
    EXPECT_TRUE(refuses("game", spinOf(kBet, true)));
    EXPECT_TRUE(refuses("game", spinOf(kBet, false, true)));
    EXPECT_TRUE(refuses("enter_game", {{"slot_kind", "23"}, {"tier", "0"}}));

    // A balance of exactly one bet is enough, and leaves 0.
    server.setBalance(kBet);
    EXPECT_EQ(spin(OutcomeClass::Loss).at("user_info").at("balance"), "0");
}

TEST_F(Spins, ReadsANumberOnlyInItsPlainDecimalForm) {
    const std::string bet = std::to_string(kBet);
    // Each of these could be taken for 25,000 by a lenient parser, even the last, as 0x61a8 is
    // 25,000 in hexadecimal.
    for (const std::string& written :
         {"0" + bet, "00" + bet, "+" + bet, " " + bet, bet + " ", bet + ".0", std::string("0x61a8")}) {
        RequestParameters parameters = spinOf(kBet);
        parameters["total_bet"] = written;
        EXPECT_TRUE(refuses("game", parameters)) << written;
    }
    // The same request with the plain number passes, so the refusals above came from the way it
    // was written.
    EXPECT_FALSE(refuses("game", spinOf(kBet)));
}

TEST_F(Spins, ARunKeepsItsBetCountsARetriggerAndResumes) {
    EXPECT_EQ(enter().at("is_bonus_mode"), "0");
    EXPECT_EQ(spin(OutcomeClass::FreeSpins).at("left_bonus_spin"), "5");
    // The request names a hundred times the bet, but the win is still reckoned at the bet that
    // started the run.
    const Json won = spin(OutcomeClass::GoodWin, true, 100 * kBet);
    EXPECT_EQ(numberOf(won.at("win_money")), payShown(won) * kLineBet);
    // The run had 5 spins. The win above used one and this spin another, which leaves 3, and the
    // retrigger adds 5 to make 8.
    EXPECT_EQ(spin(OutcomeClass::FreeSpins, true).at("left_bonus_spin"), "8");

    const Json run = enter();
    EXPECT_EQ(run.at("is_bonus_mode"), "1");
    EXPECT_EQ(run.at("left_bonus_spin"), "8");
    EXPECT_EQ(numberOf(run.at("total_bet")), kBet);
    // Eight losing spins count down from 7 to 0, and only the last one closes the run.
    for (int left = 7; left >= 0; --left) {
        EXPECT_EQ(spin(OutcomeClass::Loss, true).at("exit_bonus"), left == 0 ? "1" : "0");
    }
}

TEST_F(Spins, AClientThatIsBehindIsToldAgainButNotPaidAgain) {
    // Sends the request again as a client would that had missed the answer. The server must give
    // the same result and leave the balance alone.
    const auto expectRepeat = [&](const Json& first, bool isFree) {
        const Chips balance = server.balance();
        const Json again = ask("game", spinOf(kBet, isFree));
        for (const char* key : {"reel_index_list", "win_money", "enter_bonus", "left_bonus_spin"}) {
            EXPECT_EQ(again.at(key), first.at(key)) << key;
        }
        EXPECT_EQ(server.balance(), balance);
    };
    // A paid spin asked for while a run has just begun shows that the client missed the trigger,
    // so it gets the trigger again and is not charged.
    expectRepeat(spin(OutcomeClass::FreeSpins), false);
    // Four losses leave one of the five free spins. The win that follows is the last, so the free
    // spin asked for after it is no longer owed and can only be a repeat.
    for (int count = 0; count < 4; ++count) {
        spin(OutcomeClass::Loss, true);
    }
    expectRepeat(spin(OutcomeClass::GoodWin, true), true);

    // Entering the machine again ends the chance of a repeat, so the same request is now refused.
    enter();
    EXPECT_TRUE(refuses("game", spinOf(kBet, true)));
}

TEST_F(Spins, TheBetThatCompletesATicketSaysSo) {
    // One point short of a ticket, so the next bet completes it. The spin after that starts a new
    // count and tells of no ticket.
    server.edit([](server::Player& player) { player.ticketPoints[0] = rules::kTicketTiers[0].pointsPerTicket - 1; });
    EXPECT_EQ(spin(OutcomeClass::Loss).at("ticket"), "bronze");
    EXPECT_FALSE(spin(OutcomeClass::Loss).contains("ticket"));
}

TEST_F(Spins, AFullTierEarnsNoTicketUntilOneIsSpent) {
    server.edit([](server::Player& player) {
        // One ticket below the most that can be held: the first spin fills the tier.
        player.tickets[0] = rules::kMostTicketsHeld - 1;
        player.ticketPoints[0] = rules::kTicketTiers[0].pointsPerTicket - 1;
    });
    EXPECT_EQ(spin(OutcomeClass::Loss).at("ticket"), "bronze");
    server.edit([](server::Player& player) { player.ticketPoints[0] = rules::kTicketTiers[0].pointsPerTicket - 1; });
    EXPECT_FALSE(spin(OutcomeClass::Loss).contains("ticket"));
    EXPECT_EQ(server.player().tickets[0], rules::kMostTicketsHeld);
    // The points stay where the edit put them, so a bet made at a full tier is not counted towards
    // a later ticket.
    EXPECT_EQ(server.player().ticketPoints[0], rules::kTicketTiers[0].pointsPerTicket - 1);
}

TEST_F(Spins, APickThatNoRoundOwesIsRefusedAtEveryMachine) {
    server.setBalance(100'000'000);
    for (const SlotKind kind : server::builtMachines()) {
        const std::string name(rules::machineEntry(kind).className);
        ask("enter_game", {{"slot_kind", std::to_string(toInt(kind))}, {"tier", "0"}});
        const server::Machine& machine = *server::findMachine(kind);
        // A bet of 100 on each line, whatever number of lines the machine has.
        RequestParameters pick = ServerTest::spinOf(kind, machine.rules().lineCount() * 100);
        pick.insert({{machine.freeSpinAsk().member, "0"}, {"select_card_idx", "1"}, {"select_idx", "0"}});
        pick["is_select_mode"] = "1";
        // Noted before the pick, to show that a refused pick is not counted as a paid spin.
        const auto spinsBefore = server.player().state<server::Seat>(kind).paidSpins;
        EXPECT_TRUE(refuses("game", pick)) << name;
        EXPECT_EQ(server.player().state<server::Seat>(kind).paidSpins, spinsBefore) << name;
        // Only this flag changes before the request is sent again, so its success shows that the
        // refusal was due to the pick.
        pick["is_select_mode"] = "0";
        EXPECT_FALSE(refuses("game", pick)) << name << ": the bet is one that a paid spin takes";
    }
}

/// Tells at the entry how many paid spins it has played, and the kind of round that it holds.
class TellingMachine : public server::Machine {
public:
    using Machine::Machine;

    void addEntryKeys(const server::MachineState& state, Json& gameInfo) const override {
        // Both values are written as numbers, and the client gets them as strings, like the rest
        // of the answer.
        gameInfo["spins_here"] = state.paidSpins;
        gameInfo["is_bonus_mode"] = 2;
    }
};

TEST_F(Spins, AMachineTellsItsOwnKeysAtTheEntryBesideTheRunsOrInPlaceOfThem) {
    const TellingMachine machine(rules::kClassic, {.loss = 1}, {.loss = 1});
    const server::MachineStandIn standIn(SlotKind::Classic, machine);
    ask("game", spinOf(kBet));
    // Two paid spins, for the "2" that the entry must tell. The machine's own "is_bonus_mode"
    // takes the place of the run's "0", while "left_bonus_spin" and "total_bet" still come
    // through.
    ask("game", spinOf(kBet));
    const Json entry = enter();
    EXPECT_EQ(entry.at("spins_here"), "2");
    EXPECT_EQ(entry.at("is_bonus_mode"), "2");
    EXPECT_EQ(entry.at("left_bonus_spin"), "0");
    EXPECT_EQ(numberOf(entry.at("total_bet")), kBet);
}

class EveryMachine : public testing::TestWithParam<SlotKind> {};

/// A short run, for the sanitizers' sake. VORPA_SPINS sets another length, and prints the figures for tuning.
TEST_P(EveryMachine, ReturnsMostOfTheBetsAndBringsItsFeature) {
    const server::Machine& machine = *server::findMachine(GetParam());
    const char* length = std::getenv("VORPA_SPINS");
    const server::Returns returns = server::measureReturns(machine, length ? std::atoll(length) : 20'000);
    if (length) std::printf("%sreturn %.2f%%\n", returns.breakdown().c_str(), 100 * returns.rate());

    // Passes from 0.85 to 0.99. A change to a machine's strips, pays or outcome weights can push
    // it out of this band, and the breakdown printed on failure shows where the return comes from.
    EXPECT_THAT(returns.rate(), testing::DoubleNear(0.92, 0.07)) << returns.breakdown();
    // The class that stands for the machine's reach has to come at least once in 150 paid spins on
    // average.
    EXPECT_LE(returns.paidSpinsPer(server::classOfReach(machine.reach())), 150);
    if (machine.hasFreeSpins()) {
        EXPECT_LE(returns.paidSpinsPer(OutcomeClass::FreeSpins), 150);
    }
    // A machine with a feature of its own besides its free spins brings it as often.
    if (const double feature = returns.paidSpinsPer(OutcomeClass::Feature); std::isfinite(feature)) {
        EXPECT_LE(feature, 150);
    }
    // The lines that the measurement played must agree with the catalogue's entry for the machine.
    EXPECT_EQ(returns.lines, rules::machineEntry(GetParam()).betLines);
}

TEST_P(EveryMachine, ShowsANewcomerABigWinAndItsFeatureEarly) {
    const server::Machine& machine = *server::findMachine(GetParam());
    const auto hasCome = [](const server::MachineState& state, OutcomeClass outcomeClass) {
        return state.hasCome[static_cast<int>(outcomeClass)];
    };
    // Fixed seeds make a failure repeatable, and the seed is printed with it.
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        server::Random random(seed);
        server::MachineState state;
        server::Returns::Tally rounds;
        while (state.paidSpins < 50 + 3) {  // after fifty, one of each kind that is still missing
            // Free spins and respins that are owed are played as such. The loop ends by the count
            // of paid spins, so a long run does not use up the newcomer's 53.
            machine.play(state, state.freeSpins > 0, state.isRespinOwed, random);
            // Settles any round that the spin left owing, such as a pick, before the next spin.
            server::playOwedRound(machine, state, random, rounds);
        }
        // The big win of a card table is a hand, which takes five deals.
        const bool waitsForAHand = machine.reach() == server::Reach::Deal;
        EXPECT_TRUE(waitsForAHand || hasCome(state, OutcomeClass::BigWin)) << seed;
        EXPECT_TRUE(hasCome(state, server::classOfReach(machine.reach()))) << seed;
    }
}

/// The machines that read their lines with none of the rules' own ways of reading: they take the quicker path.
std::vector<SlotKind> machinesReadingLinesPlainly() {
    std::vector<SlotKind> kinds;
    for (const SlotKind kind : server::builtMachines()) {
        if (server::findMachine(kind)->rules().readsLinesPlainly()) kinds.push_back(kind);
    }
    return kinds;
}

class EveryPlainMachine : public testing::TestWithParam<SlotKind> {};

/// Lines read plainly are read without calling through the rules' own ways of reading, which must come to the same.
TEST_P(EveryPlainMachine, ReadsItsLinesAsItsOwnWaysOfReadingWould) {
    rules::MachineRules plain = server::findMachine(GetParam())->rules();
    rules::MachineRules called = plain;
    // Compares symbols just as plain reading does, but its being set is enough to turn the quicker
    // path off. The assertion below makes sure of that, as otherwise one path would be compared
    // with itself.
    called.isSame = [](rules::Symbol one, rules::Symbol other) { return one == other; };
    ASSERT_FALSE(called.readsLinesPlainly());
    // A single symbol that pays, which no machine has, must not be passed over.
    rules::MachineRules single = plain;
    // Gives the last symbol's pays at least two entries, so that index 1, a run of one symbol,
    // exists and can be set to pay 1.
    single.pays.at(plain.pays.size() - 1).resize(std::max<std::size_t>(plain.pays.back().size(), 2));
    single.pays.back().at(1) = 1;
    rules::MachineRules singleCalled = single;
    singleCalled.isSame = called.isSame;

    const auto expectAlike = [](const rules::Evaluation& one, const rules::Evaluation& other, int window) {
        EXPECT_EQ(one.total, other.total) << window;
        EXPECT_EQ(one.fiveOfAKind, other.fiveOfAKind) << window;
        // Leaves the comparison when the counts differ, since the loop below would read past the
        // end of the shorter list.
        ASSERT_EQ(one.wins.size(), other.wins.size()) << window;
        for (std::size_t win = 0; win < one.wins.size(); ++win) {
            EXPECT_EQ(one.wins[win].line, other.wins[win].line) << window;
            EXPECT_EQ(one.wins[win].run, other.wins[win].run) << window;
            EXPECT_EQ(one.wins[win].filledWith, other.wins[win].filledWith) << window;
        }
    };
    server::Random random(3);
    for (const rules::StripSet& strips : plain.strips) {
        // A set with another number of strips than the machine has columns cannot fill its window,
        // so it is passed over.
        if (std::ssize(strips) != plain.columns()) continue;
        for (int window = 0; window < 3'000; ++window) {
            rules::Stops stops;
            // Both ends of the range can be drawn, hence the - 1: the highest stop is the strip's
            // last symbol.
            for (const rules::Strip& strip : strips)
                stops.push_back(random.between(0, static_cast<int>(strip.size()) - 1));
            const rules::Window shown(strips, stops, plain.rows);
            const int multiplier = random.between(1, 5);
            expectAlike(rules::evaluate(plain, shown, multiplier), rules::evaluate(called, shown, multiplier), window);
            expectAlike(rules::evaluate(single, shown, multiplier), rules::evaluate(singleCalled, shown, multiplier),
                        window);
        }
    }
}

TEST(DrawnMembers, ComeInTheirRangeInTheSpinsThatHaveThem) {
    struct Case {
        SlotKind kind;
        std::string member;
        int lowest;
        int highest;
        bool isInPaidSpins;
    };
    const Case cases[]{
        {SlotKind::Ridide, "multiply", 1, 4, true},     {SlotKind::VevaZadada, "multiply", 2, 4, true},
        {SlotKind::DazariZuru, "multiply", 2, 4, true}, {SlotKind::VeridaDerOdaver, "pot", 0, 3, false},
        {SlotKind::ZezadivEze, "comet", 0, 19, false},  {SlotKind::VevidoDezuzar, "comet", 0, 19, false},
        {SlotKind::VadozOrave, "multiply", 2, 6, true}, {SlotKind::VadozOrave2, "multiply", 2, 6, true},
    };
    server::Random random(1);
    for (const auto& [kind, member, lowest, highest, isInPaidSpins] : cases) {
        const server::Machine& machine = *server::findMachine(kind);
        for (const bool isFree : {false, true}) {
            // The number of different values, the lowest and the highest together prove the range:
            // for "comet", 20 different values from 0 to 19 means that each one came and none fell
            // outside.
            std::set<int> drawn;
            for (int spin = 0; spin < 200; ++spin) {
                // Each spin starts from a fresh state, with five free spins in hand when a free
                // one is to be played, so no spin depends on the one before.
                server::MachineState state{.freeSpins = isFree ? 5 : 0};
                const server::Outcome outcome = machine.play(state, isFree, false, random);
                if (outcome.members.contains(member)) drawn.insert(outcome.members.at(member));
            }
            // A member that belongs to free spins alone must not turn up in a paid spin, so there
            // the set has to stay empty.
            const bool isDrawn = isFree || isInPaidSpins;
            EXPECT_EQ(drawn.size(), isDrawn ? highest - lowest + 1 : 0) << member << " of " << toInt(kind);
            if (isDrawn) {
                EXPECT_EQ(*drawn.begin(), lowest);
                EXPECT_EQ(*drawn.rbegin(), highest);
            }
        }
    }
}

// Names each case after its machine's class, so that a failure tells which machine it was.
// GoogleTest needs these names to be unique and made of letters, digits and underscores.
const auto kMachineName = [](const auto& test) { return std::string(rules::machineEntry(test.param).className); };
INSTANTIATE_TEST_SUITE_P(, EveryMachine, testing::ValuesIn(server::builtMachines()), kMachineName);
INSTANTIATE_TEST_SUITE_P(, EveryPlainMachine, testing::ValuesIn(machinesReadingLinesPlainly()), kMachineName);

}  // namespace
}  // namespace vorpa
