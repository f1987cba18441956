/*
 * Checks on the server a machine whose wins cascade: the pay of a whole chain, the lack of free
 * spins and the one-time share offer after a long chain. Wins are compared with rules::cascade run
 * on the stops that the answer tells.
 */
#include "Rules/Machines/DuduDodaVavo.h"
#include "Server/Machines/Machine.h"
#include "Server/Machines/MachineRegistry.h"
#include "Tests/Support/ServerTest.h"

namespace vorpa {
namespace {

using server::ForcedSpin;

constexpr SlotKind kGems = SlotKind::DuduDodaVavo;
constexpr Chips kLineBet = 1'000;
constexpr Chips kBet = 25 * kLineBet;

class CascadeSpins : public ServerTest {
protected:
    CascadeSpins() { ask("enter_game", {{"slot_kind", std::to_string(toInt(kGems))}, {"tier", "0"}}); }

    Json spin(ForcedSpin forced = {}) {
        server.script(std::move(forced));
        return ask("game", spinOf(kGems, kBet));
    }
};

TEST_F(CascadeSpins, PaysTheWholeChainOfItsStopsTimesTheLineBet) {
    struct Case {
        rules::Stops stops;
        rules::Pay total;
    };
    // A total of 66 pays 66'000 on a bet of 25'000, so the balance rises by 41'000. The last stops
    // win nothing and cost the whole bet.
    for (const auto& [stops, total] :
         {Case{{0, 12, 13, 19, 24}, 66}, Case{{10, 14, 12, 10, 12}, 40}, Case{{4, 18, 24, 2, 8}, 0}}) {
        const Chips before = server.balance();
        const Json response = spin({.stops = stops});
        EXPECT_EQ(stopsOf(response), stops);
        EXPECT_EQ(numberOf(response.at("win_money")), total * kLineBet);
        EXPECT_EQ(server.balance(), before - kBet + total * kLineBet);
    }
    // Unforced spins check the same rule on stops that nobody chose.
    for (int count = 0; count < 100; ++count) {
        const Json response = spin();
        ASSERT_EQ(numberOf(response.at("win_money")),
                  rules::cascade(rules::kDuduDodaVavo, stopsOf(response)).total * kLineBet);
        ASSERT_EQ(response.at("enter_bonus"), "0");
        ASSERT_EQ(response.at("left_bonus_spin"), "0");
    }
}

TEST_F(CascadeSpins, HasNoFreeSpinsAndOffersALongChainToShare) {
    const server::Machine& machine = *server::findMachine(kGems);
    EXPECT_FALSE(machine.hasFreeSpins());
    EXPECT_EQ(machine.reach(), server::Reach::Chain);
    EXPECT_TRUE(refuses("game", spinOf(kGems, kBet, true)));

    const RequestParameters share{{"kind", "bonus_chip"}};
    spin({.stops = {0, 12, 13, 19, 24}});
    EXPECT_TRUE(refuses("receive", share)) << "two steps are no feature";
    // This chain pays 40, less than the 66 before it, yet it can be shared: the offer depends on
    // the chain's length, not its pay.
    spin({.stops = {10, 14, 12, 10, 12}});
    EXPECT_FALSE(refuses("receive", share));
    // The offer is used up by the first claim.
    EXPECT_TRUE(refuses("receive", share));
}

}  // namespace
}  // namespace vorpa
