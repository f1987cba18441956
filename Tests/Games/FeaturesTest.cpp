/*
 * Plays single spins whose outcomes are forced on the server and checks that what the screen
 * shows, and when, agrees with what the server paid. Each test enters a machine, queues its
 * outcomes, plays to a chosen moment and compares the shown symbols with the seat's last spin. The
 * fixture's helpers set up a run of free spins, wait for its first result and price a window by
 * the machine's own rules. Outcomes have to be queued before play reaches their spins, and the
 * windows are read while the spin under test is still showing.
 */
#include "Classes/Core/Events.h"
#include "Classes/Social/Share5Kind.h"
#include "Classes/Social/ShareWild.h"
#include "Rules/Machines/Ridide.h"
#include "Rules/Machines/VeridaDerOdaver.h"
#include "Server/Machines/Machine.h"
#include "Tests/Support/MachineTest.h"

namespace vorpa {
namespace {

using rules::Cell;
using server::ForcedSpin;
using server::Outcome;
using server::OutcomeClass;
using spins::opensNoPopup;
namespace hansel = rules::hansel;

class Features : public MachineTest {
protected:
    /// Wins free spins and decides the first of them. The others are like `rest`, which must not win free spins.
    void winFreeSpinsThen(const ForcedSpin& first, const ForcedSpin& rest = spins::loss()) {
        machine.spin(spins::freeSpins());
        machine.next(first);
        // Counts from 1 because `first` already decides one spin of the award, so every free spin
        // of it has a forced outcome.
        for (int spin = 1; spin < server::Machine::kFreeSpinsPerAward; ++spin) {
            machine.next(rest);
        }
    }

    /// Until the first free spin of a run has come to its result.
    void waitForFirstFreeSpin() {
        // Waiting for the mode first keeps the next wait from settling for the result of the spin
        // that won the free spins.
        machine.playUntil([&] { return machine.slot().freeSpins().isBonusMode(); }, "the free spins");
        machine.waitForResult();
    }

    /// What the symbols on the screen pay, as the server should have paid them.
    Chips paidFor(const rules::Window& window, int multiply = 0) {
        // The rules' total is in line bets, so it is multiplied by the line bet to compare with
        // the server's chips.
        return rules::evaluate(machine.slot().description().rules, window, multiply).total * machine.slot().lineBet();
    }

    // Returns the first visible icon that has the symbol and is part of a win, or null if there is
    // none, so callers check before using it.
    BaseIcon* hitIcon(rules::Symbol symbol) {
        for (BaseIcon* icon : machine.slot().reels().visibleIcons()) {
            if (icon->value == symbol && icon->isHit) return icon;
        }
        return nullptr;
    }
};

TEST_F(Features, HanselAndGretelTurnWildAndTheResultWaitsForThem) {
    machine.enter(SlotKind::VeridaDerOdaver);
    // A paying outcome keeps the later comparison of wins from holding trivially at zero.
    const auto paysWithHansel = [](const Outcome& outcome) { return opensNoPopup(outcome) && outcome.pay > 0; };
    machine.spin({.outcomeClass = OutcomeClass::Feature, .where = paysWithHansel});
    bool isShown = false;
    const Subscription listener = subscribe(events::kRefreshGameTournamentUi, [&] { isShown = true; });
    machine.waitForReels();
    // Read as the reels rest, before the cells turn: the loop below needs the places the wilds
    // will take.
    const std::vector<Cell> wilds = hansel::wildsOfHansel(machine.shownSymbols());
    ASSERT_GE(wilds.size(), 2u);

    pilot.wait(0.9);
    for (const Cell cell : wilds) {
        EXPECT_EQ(machine.shownSymbols()[cell], hansel::kWild) << testing::PrintToString(cell);
    }
    shot("hansel");
    // The waits add up from the reels' rest: at 0.9 + 1.5 = 2.4 s the event must not have come,
    // and at 3.0 s it must have.
    pilot.wait(1.5);
    EXPECT_FALSE(isShown);
    pilot.wait(0.6);
    EXPECT_TRUE(isShown);
    // Priced from the window after the change, so the wilds count towards the expected win.
    EXPECT_EQ(paidFor(machine.shownSymbols()), seat().lastSpin.win);
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(Features, ThePotTurnsItsCandyWildAndFiveOfThemShowThePot) {
    machine.enter(SlotKind::VeridaDerOdaver);
    // Every cell shows gingerbread, which the pot holds.
    winFreeSpinsThen({.stops = {9, 9, 9, 9, 9}, .members = {{"pot", 0}}});
    waitForFirstFreeSpin();
    EXPECT_TRUE(pilot.find("candy0"));
    const std::vector<BaseIcon*> icons = pilot.findAll<BaseIcon>();
    const auto pot = std::ranges::find_if(
        icons, [](const BaseIcon* icon) { return icon->value == hansel::kPot && icon->zOrder() == 1; });
    ASSERT_NE(pot, icons.end());
    // A little right of and below the centre cell, whose grid stands a point left and two down.
    EXPECT_EQ((*pot)->position(), (Vec2{334, 156}));
    // Heights grow upwards here, so the pot's 156 is two points below the cell's 158.
    EXPECT_EQ(machine.slot().reels().homeOf(hansel::kCentre), (Vec2{333, 158}));
    for (const BaseIcon* icon : machine.slot().reels().visibleIcons()) {
        EXPECT_EQ(icon->value, hansel::kCandyWild);
    }
    pilot.wait(0.5);
    shot("pot");
    // The forced stops fix the whole screen, so the win is a known 2,500 line bets.
    EXPECT_EQ(seat().lastSpin.win, 25 * 100 * machine.slot().lineBet());

    machine.playUntil([&] { return pilot.find<Share5Kind>(); }, "five of a kind");
    EXPECT_EQ(pilot.find<Sprite>("_iconSprite")->image(), "res/VeridaDerOdaver/icon_bonus.png");
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(Features, WildsOnEveryReelWithTheCentresCandyWildAreCelebrated) {
    machine.enter(SlotKind::VeridaDerOdaver);
    // A plain wild in the middle of every reel, and the pot's centre among them.
    winFreeSpinsThen({.stops = {24, 24, 24, 24, 24}, .members = {{"pot", 1}}});
    machine.playUntil([&] { return pilot.find<ShareWild>(); }, "the wilds' popup");
    // The forced `pot` value picks the wild: 0 gave kCandyWild in the test above, and 1 gives the
    // symbol after it.
    EXPECT_EQ(machine.slot().reels().at(hansel::kCentre).value, hansel::kCandyWild + 1);
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(Features, TheMultiplyingWildMultipliesItsLinesAndSaysSo) {
    // Asks for a win that symbol 1 takes part in, which the search for its hit icon below relies
    // on. Both machines' outcomes are filtered by the same rules.
    const auto multiplies = [](const Outcome& outcome) {
        return opensNoPopup(outcome) && rules::winsWith(rules::kRidide, outcome.window, outcome.lines, 1);
    };
    struct Case {
        SlotKind kind;
        int factor;
        /// What the wild shows in super-fast free spins with that factor.
        std::string superFastPicture;
    };
    for (const auto& [kind, factor, superFastPicture] :
         {Case{SlotKind::Ridide, 4, "Circus_v2/icon_multi_wild4.png"},
          Case{SlotKind::VevaZadada, 3, "VevaZadada_v2/icon_multiwild3.png"},
          Case{SlotKind::VevaZadada, 1, "VevaZadada_v2/icon_multiwild.png"}}) {
        machine.enter(kind);
        for (const SpinSpeed speed : {SpinSpeed::Normal, SpinSpeed::SuperFast}) {
            machine.chooseSpeed(speed);
            const ForcedSpin multiplied{
                .outcomeClass = OutcomeClass::GoodWin, .where = multiplies, .members = {{"multiply", factor}}};
            winFreeSpinsThen(multiplied, spins::win());
            waitForFirstFreeSpin();
            const rules::Window window = machine.slot().reels().window();
            EXPECT_EQ(paidFor(window, factor), seat().lastSpin.win);
            // Shows that the factor really matters: at 4 or 3 the multiplied pay must exceed the
            // plain one, while at 1 it must not.
            EXPECT_EQ(paidFor(window, factor) > paidFor(window, 1), factor > 1);
            BaseIcon* wild = hitIcon(1);
            ASSERT_TRUE(wild);
            EXPECT_EQ(wild->multiply, factor);

            // The normal pace announces the factor with a label, then an effect and an enlarged
            // win figure; the super-fast pace is checked by the wild's picture alone.
            if (speed == SpinSpeed::Normal) {
                EXPECT_TRUE(pilot.find(fmt::format("x{}", factor)));
                pilot.wait(0.7);
                EXPECT_TRUE(pilot.find("_multiplyEffect"));
                EXPECT_FLOAT_EQ(machine.slot().cabinet().winMoneyBigDrawer->scale().x, 2);
                shot(fmt::format("multiplier-{}", toInt(kind)));
            } else {
                EXPECT_EQ(wild->image(), superFastPicture);
                shot(fmt::format("multiplier-super-fast-{}", toInt(kind)));
            }
            EXPECT_TRUE(restsOnTheServersBalance());
        }
    }
}

}  // namespace
}  // namespace vorpa
