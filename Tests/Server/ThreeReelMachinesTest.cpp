#include "Rules/Machines/VevurAzedo.h"
#include "Server/Machines/Machine.h"
#include "Server/Machines/MachineRegistry.h"
#include "Tests/Support/ServerTest.h"

namespace vorpa {
namespace server {
const Machine& vevurAzedoMachine();
}  // namespace server

namespace {

using server::ForcedSpin;
using server::OutcomeClass;

constexpr Chips kLineBet = 1'000;

class ThreeReels : public ServerTest {
protected:
    explicit ThreeReels(SlotKind kind, const server::Machine& machine) : kind(kind), standIn(kind, machine) {
        server.setBalance(100'000'000);
    }

    Json spin(Chips bet, ForcedSpin forced = {}, bool isFree = false) {
        server.script(std::move(forced));
        return ask("game", spinOf(kind, bet, isFree));
    }

    Json enter() {
        return ask("enter_game", {{"slot_kind", std::to_string(toInt(kind))}, {"tier", "0"}}).at("game_info");
    }

    const SlotKind kind;
    const server::MachineStandIn standIn;
};

class VevurAzedoSpins : public ThreeReels {
protected:
    VevurAzedoSpins() : ThreeReels(SlotKind::VevurAzedo, server::vevurAzedoMachine()) {}

    static Chips betOf(int factor) { return 25 * kLineBet * factor; }
};

TEST_F(VevurAzedoSpins, TheMiddleRowShowsTheCellAfterEachStopAndPaysInTotalBetsOfAnyFactor) {
    for (const Chips offMenu : {betOf(4), 25 * Chips{999}, 40 * kLineBet}) {
        EXPECT_TRUE(refuses("game", spinOf(kind, offMenu))) << offMenu;
    }
    // The cells 17, 18 and 19 of the strips are three of the sevens that pay 333 total bets.
    for (const int factor : {1, 2, 3}) {
        const Json won = spin(betOf(factor), {.stops = {16, 17, 18}});
        EXPECT_EQ(numberOf(won.at("win_money")), 333 * betOf(factor)) << factor;
        EXPECT_EQ(won.at("enter_bonus"), "0");
    }
    // Drawn spins, and once free spins come the spin that won them again, pay what the middle row shows.
    for (int count = 0; count < 100; ++count) {
        const Json response = spin(betOf(2));
        const rules::Window window(rules::kVevurAzedoStrips, stopsOf(response), 3);
        ASSERT_EQ(numberOf(response.at("win_money")), rules::evaluate(rules::kVevurAzedo, window).total * betOf(2));
        for (const int stop : stopsOf(response)) {
            ASSERT_TRUE(stop >= 0 && stop <= 24) << stop;
        }
    }
}

TEST_F(VevurAzedoSpins, ThreeMiddleScattersGiveFiveFreeSpinsAtTheBetThatWonThemAlsoAfterAVisit) {
    // The cells 19, 20 and 21 are scatters.
    const Json trigger = spin(betOf(2), {.stops = {18, 19, 20}});
    EXPECT_EQ(trigger.at("enter_bonus"), "1");
    EXPECT_EQ(trigger.at("left_bonus_spin"), "5");
    EXPECT_EQ(trigger.at("win_money"), "0");

    const Json first = spin(betOf(3), {.outcomeClass = OutcomeClass::GoodWin}, true);
    const rules::Window window(rules::kVevurAzedoFreeSpinStrips, stopsOf(first), 3);
    EXPECT_EQ(numberOf(first.at("win_money")), rules::evaluate(rules::kVevurAzedo, window).total * betOf(2));
    EXPECT_EQ(window.count({rules::kVevurAzedoScatter}), 0);

    const Json run = enter();
    EXPECT_EQ(run.at("is_bonus_mode"), "1");
    EXPECT_EQ(run.at("left_bonus_spin"), "4");
    EXPECT_EQ(numberOf(run.at("total_bet")), betOf(2));
    for (int left = 3; left >= 0; --left) {
        const Json free = spin(betOf(1), {.stops = {16, 17, 18}}, true);
        EXPECT_EQ(
            numberOf(free.at("win_money")),
            rules::evaluate(rules::kVevurAzedo, {rules::kVevurAzedoFreeSpinStrips, {16, 17, 18}, 3}).total * betOf(2));
        EXPECT_EQ(free.at("exit_bonus"), left == 0 ? "1" : "0");
    }
}

}  // namespace
}  // namespace vorpa
