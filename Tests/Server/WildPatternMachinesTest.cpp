/*
 * Checks the special spins of three slot machines by forcing outcomes on the test server and
 * working out each expected win from the rules. The server's stops are turned back into a window,
 * the feature's wilds are applied to it where there are any, and the evaluated pay is compared
 * with win_money. The tests cover wild patterns in free spins, a respin owed after three crowns,
 * and strikes that lead to fourfold wins.
 */
#include "Rules/Machines/DazariZuru.h"
#include "Rules/Machines/ZezadivEze.h"
#include "Server/Machines/Seat.h"
#include "Tests/Support/ServerTest.h"

namespace vorpa {
namespace {

using server::ForcedSpin;
using server::OutcomeClass;

constexpr Chips kLineBet = 1'000;

class FeatureSpins : public ServerTest {
protected:
    Json spin(SlotKind kind, ForcedSpin forced, bool isFree = false, bool isRespin = false) {
        server.script(std::move(forced));
        return ask("game", spinOf(kind, linesOf(kind) * kLineBet, isFree, isRespin));
    }

    Json enter(SlotKind kind) {
        return ask("enter_game", {{"slot_kind", std::to_string(toInt(kind))}, {"tier", "0"}}).at("game_info");
    }

    // DazariZuru plays 25 lines and the other kinds here 40, so a total bet is 25,000 or 40,000
    // chips.
    static int linesOf(SlotKind kind) { return kind == SlotKind::DazariZuru ? 25 : 40; }

    // The strips must be the set that the spin was drawn from, because a stop is only a position
    // on a strip.
    static rules::Window windowOf(const Json& response, const rules::StripSet& strips) {
        return {strips, stopsOf(response), 3};
    }

    // Returned by value, so it shows the state at the time of the call and has to be asked for
    // again after a spin.
    server::Seat seat(SlotKind kind) { return server.player().state<server::Seat>(kind); }
};

TEST_F(FeatureSpins, EveryFreeSpinOfTheLettersNamesAPatternThatPaysAsWild) {
    for (const SlotKind kind : {SlotKind::ZezadivEze, SlotKind::VevidoDezuzar}) {
        enter(kind);
        // The paid spin that wins the run names no pattern; the comet key comes only with the free
        // spins.
        const Json trigger = spin(kind, {.outcomeClass = OutcomeClass::FreeSpins});
        EXPECT_EQ(trigger.at("reel_index_list"), "15,15,18,4,9");
        EXPECT_FALSE(trigger.contains("comet"));
        for (int left = 4; left >= 0; --left) {
            const Json free = spin(kind, {.outcomeClass = OutcomeClass::GoodWin}, true);
            const int comet = static_cast<int>(numberOf(free.at("comet")));
            // The number must belong to a known pattern before it is applied to the window below.
            ASSERT_NE(rules::wildPattern(comet), nullptr) << comet;
            rules::Window window = windowOf(free, rules::kZezadivEzeFreeSpinStrips);
            // The pattern changes the window, so it has to be applied before the lines are
            // evaluated.
            rules::applyWildPattern(window, comet);
            EXPECT_EQ(numberOf(free.at("win_money")), rules::evaluate(rules::kZezadivEze, window).total * kLineBet);
            EXPECT_EQ(free.at("left_bonus_spin"), std::to_string(left));
        }
    }
}

TEST_F(FeatureSpins, ThreeCrownsOweOneRespinThatCostsNothingAndCountsTheMiddleReelAsSuperwild) {
    enter(SlotKind::DazariZuru);
    const Json crowns = spin(SlotKind::DazariZuru, {.stops = {0, 0, 4, 0, 0}});
    EXPECT_TRUE(seat(SlotKind::DazariZuru).isRespinOwed);
    const Chips balance = server.balance();
    // The respin is forced to the same stops as the spin before it, so it shows three crowns again
    // and proves that these do not owe another respin.
    const Json respin = spin(SlotKind::DazariZuru, {.stops = {0, 0, 4, 0, 0}}, false, true);
    rules::Window window = windowOf(respin, rules::kDazariZuruStrips);
    rules::applySuperwild(window);
    const auto multiply = static_cast<int>(numberOf(respin.at("multiply")));
    EXPECT_EQ(numberOf(respin.at("win_money")), rules::evaluate(rules::kDazariZuru, window, multiply).total * kLineBet);
    // The balance rises by the full win, which shows that no bet was taken.
    EXPECT_EQ(server.balance(), balance + numberOf(respin.at("win_money")));
    EXPECT_FALSE(seat(SlotKind::DazariZuru).isRespinOwed) << "a respin never chains";
    for (const Json& answer : {crowns, respin}) {
        EXPECT_THAT(numberOf(answer.at("multiply")), testing::AllOf(testing::Ge(2), testing::Le(4)));
    }
}

TEST_F(FeatureSpins, TheThirdStrikeKillsTheDragonForTwoSpinsOfFourfoldWinsUntilThePlayerLeaves) {
    // Builds a condition instead of fixed stops: any outcome in which kGram wins will do.
    const auto gramWin = [] {
        return ForcedSpin{.where = [](const server::Outcome& outcome) {
            return rules::winsWith(rules::kDazariZuru, outcome.window, outcome.lines, rules::kGram);
        }};
    };
    // The win without the fourfold factor, so that callers can tell plain spins from fourfold
    // ones.
    const auto paid = [](const Json& answer) {
        rules::Window window = windowOf(answer, rules::kDazariZuruFreeSpinStrips);
        const auto multiply = static_cast<int>(numberOf(answer.at("multiply")));
        return rules::evaluate(rules::kDazariZuru, window, multiply).total * kLineBet;
    };
    enter(SlotKind::DazariZuru);
    spin(SlotKind::DazariZuru, {.outcomeClass = OutcomeClass::FreeSpins});
    for (int strike = 1; strike <= 3; ++strike) {
        const Json struck = spin(SlotKind::DazariZuru, gramWin(), true);
        EXPECT_EQ(numberOf(struck.at("win_money")), paid(struck));
        // The first two strikes leave 4 and 3 spins. The third would leave 2 and adds 2 more,
        // which makes 4.
        EXPECT_EQ(struck.at("left_bonus_spin"), std::to_string(strike < 3 ? 5 - strike : 2 + 2));
    }
    const Json fourfold = spin(SlotKind::DazariZuru, gramWin(), true);
    EXPECT_EQ(numberOf(fourfold.at("win_money")), 4 * paid(fourfold));
    EXPECT_EQ(fourfold.at("left_bonus_spin"), "3");

    // Entering the game again drops the fourfold factor while the free spins go on, so the same
    // kind of win pays once.
    enter(SlotKind::DazariZuru);
    const Json forgotten = spin(SlotKind::DazariZuru, gramWin(), true);
    EXPECT_EQ(numberOf(forgotten.at("win_money")), paid(forgotten));
}

}  // namespace
}  // namespace vorpa
