/*
 * Plays the DazariZuru machine's features, its respin, multiplier and free spins, and checks them
 * against the rules. The fixture evaluates the server's last spin anew with the same rules tables,
 * and the tests compare that with the paid win, the lines drawn and the pictures on the reels.
 * Those helpers read the last recorded spin, so they are called once a spin's result is in and
 * before the next is posted.
 */
#include "Classes/Games/DazariZuru/DazariZuruBonusIndicator.h"
#include "Engine/Nodes/Label.h"
#include "Rules/Machines/DazariZuru.h"
#include "Tests/Support/MachineTest.h"
#include "Tests/Support/SoundTest.h"

namespace vorpa {
namespace {

using rules::Cell;
using server::ForcedSpin;
using server::Outcome;

constexpr int kMiddle = rules::kSuperwildReel;
const ForcedSpin kThreeCrowns{.stops = {0, 0, 4, 0, 0}};

class DazariZuru : public MachineTest {
protected:
    DazariZuru() { machine.enter(SlotKind::DazariZuru); }

    /// The window of the server's last spin as its lines read it.
    rules::Window serversWindow() {
        // The base class gives the window as the reels stopped. In a respin the middle reel counts
        // as wild, so it is overlaid before the lines are read; without that, the wins found would
        // not match those paid.
        rules::Window window = MachineTest::serversWindow();
        if (seat().lastSpin.wasRespin) rules::applySuperwild(window);
        return window;
    }

    // Its total is in line bets and already holds the ring's factor, so a test multiplies it by
    // the line bet alone. The fourfold pay of a dead dragon is not in it.
    rules::Evaluation serversLines() {
        return rules::evaluate(rules::kDazariZuru, serversWindow(), seat().lastSpin.members.at("multiply"));
    }

    // Looks through the icons for the superwild's picture, so it tells what is drawn, not what the
    // server decided.
    bool showsTheSuperwild() const {
        return std::ranges::any_of(pilot.findAll<BaseIcon>(), [](const BaseIcon* icon) {
            return icon->image() == "DazariZuru_v2/icon_superwild.png";
        });
    }

    // From 0 to 3: a mark counts once its node exists.
    int marks() const {
        int shown = 0;
        for (const std::string_view mark : {"_hit1", "_hit2", "_hit3"}) {
            shown += pilot.find(mark) ? 1 : 0;
        }
        return shown;
    }
};

TEST_F(DazariZuru, ThreeCrownsOnTheMiddleReelGiveAFreeRespinUnderTheSuperwildWhichStaysUntilItsResult) {
    shot("dazarizuru-rest");
    const Chips before = server.balance();
    machine.spin(kThreeCrowns);
    machine.next(spins::win());
    machine.waitForResult();
    machine.playUntil([&] { return showsTheSuperwild(); }, "the superwild");
    pilot.wait(0.6);
    shot("dazarizuru-superwild");

    machine.waitForReels();
    // The respin is a post of its own, marked as such, which is why the spin and its respin count
    // as two.
    EXPECT_EQ(server.requests("game").back().parameters.at("is_respin"), "1");
    EXPECT_TRUE(showsTheSuperwild()) << "it covers its reel through the respin";
    machine.waitForResultOfStoppedReels();
    EXPECT_TRUE(showsTheSuperwild());
    pilot.wait(0.1);
    EXPECT_THAT(machine.shownLines(), testing::ElementsAre(linesOf(serversLines()).front()));
    // Lines pay from the left, so a run of three or more must cross the middle reel.
    EXPECT_TRUE(std::ranges::all_of(serversLines().wins, [](const rules::LineResult& win) {
        return win.run.length > 2;
    })) << "every line runs through the superwild";
    pilot.wait(0.8);
    shot("dazarizuru-respin-win");
    EXPECT_TRUE(restsOnTheServersBalance());
    EXPECT_EQ(spinsPosted(), 2);
    // Two posts but one bet: the respin costs nothing.
    EXPECT_EQ(server.balance(), before - machine.slot().totalBet() + seat().lastSpin.win);

    machine.spin(kThreeCrowns);
    // Three crowns once more, now for the respin itself. Two spins with one respin each make the
    // four posts expected below.
    machine.next(kThreeCrowns);
    machine.waitForReels();
    machine.waitForReels();
    EXPECT_TRUE(restsOnTheServersBalance());
    EXPECT_EQ(spinsPosted(), 4) << "a respin never brings another";
    machine.spin(spins::loss());
    // The cover outlasts its own result and goes when the next spin starts.
    pilot.wait(0.6);
    EXPECT_FALSE(showsTheSuperwild());
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(DazariZuru, TheRingMultipliesByTheServersFactor) {
    ForcedSpin spin = spins::winWith(rules::kDazariZuru, rules::kDazariZuruMultiplier);
    spin.members = {{"multiply", 3}};
    machine.spin(spin);
    machine.waitForResult();
    // The factor of 3 is already part of the evaluation, so it is not applied again here.
    EXPECT_EQ(seat().lastSpin.win, serversLines().total * machine.slot().lineBet());
    const std::vector<BaseIcon*> icons = machine.slot().reels().visibleIcons();
    const auto multiplied = std::ranges::find_if(
        icons, [](const BaseIcon* icon) { return icon->isHit && icon->value == rules::kDazariZuruMultiplier; });
    // Without a multiplier among the winning icons there is nothing to dereference in the next
    // check.
    ASSERT_NE(multiplied, icons.end());
    EXPECT_EQ((*multiplied)->multiply, 3);
    pilot.waitFor<Node>("_multiplyEffect");
    shot("dazarizuru-multiplied");
    EXPECT_TRUE(restsOnTheServersBalance());

    machine.chooseSpeed(SpinSpeed::SuperFast);
    machine.spin(spin);
    machine.waitForResult();
    // At the fastest speed the factor shows as a picture on the icon itself.
    EXPECT_TRUE(std::ranges::any_of(machine.slot().reels().visibleIcons(), [](const BaseIcon* icon) {
        return icon->image() == "DazariZuru_v2/icon_multi_x3.png";
    }));
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(DazariZuru, ThreeStrikesOfTheSwordKillTheDragonForTwoMoreSpinsWhoseWinsAreFourfold) {
    machine.spin(spins::freeSpins());
    machine.playUntil([] { return isUnderWay("DazariZuru_v2/sound/eff_dragon_breath.mp3"); }, "the dragon's breath");
    // Three winning swords for the strikes, then a fourth after the kill, to be paid fourfold.
    for (int strike = 0; strike < 3; ++strike) {
        machine.next(spins::winWith(rules::kDazariZuru, rules::kGram));
    }
    machine.next(spins::winWith(rules::kDazariZuru, rules::kGram));
    pilot.waitFor<Node>("_bonusIn");
    pilot.wait(1.2);
    shot("dazarizuru-bonus-in");
    for (int strike = 1; strike <= 3; ++strike) {
        machine.waitForReels();
        machine.waitForResultOfStoppedReels();
        EXPECT_EQ(marks(), strike);
        // The first strike lights 4 - 1 = 3, the second _hit2 and the third _hit1.
        EXPECT_TRUE(pilot.find(fmt::format("_hit{}", 4 - strike))) << "the marks light from _hit3 down";
        pilot.waitFor<Node>("_animateGramAtBonus");
        pilot.wait(0.7);
        if (strike == 2) shot("dazarizuru-strike");
    }
    pilot.waitFor<Node>("_animateAndvari");
    pilot.wait(0.8);
    shot("dazarizuru-andvari");
    pilot.waitUntilGone<Node>("_animateAndvari");
    // Three of the five free spins went on the strikes; the two that are left gain two more.
    EXPECT_EQ(seat().freeSpins, 2 + 2);

    machine.waitForReels();
    machine.waitForResultOfStoppedReels();
    // The evaluation knows nothing of the dragon, so its factor is applied here.
    EXPECT_EQ(seat().lastSpin.win, 4 * serversLines().total * machine.slot().lineBet());
    EXPECT_EQ(marks(), 3) << "a dead dragon is struck no more";
    pilot.waitFor<Node>("_andvari4X");
    pilot.wait(0.3);
    shot("dazarizuru-fourfold");

    // The bet of a run whose answer lacks it stays the one that the machine chose.
    server.rewriteAnswers([](Json& answer) { answer["response"]["game_info"].erase("total_bet"); },
                          {.action = "enter_game"});
    pilot.restartGame();
    machine.enter(SlotKind::DazariZuru);
    EXPECT_EQ(machine.slot().totalBet(), 25'000);
    // The run resumes with its free spins but with a living dragon: no marks, single pay, and the
    // next sword counts as the first strike again.
    EXPECT_EQ(marks(), 0);
    machine.next(spins::winWith(rules::kDazariZuru, rules::kGram));
    machine.waitForReels();
    machine.waitForResultOfStoppedReels();
    EXPECT_EQ(seat().lastSpin.win, serversLines().total * machine.slot().lineBet()) << "leaving forgets the dragon";
    EXPECT_EQ(marks(), 1);
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(DazariZuru, AFreeSpinThatSaysFreeSpinsAgainGoesOnWithoutAnEntry) {
    machine.spin(spins::freeSpins());
    machine.next(spins::win());
    pilot.waitFor<Node>("_bonusIn");
    // Set after the entry has begun, so the answer that triggered the run stays as it was and the
    // change meets a free spin.
    server.rewriteAnswers([](Json& answer) { answer["response"]["enter_bonus"] = "1"; }, {.action = "game"});
    machine.waitForReels();
    machine.waitForResultOfStoppedReels();
    // Time enough for a second entry to appear if the repeated flag had started one.
    pilot.wait(4.5);
    EXPECT_FALSE(pilot.find<Node>("_bonusIn"));
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(DazariZuru, ItPausesAfterASpinByTheLinesThatItFoundItself) {
    // The answer denies the win while its reels still hold winning lines, so a pause can come only
    // from the lines that the machine evaluates itself.
    server.rewriteAnswers([](Json& answer) { answer["response"]["win_money"] = "0"; }, {.action = "game"});
    machine.spin(spins::win());
    machine.waitForResult();
    const auto shown = director().stepCount();
    pilot.waitFor([&] { return !machine.slot().isSpinning(); }, "the machine to rest");
    EXPECT_GE((director().stepCount() - shown) * kStep, 4) << "the pause after a win, though the server said 0";
}

TEST_F(DazariZuru, ThePayTableListsTheThreeWildsFirst) {
    pilot.tap("payTable");
    const std::vector<Label*> pays = pilot.findAll<Label>("pays");
    EXPECT_EQ(pays.back()->text(), "5 - 2M\n4 - 300K\n3 - 75K\n2 - 15K");
    // The labels are found in reverse order of the table: the last three are the wilds, which
    // makes the fourth from the end the crown.
    EXPECT_EQ(pays[pays.size() - 4]->text(), "5 - 300K\n4 - 80K\n3 - 20K\n2 - 5K") << "the crown after the three wilds";
    shot("dazarizuru-pays");
}

}  // namespace
}  // namespace vorpa
