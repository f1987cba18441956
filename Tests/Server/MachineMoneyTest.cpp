#include "Rules/MachineCatalogue.h"
#include "Rules/Machines/VevurAzedo.h"
#include "Server/Machines/Machine.h"
#include "Server/Machines/MachineRegistry.h"
#include "Tests/Support/ServerTest.h"

namespace vorpa {
namespace {

using server::ForcedSpin;
using server::OutcomeClass;

constexpr SlotKind kKind = SlotKind::DovedUrudOdoda;
constexpr Chips kSeed = 5'000'000;

/// Pays its middle row in total bets with a line menu, credits two total bets of "bonus_money" beside each win of
/// its lines, and keeps a shared pool: money of every kind that a machine's answer can carry.
class MoneyMachine : public server::Machine {
public:
    MoneyMachine()
        : Machine(rules::kVevurAzedo, {.loss = 5, .goodWin = 4, .bigWin = 1, .freeSpins = 1},
                  {.loss = 1, .goodWin = 1}) {}

    std::optional<server::SharedPool> sharedPool() const override {
        return server::SharedPool{.seed = kSeed, .feedPerMille = 10};
    }

protected:
    void judge(const server::Spin& spin, server::Outcome& outcome) const override {
        Machine::judge(spin, outcome);
        if (outcome.pay > 0) outcome.extraPays["bonus_money"] = 2;
    }
};

class MachineMoney : public ServerTest {
protected:
    Json spin(Chips bet, ForcedSpin forced, bool isFree = false) {
        server.script(std::move(forced));
        return ask("game", spinOf(kKind, bet, isFree));
    }

    Json enter() { return ask("enter_game", {{"slot_kind", std::to_string(toInt(kKind))}, {"tier", "0"}}); }

    static Chips poolIn(const Json& object) { return numberOf(object.at("jackpot_prize_pool")); }

    const MoneyMachine machine;
    const server::MachineStandIn standIn{kKind, machine};
};

// The middle row of cherries pays five total bets.
constexpr std::initializer_list<int> kCherries{0, 0, 0};

TEST_F(MachineMoney, PaysInTotalBetsOfTheMenusFactorsAndCreditsWhatItPaysBesidesTheLines) {
    EXPECT_EQ(poolIn(enter().at("game_info")), kSeed);
    server.setBalance(1'000'000);
    const Chips bet = 25 * Chips{1'000} * 3;
    const Json won = spin(bet, {.stops = kCherries});
    EXPECT_EQ(numberOf(won.at("win_money")), 5 * bet);
    EXPECT_EQ(numberOf(won.at("bonus_money")), 2 * bet);
    EXPECT_EQ(numberOf(won.at("user_info").at("balance")), 1'000'000 - bet + 7 * bet);
    // Its tier is that of the line bet of 1,000, not of the 3,000 that a bet of all lines would have.
    EXPECT_EQ(server.player().ticketPoints[0], bet * rules::kTicketPointsPerChip);
    EXPECT_EQ(server.player().ticketPoints[1], 0);

    const Json lost = spin(bet, {.outcomeClass = OutcomeClass::Loss});
    EXPECT_EQ(lost.at("win_money"), "0");
    EXPECT_FALSE(lost.contains("bonus_money"));
    for (const Chips offMenu : {25 * Chips{1'000} * 4, 25 * Chips{1'000} + 1, 26 * Chips{1'000}}) {
        EXPECT_TRUE(refuses("game", spinOf(kKind, offMenu))) << offMenu;
    }
}

TEST_F(MachineMoney, EveryPaidSpinFeedsThePoolThatEveryAnswerAndTheLobbyTell) {
    const Chips bet = 25 * Chips{1'000};
    server.setBalance(0);
    EXPECT_TRUE(refuses("game", spinOf(kKind, bet)));
    server.setBalance(1'000'000);
    EXPECT_EQ(poolIn(spin(bet, {.outcomeClass = OutcomeClass::Loss})), kSeed + bet / 100);
    const Json trigger = spin(bet, {.outcomeClass = OutcomeClass::FreeSpins});
    EXPECT_EQ(poolIn(trigger), kSeed + 2 * bet / 100);
    EXPECT_EQ(trigger.at("enter_bonus"), "1");

    // A free spin pays at the bet of its run and feeds nothing, nor did the refused spin.
    const Json free = spin(25 * Chips{5'000}, {.stops = kCherries}, true);
    const rules::Window window(rules::kVevurAzedoFreeSpinStrips, kCherries, 3);
    EXPECT_EQ(numberOf(free.at("win_money")), rules::evaluate(rules::kVevurAzedo, window).total * bet);
    EXPECT_EQ(poolIn(free), kSeed + 2 * bet / 100);

    EXPECT_EQ(poolIn(enter().at("game_info")), kSeed + 2 * bet / 100);
    EXPECT_EQ(numberOf(visitLobby().at(std::string(rules::machineEntry(kKind).jackpotPoolKey))), kSeed + 2 * bet / 100);
    EXPECT_FALSE(ask("game", spinOf(SlotKind::Classic, bet)).contains("jackpot_prize_pool"));
}

}  // namespace
}  // namespace vorpa
