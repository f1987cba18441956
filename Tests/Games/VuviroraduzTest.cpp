/*
 * Drives the machine through scripted spins and compares what the stage shows with what the server
 * holds. The long test follows one free spin from the bonus entrance through the shooting to the
 * payout, so its waits build on one another and changing one shifts every later check. The shorter
 * tests look at the wild in a winning super fast spin and at the pay table.
 */
#include "Engine/Nodes/Label.h"
#include "Rules/Machines/Vuviroraduz.h"
#include "Tests/Support/MachineTest.h"
#include "Tests/Support/SoundTest.h"

namespace vorpa {
namespace {

using rules::Cell;
using server::ForcedSpin;
using server::Outcome;

constexpr int kMiddle = 2;

class Vuviroraduz : public MachineTest {
protected:
    Vuviroraduz() { machine.enter(SlotKind::Vuviroraduz); }
};

TEST_F(Vuviroraduz, ShootersBringTheMiddleReelsFactorsWhichAddUpInARun) {
    shot("vuviroraduz-rest");
    machine.spin(spins::freeSpins());
    machine.next(spins::winWith(rules::kVuviroraduz, 12));
    machine.next(spins::win());
    machine.playUntil([] { return isUnderWay("Vuviroraduz_v2/sound/eff_scatter_icon.mp3"); },
                      "the sound of free spins won");
    pilot.waitFor<Node>("_bonusIn");
    constexpr std::string_view kEntryMusic = "Vuviroraduz_v2/sound/bgm_gun_bonus_in.mp3";
    EXPECT_FALSE(isUnderWay(kEntryMusic)) << "the shot comes first";
    const rules::Window shuffled = machine.shownSymbols();
    // Symbol 9 must fill the middle column, while every other column only has to repeat its own
    // first symbol, whichever that is.
    for (int column = 0; column < 5; ++column) {
        EXPECT_THAT(shuffled.column(column), testing::Each(column == kMiddle ? 9 : shuffled.column(column)[0]));
    }
    const Reel& middle = machine.slot().reels()[kMiddle];
    EXPECT_NE(middle.icons.front()->value, 9) << "the cells out of sight keep the symbol drawn";
    EXPECT_EQ(middle.icons.front()->value, middle.icons.back()->value);
    // The two waits bracket the start of the music: still silent 0.25 seconds after the entrance
    // node was found, playing by 0.35.
    pilot.wait(0.25);
    EXPECT_FALSE(isUnderWay(kEntryMusic));
    pilot.wait(0.1);
    EXPECT_TRUE(isUnderWay(kEntryMusic));
    pilot.wait(0.85);
    shot("vuviroraduz-bonus-in");

    machine.waitForReels();
    pilot.wait(0.9);
    Node& wyatt = pilot.waitFor<Node>("wyatt");
    EXPECT_GE(wyatt.worldBounds().origin.x, 1136) << "the shooters start off the screen";
    EXPECT_LE(pilot.waitFor<Node>("gunslinger").worldBounds().right(), 0);
    pilot.wait(2.05);
    // This moment falls in the middle of the shooting: one cell of the reel is already animated
    // and another is not yet, so a shift in the earlier waits breaks the pair.
    EXPECT_TRUE(machine.slot().reels().at({2, kMiddle}).animation());
    EXPECT_FALSE(machine.slot().reels().at({0, kMiddle}).animation());
    // While they shoot, they stand in sight beside the reels and cover none of them.
    const Rect reels = machine.slot().cabinet().iconsNode->worldBounds();
    for (const char* shooter : {"wyatt/rider", "gunslinger/rider"}) {
        const Rect covered = pilot.waitFor<Node>(shooter).worldBounds();
        EXPECT_TRUE(covered.intersection(reels).isEmpty()) << shooter;
        EXPECT_GT(covered.center().x, 0) << shooter;
        EXPECT_LT(covered.center().x, 1136) << shooter;
    }
    shot("vuviroraduz-shootout");

    // Read before the reels' result arrives, so that the difference below is this spin's win
    // alone.
    const Chips before = machine.slot().freeSpins().totalWin();
    float largest = 0;
    const BasePayoutMoney& figure = *machine.slot().cabinet().winMoneyBigDrawer;
    machine.waitForResultOfStoppedReels();
    EXPECT_FALSE(pilot.find("wyatt"));
    EXPECT_EQ(machine.shownSymbols(), serversWindow());
    machine.playUntil([&] {
        // The swelling is brief, so the peak scale is gathered each time the condition is polled,
        // until the total rises.
        largest = std::max(largest, figure.scale().x);
        return machine.slot().freeSpins().totalWin() > before;
    });
    EXPECT_EQ(largest, 2) << "a multiplied win swells";
    EXPECT_EQ(machine.slot().freeSpins().totalWin() - before, seat().lastSpin.win);

    pilot.restartGame();
    machine.enter(SlotKind::Vuviroraduz);
    EXPECT_TRUE(restsOnTheServersBalance());
    EXPECT_EQ(spinsPosted(), 6);
}

TEST_F(Vuviroraduz, InSuperFastModeAWinningWildShowsItsFactorOfOne) {
    machine.chooseSpeed(SpinSpeed::SuperFast);
    machine.spin(spins::winWith(rules::kVuviroraduz, rules::kVuviroraduzWild));
    machine.waitForResult();
    // Both conditions matter: a wild outside the win does not count, nor does a winning one that
    // shows another picture.
    const auto wilds = std::ranges::count_if(machine.slot().reels().visibleIcons(), [](const BaseIcon* icon) {
        return icon->isHit && icon->image() == "Vuviroraduz_v2/icon_wild_x1.png";
    });
    EXPECT_GE(wilds, 1);
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(Vuviroraduz, ThePayTableBeginsWithTheWildAndEndsWithTheShoes) {
    pilot.tap("payTable");
    // The whole text is compared, so this symbol must pay from two of a kind and the one checked
    // after the page turn only from three.
    EXPECT_EQ(pilot.findAll<Label>("pays").back()->text(), "5 - 3M\n4 - 800K\n3 - 100K\n2 - 50K");
    shot("vuviroraduz-pays");
    pilot.tap("next");
    EXPECT_EQ(pilot.findAll<Label>("pays").front()->text(), "5 - 30K\n4 - 8K\n3 - 3K");
}

}  // namespace
}  // namespace vorpa
