#include "Classes/Games/DoredeZave/DoredeZave.h"
#include "Engine/Director.h"
#include "Rules/Machines/DoredeZave.h"
#include "Tests/Support/MachineTest.h"

namespace vorpa {
namespace {

using server::ForcedSpin;
using server::OutcomeClass;

ForcedSpin event(int kind, OutcomeClass outcomeClass) {
    return {.outcomeClass = outcomeClass, .members = {{"eventkind", kind}}};
}

class ThunderThrone : public MachineTest {
protected:
    void SetUp() override {
        MachineTest::SetUp();
        machine.enter(SlotKind::DoredeZave);
    }

    /// Seconds from the tap on spin until the reels stand.
    Seconds timeToStop() {
        const auto started = director().stepCount();
        machine.waitForReels();
        return static_cast<Seconds>(director().stepCount() - started) * kStep;
    }

    Chips lineBet() { return machine.slot().lineBet(); }
};

TEST_F(ThunderThrone, MidasHoldsTheReelsAndTurnsTheWindowToOneTreasureThatPaysEveryLine) {
    machine.spin(event(6, OutcomeClass::Feature));
    EXPECT_GE(timeToStop(), 12);
    machine.waitForResultOfStoppedReels();
    shot("DoredeZave-midas");
    EXPECT_THAT(machine.shownSymbols().symbols(), testing::Each(2));
    EXPECT_EQ(seat().lastSpin.win, 40 * rules::kDoredeZave.pays[2][5] * lineBet());
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(ThunderThrone, DionysusMultipliesTheWinOfTheLinesThatTheReelsShow) {
    machine.spin(event(10, OutcomeClass::Feature));
    EXPECT_GE(timeToStop(), 5);
    shot("DoredeZave-dionysus");
    machine.waitForResultOfStoppedReels();
    const rules::Evaluation lines = rules::evaluate(rules::kDoredeZave, machine.shownSymbols());
    EXPECT_GT(lines.total, 0);
    EXPECT_EQ(seat().lastSpin.win, 3 * lines.total * lineBet());
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(ThunderThrone, AStormStrikesCloudsIntoTheMiddleRowAndOpensItsFreeSpins) {
    machine.spin(event(2, OutcomeClass::FreeSpins));
    pilot.wait(6);
    shot("DoredeZave-storm-title");
    EXPECT_GE(timeToStop() + 6, 15);
    pilot.wait(2.5);
    shot("DoredeZave-storm-clouds");
    machine.playUntil([&] { return machine.slot().freeSpins().isBonusMode(); }, "the free spins");
    EXPECT_EQ(machine.slot().freeSpins().spinsLeft(), 20);
    EXPECT_EQ(seat().freeSpins, 20);
    machine.waitUntilIdle();
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(ThunderThrone, AKindThatIsUnknownOrMissingStagesNothing) {
    for (const std::optional<std::string>& kind : {std::optional<std::string>{"99"}, std::optional<std::string>{}}) {
        server.rewriteAnswers(
            [kind](Json& answer) {
                if (kind) {
                    answer["response"]["eventkind"] = *kind;
                } else {
                    answer["response"].erase("eventkind");
                }
            },
            {.action = "game"});
        machine.spin(spins::loss());
        EXPECT_LT(timeToStop(), 6);
        machine.waitUntilIdle();
        EXPECT_EQ(dynamic_cast<DoredeZave&>(machine.slot()).event(), rules::ZeusEvent::None);
        EXPECT_TRUE(restsOnTheServersBalance());
    }
}

}  // namespace
}  // namespace vorpa
