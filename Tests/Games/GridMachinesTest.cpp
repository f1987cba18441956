#include <algorithm>

#include "Classes/Games/VezavizorOzozovev/VezavizorOzozovev.h"
#include "Classes/Games/Wins/BigWin.h"
#include "Rules/Machines/VezavizorOzozovev.h"
#include "Tests/Support/MachineTest.h"
#include "Tools/Pilot/Screen.h"

namespace vorpa {
namespace {

using server::ForcedSpin;

constexpr SlotKind kCove = SlotKind::VezavizorOzozovev;
/// The pot is kept in thousandths of a line bet, and each paid spin adds 20 of them a line.
constexpr rules::Pay kPotPerTotalBet = 40'000;
constexpr rules::Pay kPotFeed = 800;

ForcedSpin doubloons(int count, int potState = 0) {
    return {.where =
                [count](const server::Outcome& outcome) {
                    return std::ranges::count(outcome.window.symbols(), rules::kVezavizorOzozovevJackpot) == count;
                },
            .members = {{"pot_state", potState}}};
}

ForcedSpin pot(int potState) {
    return {.outcomeClass = server::OutcomeClass::Loss, .members = {{"pot_state", potState}}};
}

class DoubloonCove : public MachineTest {
protected:
    VezavizorOzozovev& cove() { return dynamic_cast<VezavizorOzozovev&>(machine.slot()); }

    /// Enters, and the server's pot holds `thousandths` of a line bet from the next spin on.
    void enterWithPot(rules::Pay thousandths) {
        machine.enter(kCove);
        server.edit([=](server::Player& player) { player.state<server::Seat>(kCove).kept["pot"] = thousandths; });
    }

    void rewriteNextSpin(const std::function<void(Json&)>& change) {
        server.rewriteAnswers([=](Json& answer) { change(answer["response"]); }, {.action = "game"});
    }

    const Node* light(const std::string& name) { return machine.slot().findChild(name); }

    bool anyCellLit() {
        for (int index = 0; index < 9; ++index) {
            if (cove().isCellLit({index / 3, index % 3})) return true;
        }
        return false;
    }
};

TEST_F(DoubloonCove, FiveDoubloonsLightTheirLabelPlayTheCounterAndPayItsAmount) {
    machine.enter(kCove);
    const Chips totalBet = machine.slot().totalBet();
    const Chips poolBefore = cove().pool();
    machine.spin(doubloons(5));
    machine.waitForReels();
    bool wasCounted = false;
    machine.playUntil([&] {
        wasCounted = wasCounted || cove().isCounterShown();
        return wasCounted && !cove().isCounterShown() && anyCellLit();
    });
    ASSERT_EQ(cove().jackpotCount(), 5);
    shot("cove-jackpot");
    EXPECT_TRUE(light("_jackpotLight5")->isVisible());
    EXPECT_FALSE(light("_jackpotLight4")->isVisible());

    // Each doubloon's cell is lit by the light over it.
    const rules::Window shown = machine.shownSymbols();
    int lit = 0;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const rules::Cell cell{row, column};
            if (shown[cell] != rules::kVezavizorOzozovevJackpot) continue;
            ++lit;
            EXPECT_TRUE(cove().isCellLit(cell)) << row << "," << column;
            const Node* cellLight = light(fmt::format("_reelLight{}", 3 * row + column + 1));
            const BaseIcon& icon = machine.slot().reels().at(cell);
            const Vec2 lightCentre = screen::centerOf(*cellLight);
            const Vec2 iconCentre = screen::centerOf(icon);
            EXPECT_NEAR(lightCentre.x, iconCentre.x, 1) << row << "," << column;
            EXPECT_NEAR(lightCentre.y, iconCentre.y, 1) << row << "," << column;
        }
    }
    EXPECT_EQ(lit, 5);

    // What the label promised, with the pool that the spin's own bet has fed.
    const server::ToldSpin& told = seat().lastSpin;
    EXPECT_EQ(told.members.at("bonus_money") + told.members.at("jackpot_money"),
              rules::kVezavizorOzozovevJackpots.label(5, totalBet, poolBefore + totalBet / 100));
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(DoubloonCove, ThreeDoubloonsShowNoCounterAndAWinDrawsNoLine) {
    machine.enter(kCove);
    machine.spin(doubloons(3));
    machine.waitForResult();
    EXPECT_FALSE(cove().isCounterShown());
    EXPECT_FALSE(light("_jackpotLight4")->isVisible());

    machine.spin(spins::win(2));
    machine.waitForResult();
    EXPECT_FALSE(machine.litCells().empty());
    EXPECT_TRUE(machine.shownLines().empty());
    for (const rules::Cell cell : machine.litCells()) {
        EXPECT_TRUE(cove().isCellLit(cell));
    }
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(DoubloonCove, ThePotRisesAStageAsItFills) {
    enterWithPot(6 * kPotPerTotalBet - 2 * kPotFeed);
    machine.spin(pot(0));
    machine.waitForResult();
    EXPECT_EQ(cove().potStage(), 1);
    machine.spin(pot(0));
    machine.waitForResult();
    EXPECT_EQ(cove().potStage(), 2);
    EXPECT_EQ(cove().potMoney(), 6 * machine.slot().totalBet());
    shot("cove-pot-stage");
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(DoubloonCove, ALostPotStaysAndAWonOneIsPaidWholeAndStartsAfresh) {
    // Three total bets are 120 line bets; each paid spin adds 0.8 of one, and the pot is told in whole line bets.
    enterWithPot(3 * kPotPerTotalBet);
    const Chips lineBet = machine.slot().lineBet();
    machine.spin(pot(1));
    machine.playUntil([&] { return cove().isPotShowing(); });
    machine.playUntil([&] { return !cove().isPotShowing(); }, "the pot's show");
    EXPECT_EQ(cove().potMoney(), 120 * lineBet);
    EXPECT_TRUE(restsOnTheServersBalance());

    const Chips balance = server.balance();
    machine.spin(pot(2));
    machine.playUntil([&] { return !cove().isPotShowing(); }, "the pot's show");
    EXPECT_EQ(seat().lastSpin.members.at("get_pot_money"), 121 * lineBet);
    EXPECT_EQ(server.balance(), balance - machine.slot().totalBet() + seat().lastSpin.win + 121 * lineBet);
    EXPECT_EQ(cove().potMoney(), 0);
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(DoubloonCove, ALargeWonPotIsPaidAfterItsBigWin) {
    enterWithPot(12 * kPotPerTotalBet);
    machine.spin(pot(2));
    bool sawBigWin = false;
    machine.playUntil([&] {
        if (pilot.find<BigWin>() && !sawBigWin) {
            sawBigWin = true;
            shot("cove-pot-big-win");
            // The pot is paid once the popup has been seen.
            EXPECT_GT(cove().potMoney(), 0);
        }
        return sawBigWin && !cove().isPotShowing();
    });
    EXPECT_EQ(cove().potMoney(), 0);
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(DoubloonCove, AnswersThatTheServerNeverSendsEndAtRest) {
    machine.enter(kCove);
    // A count, a pot and its amounts that an answer leaves out are none, not the last spin's.
    machine.spin(doubloons(4, 1));
    machine.waitUntilIdle();
    rewriteNextSpin([](Json& response) {
        for (const char* key : {"bonus_count", "bonus_money", "jackpot_money", "get_pot_money", "pot_state"}) {
            response.erase(key);
        }
    });
    machine.spin(spins::loss());
    machine.waitForResult();
    EXPECT_EQ(cove().jackpotCount(), 0);
    EXPECT_FALSE(cove().isCounterShown());
    EXPECT_EQ(cove().potState(), PotState::None);
    EXPECT_TRUE(restsOnTheServersBalance());

    // A pot state past those known is no pot, and a count past the grid's cells shows no counter.
    rewriteNextSpin([](Json& response) {
        response["pot_state"] = "3";
        response["bonus_count"] = "10";
    });
    machine.spin(spins::loss());
    machine.waitForResult();
    EXPECT_EQ(cove().potState(), PotState::None);
    EXPECT_FALSE(cove().isCounterShown());
    EXPECT_TRUE(restsOnTheServersBalance());
}

}  // namespace
}  // namespace vorpa
