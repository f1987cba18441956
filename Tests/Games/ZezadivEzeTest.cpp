/*
 * Plays two slot machines through the pilot against a scripted server and compares what the screen
 * shows with what that server recorded. A test scripts the coming spins, or edits an answer on its
 * way to the game; once free spins are won they run without a tap, so the tests wait for reels,
 * sounds and named nodes. The fixture lays the wild pattern over the server's window before it is
 * compared, as the reels themselves stop without it. The waits are game seconds that add up, so a
 * changed animation length shifts the checks that follow it in the same test.
 */
#include <algorithm>

#include "Engine/Nodes/Label.h"
#include "Host/Screen.h"
#include "Rules/MachineCatalogue.h"
#include "Rules/Machines/ZezadivEze.h"
#include "Tests/Support/MachineTest.h"
#include "Tests/Support/SoundTest.h"

namespace vorpa {
namespace {

using rules::Cell;
using server::ForcedSpin;
using testing::Contains;
using testing::EndsWith;
using testing::Not;

constexpr Vec2 kMachineHome{568, 320};
/// Cells (0, 0), (0, 2) and (2, 3).
constexpr int kPattern = 17;

/// A free spin that turns the pattern wild and pays, or a loss.
ForcedSpin freeSpin(ForcedSpin spin, int comet = kPattern) {
    // Replaces the whole member map, so anything that the forced spin already carried there is
    // dropped.
    spin.members = {{"comet", comet}};
    return spin;
}

/// Both machines of the letters and the wild patterns.
class WildPatterns : public MachineTest {
protected:
    void enter(SlotKind kind) {
        machine.enter(kind);
        _kind = kind;
    }

    /// What the server's last spin shows once its pattern is wild.
    rules::Window serversWindow() {
        // The base class gives the window as the reels stopped. Only a free spin has a pattern to
        // add, and at() throws when its comet is absent, which fails the test instead of comparing
        // a window without wilds.
        rules::Window window = MachineTest::serversWindow();
        const server::ToldSpin& spin = seat().lastSpin;
        if (spin.wasFree) rules::applyWildPattern(window, spin.members.at("comet"));
        return window;
    }

    // Evaluates by the rules of kZezadivEze whichever machine was entered, so use it only where
    // those lines apply.
    std::vector<int> serversLines() { return linesOf(rules::evaluate(rules::kZezadivEze, serversWindow())); }

    // Any offset counts as shaking, so a machine at rest must stand at kMachineHome exactly.
    bool isShaking() const { return machine.slot().cabinet().gameBasePositionNode->position() != kMachineHome; }

    void rewriteNextSpin(const std::function<void(Json&)>& change) {
        // The lambda holds its own copy of `change`, because it runs when a "game" answer arrives,
        // after this call has returned.
        server.rewriteAnswers([=](Json& answer) { change(answer["response"]); }, {.action = "game"});
    }

    /// Seconds from the reels' stop to the result.
    Seconds timeToResult() {
        machine.waitForReels();
        // Counts director steps and not clock time, so a slow computer measures the same: 354
        // steps of a sixtieth make 5.9 seconds.
        const auto stopped = director().stepCount();
        machine.waitForResultOfStoppedReels();
        return (director().stepCount() - stopped) * kStep;
    }

    std::vector<Vec2> cometPlaces(std::string_view name) const {
        std::vector<Vec2> places;
        for (const Node* comet : pilot.findAll(name)) {
            places.push_back(comet->position());
        }
        return places;
    }

    SlotKind _kind = SlotKind::ZezadivEze;
};

// Follows one round from the win of the free spins to its end, with a restart in the middle. The
// first free spin checks the picture at chosen moments, the second checks the total time after the
// restart.
TEST_F(WildPatterns, FullLettersShakeTheMachineAndCometsFreezeTheServersPatternIntoWilds) {
    enter(SlotKind::ZezadivEze);
    shot("zezadiveze-rest");
    // Set before the spin so that the restart below has a bet to bring back; nothing sets it again
    // after that.
    machine.slot().cabinet().gameUI->setTotalBet(40 * 2'500);
    machine.spin(spins::freeSpins());
    machine.next(freeSpin(spins::win(2)));
    machine.next(freeSpin(spins::win()));
    machine.playUntil([&] { return isShaking(); }, "the quake");
    EXPECT_THAT(soundsUnderWay(), Contains(EndsWith("eff_earthquake.mp3")));
    pilot.waitFor<Node>("_bonusIn");
    pilot.wait(1.2);
    shot("zezadiveze-bonus-in");

    machine.waitForReels();
    const rules::WildPattern& pattern = *rules::wildPattern(kPattern);
    pilot.wait(1.2);
    const BaseIcon& first = machine.slot().reels().at(pattern[0]);
    // The pattern has three cells but only two comets are in the air 1.2 seconds after the stop:
    // they set off one after another. One of them is still up and to the right of the pattern's
    // first cell, 480 each way.
    EXPECT_EQ(cometPlaces("cometFall").size(), 2u);
    EXPECT_THAT(cometPlaces("cometFall"), Contains(first.position() + Vec2{480, 480}));
    pilot.wait(3);
    shot("zezadiveze-comets");
    pilot.wait(1.3);
    // By now 1.2 + 3 + 1.3 = 5.5 seconds have passed since the stop. The wilds, symbol 0, lie on
    // the pattern and the comets are gone, although the result itself is due only at 5.9.
    for (const Cell cell : pattern) {
        EXPECT_EQ(machine.shownSymbols()[cell], 0) << testing::PrintToString(cell);
    }
    EXPECT_TRUE(pilot.findAll("cometFall").empty());
    machine.waitForResultOfStoppedReels();
    EXPECT_EQ(machine.shownSymbols(), serversWindow());
    EXPECT_EQ(machine.shownLines(), serversLines());
    // A lower bound, since the wilds laid over the scripted win can complete more lines.
    EXPECT_GE(machine.shownLines().size(), 2u);
    pilot.wait(1);
    shot("zezadiveze-free-win");

    pilot.restartGame();
    enter(SlotKind::ZezadivEze);
    EXPECT_EQ(machine.slot().totalBet(), 40 * 2'500);
    machine.chooseSpeed(SpinSpeed::SuperFast);
    // The comets add 5.1 seconds to the 0.8 that SuperFast needs by itself, and the speed does not
    // shorten them. One step of tolerance covers the rounding to whole steps.
    EXPECT_NEAR(timeToResult(), 0.8 + 5.1, kStep) << "fast modes or not, the comets take their time";
    EXPECT_EQ(machine.shownSymbols(), serversWindow());
    EXPECT_TRUE(restsOnTheServersBalance());
    EXPECT_EQ(spinsPosted(), 6);
}

TEST_F(WildPatterns, ThreeFullReelsKeepTheLastTwoTurningUntilOneFails) {
    enter(SlotKind::ZezadivEze);
    // These stops fill the first three reels with their letters and leave the last two without, so
    // the fourth reel, index 3, is the one that ends the hope.
    machine.spin({.stops = {15, 15, 18, 0, 0}});
    pilot.waitFor<Node>("_scatterEffect2");
    EXPECT_TRUE(machine.slot().reels()[3].motion.isExpected);
    shot("zezadiveze-expectation");
    machine.waitForReels();
    EXPECT_FALSE(machine.slot().reels()[4].motion.isExpected) << "reel 3 came without its letter";
    EXPECT_FALSE(pilot.find("_scatterEffect1"));
    EXPECT_TRUE(restsOnTheServersBalance());

    machine.chooseSpeed(SpinSpeed::Fast);
    // The same stops as before, so the speed is the one thing that differs: Fast has no
    // expectation.
    machine.spin({.stops = {15, 15, 18, 0, 0}});
    machine.waitForReels();
    EXPECT_FALSE(machine.slot().reels()[3].motion.isExpected);
}

TEST_F(WildPatterns, ACometOutsideTheTableBringsNoneAndAWinAgainReplaysTheEntry) {
    enter(SlotKind::ZezadivEze);
    machine.chooseSpeed(SpinSpeed::SuperFast);
    machine.spin(spins::freeSpins());
    machine.next(freeSpin(spins::loss()));
    machine.next(freeSpin(spins::win()));
    pilot.waitFor<Node>("_bonusIn");
    // An index that the pattern table does not have. The result must then come in under a second,
    // where a spin with comets takes 5.9.
    rewriteNextSpin([](Json& response) { response["comet"] = "25"; });
    EXPECT_LT(timeToResult(), 1);
    EXPECT_TRUE(pilot.findAll("cometFall").empty());

    rewriteNextSpin([](Json& response) { response["enter_bonus"] = "1"; });
    timeToResult();
    const Chips total = machine.slot().freeSpins().totalWin();
    // Guards the comparison below: a total of zero would look unchanged even if the replayed entry
    // had reset it.
    EXPECT_GT(total, 0);
    machine.playUntil([&] { return isShaking(); }, "the quake again");
    pilot.waitFor<Node>("_bonusIn");
    EXPECT_EQ(machine.slot().freeSpins().totalWin(), total);
    EXPECT_TRUE(restsOnTheServersBalance());
}

// Runs the other machine through the same kind of round. Its entry must neither shake nor rumble,
// and an answer that claims the bonus again must not replay the entry.
TEST_F(WildPatterns, VevidoDezuzarsHeartsComeInSilenceAndItsFreeSpinsAreNotWonAgain) {
    enter(SlotKind::VevidoDezuzar);
    shot("vevidodezuzar-rest");
    machine.spin(spins::freeSpins());
    machine.next(freeSpin(spins::win(), 8));
    pilot.waitFor<Node>("_bonusIn");
    EXPECT_FALSE(isShaking());
    EXPECT_THAT(soundsUnderWay(), Not(Contains(EndsWith("eff_earthquake.mp3"))));

    rewriteNextSpin([](Json& response) { response["enter_bonus"] = "1"; });
    machine.waitForReels();
    pilot.wait(1.35);
    // 1.35 seconds after the stop the pop is heard, and 0.3 later all three hearts are falling at
    // once, one for each row of the second column.
    EXPECT_THAT(soundsUnderWay(), Contains(EndsWith("eff_bonus_pop1.mp3")));
    pilot.wait(0.3);
    EXPECT_EQ(pilot.findAll("heartFall").size(), 3u);
    pilot.wait(1.5);
    shot("vevidodezuzar-hearts");
    machine.waitForResultOfStoppedReels();
    EXPECT_THAT(machine.shownSymbols().column(1), testing::Each(0));

    // Registered before the wait because the next free spin starts by itself and may be answered
    // during it. Without a comet the game must use pattern 8 again.
    rewriteNextSpin([](Json& response) { response.erase("comet"); });
    pilot.wait(4.5);
    EXPECT_FALSE(pilot.find<Node>("_bonusIn"));
    machine.waitForReels();
    machine.waitForResultOfStoppedReels();
    EXPECT_THAT(machine.shownSymbols().column(1), testing::Each(0)) << "an answer without a pattern repeats the last";
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(WildPatterns, ThePayTablesListEverySymbolFromTheWildDown) {
    for (const SlotKind kind : {SlotKind::ZezadivEze, SlotKind::VevidoDezuzar}) {
        enter(kind);
        pilot.tap("payTable");
        const std::vector<Label*> pays = pilot.findAll<Label>("pays");
        ASSERT_EQ(pays.size(), 6u);
        // Four lines, from five of a kind down to two.
        EXPECT_EQ(pays.back()->text(), "5 - 2M\n4 - 500K\n3 - 50K\n2 - 6K");
        shot(fmt::format("{}-pays-from-the-wild", rules::machineEntry(kind).className));
        pilot.tap("close");
    }
}

// The letters and the cats land on every reel; the pays name the one reel that each must fill for free spins.
TEST_F(WildPatterns, ThePaysNameTheReelThatEachLetterFillsAndTheFeaturesSayItLandsOnEvery) {
    for (const SlotKind kind : {SlotKind::ZezadivEze, SlotKind::VevidoDezuzar}) {
        const std::string name{rules::machineEntry(kind).className};
        enter(kind);
        pilot.tap("payTable");
        pilot.tap("next");
        // The letters are the second page's five, in reading order: from the top row, left to right.
        std::vector<Label*> named;
        // Picks the labels by their text, in the order of the node tree, which need not be the
        // order on the screen; hence the sort.
        for (Label* label : pilot.findAll<Label>()) {
            if (label->text().find("REEL") != std::string::npos) named.push_back(label);
        }
        std::ranges::sort(named, [](const Label* a, const Label* b) {
            const Vec2 one = screen::centerOf(*a), other = screen::centerOf(*b);
            // A larger y is higher on the screen, so the top row comes first, and labels at the
            // same height go from left to right.
            return one.y != other.y ? one.y > other.y : one.x < other.x;
        });
        ASSERT_EQ(named.size(), 5u) << name;
        for (int column = 0; column < 5; ++column) {
            EXPECT_EQ(named[column]->text(), fmt::format("FILL REEL {}", column + 1)) << name;
            const rules::Symbol letter = rules::kFirstLetter + column;
            // Only the one column is filled, which shows that a letter needs no help from the
            // other reels: for column 2 the letter is kFirstLetter + 2 and the label says reel 3.
            rules::Window full(3, 5);
            for (int row = 0; row < 3; ++row) {
                full[{row, column}] = letter;
            }
            EXPECT_TRUE(rules::isFullOfItsLetter(full, column)) << name << ": the letter of reel " << column + 1;
            for (const auto& strip : rules::kZezadivEze.strips[rules::kNormalStrips]) {
                EXPECT_THAT(strip, Contains(letter)) << name << ": a letter that lands on every reel";
            }
        }
        shot(name + "-pays-letters");
        pilot.tap("next");
        EXPECT_TRUE(pilot.sees("land on every reel and pay on lines")) << name;
        shot(name + "-pays-letters-features");
        pilot.tap("close");
    }
}

}  // namespace
}  // namespace vorpa
