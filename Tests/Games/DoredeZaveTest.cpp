/*
 * Drives the machine through whole spins against a scripted server and checks what the player sees
 * and hears, when it comes, and that the money agrees with the server. A test forces an outcome,
 * lets simulated steps pass, and compares the recorded show with a table of times counted from one
 * chosen moment. Fixtures share the machine already entered, so a test that needs an entry
 * restarts the game and takes its references to the machine anew. Outcomes have to be queued or
 * scripted before the tap whose request they answer. Most tests then let the machine run idle, so
 * that the balance is compared only once nothing is still being paid.
 */
#include <fmt/format.h>

#include "Classes/Core/Events.h"
#include "Classes/Core/GameInfo.h"
#include "Classes/Core/Text.h"
#include "Classes/Core/ZvAudioEngine.h"
#include "Classes/Games/DoredeZave/DoredeZave.h"
#include "Classes/Games/DoredeZave/DoredeZaveArt.h"
#include "Classes/Widgets/CollectChipEffect.h"
#include "Classes/Widgets/MessageBox.h"
#include "Classes/Widgets/MiniPopup.h"
#include "Engine/Audio/Audio.h"
#include "Engine/Director.h"
#include "Engine/Graphics/PictureCache.h"
#include "Engine/Layout/TimelinePlayer.h"
#include "Engine/Platform/SocialPlugin.h"
#include "Rules/LineEvaluation.h"
#include "Rules/Machines/DoredeZave.h"
#include "Tests/Support/MachineTest.h"
#include "Tests/Support/ShowClock.h"
#include "Tests/Support/SoundTest.h"

namespace vorpa {
namespace {

using server::ForcedSpin;
using server::OutcomeClass;

// The kind chooses the show and the class chooses what the reels win, and the two are forced apart
// from each other. So kind 0 with FreeSpins gives clouds that the reels bring by themselves, with
// no show staged, and kind 5 with SmallWin stages a show over a small win. The storms, 1 to 4, are
// forced here with FreeSpins, and the kinds from 5 on mostly with Feature.
ForcedSpin event(int kind, OutcomeClass outcomeClass) {
    return {.outcomeClass = outcomeClass, .members = {{"eventkind", kind}}};
}

// Each test begins on the machine with no spin made yet. A test about the entry itself therefore
// has to restart the game and enter once more, since the first entry has already played by the
// time the test body runs.
class ThunderThrone : public MachineTest {
protected:
    // The base is set up first, because entering the machine already talks to the server and steps
    // the game.
    void SetUp() override {
        MachineTest::SetUp();
        machine.enter(SlotKind::DoredeZave);
    }

    /// Seconds from the tap on spin until the reels stand.
    Seconds timeToStop() {
        // Time is counted in steps of the director, not on a clock, so a slow computer gives the
        // same figure. The count begins at the call: a test that has waited since the tap must add
        // that wait back, as the storm of kind 2 does with its six seconds.
        const auto started = director().stepCount();
        machine.waitForReels();
        return static_cast<Seconds>(director().stepCount() - started) * kStep;
    }

    // The rules give a line's pay as a multiple of this, so expected wins here are built as lines
    // times pay times line bet.
    Chips lineBet() { return machine.slot().lineBet(); }

    /// Records the whole show but the symbols' own animations, and the lines where `withLines` is false.
    void recordShow(ShowLog& log, bool withLines = true) {
        // It reaches into the cabinet, so the machine must have been entered. A test that records
        // the entry itself starts the log with recordWhole and leaves the symbols out once the
        // machine is there. Whatever is ignored here can't fail a comparison, so a test about the
        // symbols' own animations must look at the icons directly.
        log.recordWhole();
        log.ignoreBelow(*machine.slot().cabinet().iconsNode);
        if (!withLines) log.ignoreBelow(*machine.slot().cabinet().winLines);
    }

    /// The top bar ticks as it counts the balance up: its own sound, beside the machine's show.
    static void addBalanceTicks(const ShowLog& log, Seconds anchor, std::vector<ShowEntry>& record) {
        // The moments are taken from the log and put into the expected record, so the ticks are
        // accepted whenever they came and are not themselves tested. Their times are counted from
        // the anchor, which must be the same one that the record is then compared from.
        std::ranges::copy(log.momentsWith("sound eff_coin_short", anchor), std::back_inserter(record));
    }

    /// What the counter of free spins shows.
    std::string shownCount() {
        // The label is looked up afresh at each call, since a restart builds a new one. With no
        // label the answer is an empty text, which fails a comparison with a number in place of a
        // crash; a caller that turns it into a number needs the label to be there.
        const auto* count = pilot.find<BasePayoutMoney>("spinNum");
        return count ? count->text() : "";
    }
};

// Kind 6 turns the whole window to symbol 2, so each of the 40 lines is five of a kind. The win
// can then be written down without reading the window: 40 times the pay of five of symbol 2, times
// the line bet.
TEST_F(ThunderThrone, MidasHoldsTheReelsAndTurnsTheWindowToOneTreasureThatPaysEveryLine) {
    machine.spin(event(6, OutcomeClass::Feature));
    // Only a lower bound, since the reels still need their own time to land after the twelve
    // seconds of the hold.
    EXPECT_GE(timeToStop(), 12);
    machine.waitForResultOfStoppedReels();
    shot("DoredeZave-midas");
    EXPECT_THAT(machine.shownSymbols().symbols(), testing::Each(2));
    EXPECT_EQ(seat().lastSpin.win, 40 * rules::kDoredeZave.pays[2][5] * lineBet());
    // Long enough for the result to be on show, which comes 0.8 s after the reels stand, so that a
    // line drawn by mistake would be seen.
    pilot.wait(1.5);
    EXPECT_THAT(machine.shownLines(), testing::IsEmpty());
    EXPECT_TRUE(restsOnTheServersBalance());
}

// Kind 10 multiplies by three. The lines are worked out again from the symbols on the screen, so
// the test fails both when the factor is wrong and when the reels show something other than what
// was paid.
TEST_F(ThunderThrone, DionysusMultipliesTheWinOfTheLinesThatTheReelsShow) {
    machine.spin(event(10, OutcomeClass::Feature));
    EXPECT_GE(timeToStop(), 5);
    shot("DoredeZave-dionysus");
    machine.waitForResultOfStoppedReels();
    const rules::Evaluation lines = rules::evaluate(rules::kDoredeZave, machine.shownSymbols());
    // Without this a window with no winning line would pass the next check as three times nothing.
    EXPECT_GT(lines.total, 0);
    EXPECT_EQ(seat().lastSpin.win, 3 * lines.total * lineBet());
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(ThunderThrone, AStormStrikesCloudsIntoTheMiddleRowAndOpensItsFreeSpins) {
    machine.spin(event(2, OutcomeClass::FreeSpins));
    // The title of the show comes five seconds after its first sign, so at six it can be pictured.
    // These six seconds are added back below, because timeToStop counts only from its own call.
    pilot.wait(6);
    shot("DoredeZave-storm-title");
    EXPECT_GE(timeToStop() + 6, 15);
    // The clouds strike 1.1 s after the reels stand: 0.8 s until the result and 0.3 s more until
    // the bolts. After 2.5 s they lie in the row, and the award, at 3.8 s, has not begun yet.
    pilot.wait(2.5);
    shot("DoredeZave-storm-clouds");
    // The win's runs went under the clouds: only the struck row is lit.
    for (const rules::Cell cell : machine.litCells()) {
        // Rows count from 0 at the bottom, so 1 is the middle one of three.
        EXPECT_EQ(cell.row, 1) << cell.column;
    }
    machine.playUntil([&] { return machine.slot().freeSpins().isBonusMode(); }, "the free spins");
    // The check comes as the bonus mode begins, before the first free spin takes one off. The
    // machine's own count and the server's count for the seat have to agree here.
    EXPECT_EQ(machine.slot().freeSpins().spinsLeft(), 20);
    EXPECT_EQ(seat().freeSpins, 20);
    machine.waitUntilIdle();
    EXPECT_TRUE(restsOnTheServersBalance());
}

// The storms split into those that strike clouds into the window and those that don't. The figure
// named zeus may be on the stage only for the first sort, and is gone within a second of the run's
// entry. Kind 2 has a test of its own above.
TEST_F(ThunderThrone, EveryStormOpensItsFreeSpinsAndTheZeusOfAStrikeWatchesUntilTheyBegin) {
    for (const int kind : {1, 3, 4}) {
        const auto storm = rules::ZeusEvent{kind};
        machine.spin(event(kind, OutcomeClass::FreeSpins));
        // inBonusRun turns true as the entry begins and isBonusMode only later, once the free
        // spins are open. The moment between the two is where the figure is looked for.
        machine.playUntil([&] { return machine.slot().freeSpins().inBonusRun(); }, "the entry into free spins");
        EXPECT_EQ(pilot.find("zeus") != nullptr, rules::strikesClouds(storm)) << kind;
        pilot.wait(1);
        EXPECT_FALSE(pilot.find("zeus")) << kind;
        machine.playUntil([&] { return machine.slot().freeSpins().isBonusMode(); }, "the free spins");
        EXPECT_EQ(machine.slot().freeSpins().spinsLeft(), rules::stormFreeSpins(storm)) << kind;
        EXPECT_EQ(shownCount(), std::to_string(rules::stormFreeSpins(storm))) << kind;
        EXPECT_EQ(seat().freeSpins, rules::stormFreeSpins(storm)) << kind;
        machine.waitUntilIdle();
        EXPECT_TRUE(restsOnTheServersBalance()) << kind;
    }
}

TEST_F(ThunderThrone, TheShadeBlinksItsPatternFourTimesWhileAnEventIsStaged) {
    // The hall's shade, not the summit's.
    const auto children = machine.slot().children();
    // The search goes over the slot's own children and not by name through the whole scene,
    // because the summit has a node of the same name deeper down and could be found in its place.
    const auto found = std::ranges::find(children, "darkLayer", [](const Ref<Node>& child) { return child->name(); });
    ASSERT_NE(found, children.end());
    const Node* shade = found->get();
    machine.spin(event(10, OutcomeClass::Feature));
    // The shade starts hidden, so the count of hidden steps may begin only once it has been shown;
    // otherwise the time before the show would count as a blink.
    pilot.waitFor([&] { return shade->isVisible(); }, "the shade");
    // Each blink hides it for half its time: three quarters of a second in each pattern of 4.6 s.
    int hiddenSteps = 0;
    // Four patterns of 4.6 s last 18.4 s. The watch runs for 20 s, to see the blinks end as well:
    // from 18.5 s on the shade has to stay visible.
    for (Seconds passed = 0; passed < 20; passed += kStep) {
        pilot.wait(kStep);
        if (!shade->isVisible()) ++hiddenSteps;
        if (passed > 18.5F) {
            EXPECT_TRUE(shade->isVisible()) << passed;
        }
    }
    // Four times 0.75 s is three seconds hidden, or 180 steps of a sixtieth. The quarter of a
    // second allowed is 15 steps, less than the 45 of one blink, so a blink too many or too few
    // fails.
    EXPECT_NEAR(static_cast<float>(hiddenSteps) * kStep, 4 * 0.75F, 0.25F);
    machine.waitUntilIdle();
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(ThunderThrone, AKindThatIsUnknownOrMissingStagesNothing) {
    // The first case sends a number that names no event, the second leaves the member out of the
    // answer.
    for (const std::optional<std::string>& kind : {std::optional<std::string>{"99"}, std::optional<std::string>{}}) {
        // The kind is captured by value, since the server keeps the function and calls it later,
        // when the spin is answered.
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
        // Six seconds tell a plain spin from a staged one. A plain one stands after about 3.75 s;
        // the shortest show holds the reels for five seconds and they then still need 1.67 s to
        // land one after another.
        EXPECT_LT(timeToStop(), 6);
        machine.waitUntilIdle();
        EXPECT_EQ(dynamic_cast<DoredeZave&>(machine.slot()).event(), rules::ZeusEvent::None);
        EXPECT_TRUE(restsOnTheServersBalance());
    }
}

TEST_F(ThunderThrone, TheSuperBonusChargesTheReelsOverAVisitUntilItsStormOpensFreeSpins) {
    auto& zeus = dynamic_cast<DoredeZave&>(machine.slot());
    // The spin itself loses, so whatever holds the reels and appears on the screen comes from the
    // roll alone.
    machine.spin({.outcomeClass = OutcomeClass::Loss, .members = {{"super_bonus_roll", 1}}});
    EXPECT_GE(timeToStop(), 4);
    shot("DoredeZave-super-bonus");
    EXPECT_TRUE(zeus.isSuperBonusMode());
    const Node* sign = pilot.find("superBonusModeActivatedText");
    ASSERT_TRUE(sign);
    EXPECT_TRUE(sign->isVisible());
    machine.waitUntilIdle();

    pilot.restartGame();
    // The restart builds the machine anew, so the reference taken at the top of the test is of no
    // more use and a new one is taken from the entry. That the mode is still on shows that it is
    // kept by the server.
    auto& again = dynamic_cast<DoredeZave&>(machine.enter(SlotKind::DoredeZave));
    EXPECT_TRUE(again.isSuperBonusMode());
    // The outcome is left to the server here, which brings the storm by itself within the seven
    // spins allowed. An event still None after them fails the check of strikesClouds below.
    for (int spin = 0; spin < 7 && again.event() == rules::ZeusEvent::None; ++spin) {
        EXPECT_TRUE(again.isSuperBonusMode());
        machine.spin({});
        machine.waitForReels();
        // Only a spin without an event is played out to its end. After the storm the test has to
        // stop at the reels, or the whole run of free spins would pass before it could look at its
        // beginning.
        if (again.event() == rules::ZeusEvent::None) machine.waitUntilIdle();
    }
    // The mode ends with the answer that brings the storm, before the free spins open.
    EXPECT_FALSE(again.isSuperBonusMode());
    EXPECT_TRUE(rules::strikesClouds(again.event()));
    machine.playUntil([&] { return again.freeSpins().isBonusMode(); }, "the free spins");
    EXPECT_EQ(again.freeSpins().spinsLeft(), rules::stormFreeSpins(again.event()));
    machine.waitUntilIdle();
    EXPECT_FALSE(pilot.find("superBonusModeActivatedText"));
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(ThunderThrone, StripsToldTooLongOrWithSymbolsItDoesNotKnowStillPlay) {
    // Six reels of 200 cells, a third of them outside the symbols.
    std::string strip;
    // The cells repeat 42, -3, 5, so numbers above and below the range of the symbols both stand
    // next to a 5. The comma is left out before the first cell, so that the list has no empty
    // entry at its head.
    for (int cell = 0; cell < 200; ++cell) {
        strip += fmt::format("{}{}", cell == 0 ? "" : ",", cell % 3 == 0 ? 42 : cell % 3 == 1 ? -3 : 5);
    }
    // Json made from a count and a value is an array of that many copies: six strips for a machine
    // of five reels. The strips are told on entry, which is why the game is restarted before they
    // can take effect.
    server.rewriteAnswers([&](Json& answer) { answer["response"]["game_info"]["normal_reel"] = Json(6, strip); },
                          {.action = "enter_game"});
    pilot.restartGame();
    machine.enter(SlotKind::DoredeZave);
    // 200 cells are more than a strip can hold, so it is cut to the greatest length and the rest
    // is dropped.
    EXPECT_EQ(machine.slot().reels().strips().length(), ReelStrips::kMaxLength);
    for (int spin = 0; spin < 3; ++spin) {
        machine.spin(spins::loss());
        machine.waitUntilIdle();
        EXPECT_TRUE(restsOnTheServersBalance());
    }
    pilot.wait(1);
    shot("DoredeZave-unknown-symbols");
}

/// Jars of thunder: the ball lands on the jar of `tier` among `litJars`, and `picks` coins are picked.
ForcedSpin jarsOf(int tier, int picks, int litJars) {
    // Bit n of the mask lights the jar of tier n, with tiers counted from 0 for the grand down to
    // 4 for the mini. The mask should hold the bit of the chosen tier, as it does in each use
    // here: tier 1 in 0b10011, or tier 2 in 0b00100.
    return {.outcomeClass = OutcomeClass::Feature,
            .members = {{"eventkind", 13}, {"select_jackpot", tier}, {"leftSelectNum", picks}, {"lit_jars", litJars}}};
}

/// The ball lands on the minor jar, among the grand and the mini, and three coins are picked.
ForcedSpin jars() {
    // 0b11001 has bits 0, 3 and 4 set: the grand, the minor and the mini. The ball lands on tier
    // 3, the minor.
    return jarsOf(3, 3, 0b11001);
}

/// The coin that is opened next shows `face`.
server::ForcedRound coinOf(ZeusCoin face) {
    // The server is given a condition and not a finished round: it has to come up with a round
    // whose face is this one, and the rest of the round is its own. The script has to be set
    // before the tap on the coin, since that tap asks for the round.
    return {
        [face](const server::RoundOutcome& step) { return step.members["select_value"] == static_cast<int>(face); }};
}

// The page's figures are the rules' own: what clouds, storms and Dionysus give, and that nothing stands in for Zeus.
TEST_F(ThunderThrone, ThePagesSayHowManyCloudsAndJarsItTakesWhatTheyGiveAndThatNoSymbolIsWild) {
    using namespace rules;
    // The Zeus is among the symbols looped over, and it is the one a player would most expect to
    // be wild.
    for (Symbol symbol = 0; symbol <= kDoredeZaveLastSymbol; ++symbol) {
        EXPECT_FALSE(kDoredeZave.wilds.contains(symbol)) << symbol;
    }
    // The page spells the number out as a word. Changing the rule would leave that word behind, so
    // it stops the build here and points to the text.
    static_assert(kDoredeZaveCloudsForFreeSpins == 5);
    pilot.tap("payTable");
    EXPECT_TRUE(pilot.sees("NOT WILD"));
    shot("DoredeZave-pays-zeus");
    pilot.tap("previous");
    pilot.tap("previous");
    // The numbers are filled in from the rules, so a change to a rule fails until the page says
    // the same. The storms' table counts from 0: entries 1 and 0 belong to kinds 2 and 1, the ones
    // that strike clouds into the window.
    const std::string sayings[]{
        fmt::format("Five storm clouds on neighbouring reels from reel 1 win {} free spins", kDoredeZaveFreeSpins),
        fmt::format("or {} or {} in a storm; {} more in free spins", kStormFreeSpins[2], kStormFreeSpins[3],
                    kDoredeZaveFreeSpinsAgain),
        fmt::format("clouds fall in for {} or {}", kStormFreeSpins[1], kStormFreeSpins[0]),
        "A jar on each of reels 1, 2 and 3 lifts you to the summit",
        "A ball of lightning picks a jackpot jar",
        "No symbol is WILD",
        fmt::format("multiply the win by {}, {}, {} or {}", kDionysusFactors[0], kDionysusFactors[1],
                    kDionysusFactors[2], kDionysusFactors[3]),
    };
    for (const std::string& saying : sayings) {
        EXPECT_TRUE(pilot.sees(saying)) << saying;
    }
    shot("DoredeZave-pays-features");
}

// Adds what the tests of the jars and coins share. The helpers ask the machine afresh each time,
// as many of these tests restart the game in the middle of a pick.
class ThunderThronePick : public ThunderThrone {
protected:
    // Cast at each call and not kept, because a restart replaces the machine. The cast is to a
    // reference, so it throws if another machine is on the screen.
    DoredeZave& zeus() { return dynamic_cast<DoredeZave&>(machine.slot()); }

    void waitForCoins() {
        // The coins don't exist until the plate has come, so their pointer is tested first. They
        // also refuse taps while one of them is being opened. The limit of 120 s covers the spin,
        // the 15 s of the event and the climb to the summit.
        pilot.waitFor([&] { return zeus().coins() && zeus().coins()->waitsForTap(); }, "the coins", 120);
    }

    // Needs the plate to exist: call it after waitForCoins or behind a test of the pointer.
    int openCoins() {
        int open = 0;
        // Items count from 1, while the nodes of the same coins are named from 0: item 1 is
        // selectNode0.
        for (int coin = 1; coin <= DoredeZaveSelectMode::kCoins; ++coin) {
            open += zeus().coins()->item(coin).isOpen ? 1 : 0;
        }
        return open;
    }
};

TEST_F(ThunderThronePick, TheBallLandsOnTheServersJarAndTheCoinsPayWhatTheServerTellsOnce) {
    machine.spin(jars());
    // The summit exists before its ball has a way to go; a planned hop tells that the flight is
    // settled and can be followed.
    pilot.waitFor([&] { return zeus().summit()->hopsPlanned() > 0; }, "the summit", 60);
    pilot.wait(7);
    shot("DoredeZave-jars");
    waitForCoins();
    pilot.wait(1.5);
    shot("DoredeZave-coins");
    // The chosen jar has taken the grand jar's place, and its prize the grand's label.
    const Node* grand = pilot.find("grandJackpot");
    const Node* minor = pilot.find("minorJackpot");
    ASSERT_TRUE(grand && minor);
    // The jar may be taken away by hiding it or by fading it to nothing, so either one counts as
    // gone.
    EXPECT_FALSE(grand->isVisible() && grand->opacity() > 0);
    EXPECT_EQ(minor->position(), Vec2(568, 410));
    // While coins are left to pick, the server keeps the round as owed to this seat. That is what
    // lets a pick be taken up again later, and it has to be zero once the last coin is paid.
    EXPECT_TRUE(seat().roundOwed != 0);

    machine.waitUntilIdle();
    EXPECT_EQ(seat().roundOwed, 0);
    // The scenery is one tall picture that is moved: the hall lies at 0, the clouds at -675 and
    // the summit at -1280. Back at 0 the player stands before the reels again.
    EXPECT_EQ(machine.slot().cabinet().backgroundNode->position(), Vec2(0, 0));
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(ThunderThronePick, LeavingMidPickComesBackToTheSameCoinsAndTier) {
    machine.spin(jars());
    waitForCoins();
    pilot.tap(*machine.waitingPickItem());
    // Both conditions are needed. The coin counts as open before its prize has been shown, and
    // only when the coins accept a tap again is the first pick finished and the second not begun.
    pilot.waitFor([&] { return openCoins() == 1 && zeus().coins()->waitsForTap(); }, "the coin's prize", 60);

    pilot.restartGame();
    machine.enter(SlotKind::DoredeZave);
    waitForCoins();
    // The coin opened before the restart has to be open again, and the minor jar has to stand in
    // the place of the grand one, though the new machine never saw the ball land.
    EXPECT_EQ(openCoins(), 1);
    EXPECT_EQ(pilot.find("minorJackpot")->position(), Vec2(568, 410));
    machine.waitUntilIdle();
    EXPECT_EQ(seat().roundOwed, 0);
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(ThunderThronePick, TheCelebrationCountsTheJackpotUpAndHandsThePickBackOnceHoweverItCloses) {
    int handedBack = 0;
    // The Ref keeps the celebration alive after it has left the scene. The test needs that,
    // because it closes the celebration again after it has been closed.
    const Ref<DoredeZaveJackpotEffectScene> celebration =
        DoredeZaveJackpotEffectScene::open(1, 7'000'000, [&] { ++handedBack; });
    ASSERT_TRUE(celebration);
    // The count starts once the celebration has come in, after 2.2 s, and takes seven seconds.
    pilot.wait(2);
    EXPECT_FALSE(pilot.find<BasePayoutMoney>("jackpotMoneyLabel"));
    // 2 and 7.5 make 9.5 s, a little past the 9.2 s at which the count is done: 2.2 s to come in
    // and seven to count.
    pilot.wait(7.5);
    shot("DoredeZave-celebration");
    const auto* figure = pilot.find<BasePayoutMoney>("jackpotMoneyLabel");
    ASSERT_TRUE(figure);
    EXPECT_EQ(figure->text(), "$7,000,000");
    // Left alone, it waits for the player.
    pilot.wait(20);
    ASSERT_TRUE(pilot.find<DoredeZaveJackpotEffectScene>());
    EXPECT_EQ(handedBack, 0);

    // The pick goes on at once; the celebration plays its way out, and then the pick's music comes back.
    ShowLog log(pilot);
    // The log was started right before the tap, so its own zero is the closing and the time of the
    // music can be read from it directly.
    pilot.tap("collect");
    EXPECT_EQ(handedBack, 1);
    EXPECT_EQ(celebration->timelines().playing(), "close");
    // A second close, and the close by itself, find the pick handed back already.
    celebration->touchClose();
    // Two more ways to close, one after the other. Each of them would hand the pick back on its
    // own; the count has to stay at 1, or the game would go on with the pick twice.
    celebration->popupDelete();
    log.runUntil("sound bgm_zeus_jackpot", 5);
    EXPECT_NEAR(log.timeOf("sound bgm_zeus_jackpot"), 0.5F, kShowLeeway);
    pilot.wait(1);
    EXPECT_EQ(handedBack, 1);
    EXPECT_FALSE(pilot.find<DoredeZaveJackpotEffectScene>());
}

TEST_F(ThunderThronePick, EachJarSharesItsOwnPictureAndTextAndTheSmallestTwoTheGamesPageAlone) {
    const std::string joinMe = " on Dorede Zave slots! Click to claim your Welcome Bonus and play together!";
    // The place in the list is the tier, from the grand at 0 to the mini at 4, and the loop below
    // opens the celebration with it.
    const std::vector<std::pair<std::string, std::string>> shares{
        {"fb_zeus_grand.png", "Fantastic! I just hit a $2,750,000 Grand Jackpot" + joinMe},
        {"fb_zeus_huge.png", "Unbelievable! I just hit a $2,750,000 Huge Jackpot" + joinMe},
        {"fb_zeus_major.png", "Awesome! I just hit a $2,750,000 Major Jackpot" + joinMe},
        {"", ""},
        {"", ""},
    };
    // The login comes first, because a guest who shares is only told to log in, as the next test
    // shows.
    socialPlugin().login();
    for (int tier = 0; tier < std::ssize(shares); ++tier) {
        ASSERT_TRUE(DoredeZaveJackpotEffectScene::open(tier, 2'750'000, [] {}));
        pilot.wait(3);
        GameInfo::setFBKey("someone");
        pilot.tap("share");
        GameInfo::setFBKey("");
        pilot.waitUntilGone<DoredeZaveJackpotEffectScene>({}, 10);
        // The server pays one share a day; the later ones are told so.
        while (auto* told = director().runningScene()->childOfType<BasePopup>()) {
            if (!told->isClosing()) told->close();
            pilot.wait(0.5F);
        }
        ASSERT_FALSE(pilot.socialNetwork().shares().empty());
        const SocialShare& shared = pilot.socialNetwork().shares().back();
        EXPECT_EQ(shared.title, "Vorpa Corvel Slots for Android") << tier;
        EXPECT_EQ(shared.text, shares[tier].second) << tier;
        // A text ends with the empty text whatever it is, so the check of the ending alone would
        // let a picture pass on a tier that should have none. Comparing the two for emptiness
        // closes that gap.
        EXPECT_EQ(shared.image.empty(), shares[tier].first.empty()) << tier;
        EXPECT_TRUE(shared.image.ends_with(shares[tier].first)) << shared.image;
    }
}

TEST_F(ThunderThronePick, AGuestsShareIsToldToLogInAndClosesTheCelebrationWithEverySoundStopped) {
    ASSERT_TRUE(DoredeZaveJackpotEffectScene::open(2, 2'750'000, [] {}));
    pilot.wait(3);
    // A sound is set going by hand, so that there is something besides the celebration's own
    // sounds for the share to stop.
    const int electrified = ZvAudioEngine::getInstance().playEffect(zeus::sound("reelElectrify"), 1, true);
    ASSERT_TRUE(audio().isPlaying(electrified));
    pilot.tap("share");
    EXPECT_FALSE(audio().isPlaying(electrified));
    EXPECT_TRUE(pilot.find<MiniPopup>()) << "the guest is told to log in";
    pilot.waitUntilGone<DoredeZaveJackpotEffectScene>({}, 10);
    // Nothing went out to the network and no reward was asked of the server: the tap did no more
    // than tell the guest and close.
    EXPECT_TRUE(pilot.socialNetwork().shares().empty());
    EXPECT_TRUE(server.requests("receive").empty());
}

// Follows one jackpot through the four places where it appears: the server's balance, the counting
// label, the shared text and the balance at the end. The amount is read from the server as the
// growth of the balance, so the other places are measured against money really paid.
TEST_F(ThunderThronePick, AJackpotCoinIsCelebratedWithTheJarsPrizeSharedAndReachesTheBalanceOnce) {
    machine.spin(jarsOf(1, 1, 0b10011));
    waitForCoins();
    // Taken after the spin has been paid and before the coin is asked for, so that the difference
    // later is the jackpot and nothing else.
    const Chips before = server.balance();
    server.script(coinOf(ZeusCoin::Jackpot));
    pilot.tap(*machine.waitingPickItem());
    pilot.waitFor([&] { return pilot.find<DoredeZaveJackpotEffectScene>() != nullptr; }, "the celebration", 60);
    // The count starts once the celebration has come in, and takes seven seconds.
    pilot.wait(9.5);
    shot("DoredeZave-jackpot-coin");
    // The server has paid as soon as the coin was answered, while the celebration is still on the
    // screen.
    const Chips jackpot = server.balance() - before;
    EXPECT_EQ(jackpot, seat().lastRound.members.at("get_jackpot_money").get<Chips>());
    // With true the amount is written with the dollar sign, as the label has it. The shared text
    // below brings its own sign and so asks for the amount with false.
    EXPECT_EQ(pilot.find<BasePayoutMoney>("jackpotMoneyLabel")->text(), moneyString(jackpot, true));

    socialPlugin().login();
    pilot.wait(1);
    GameInfo::setFBKey("someone");
    pilot.tap("share");
    GameInfo::setFBKey("");
    pilot.waitUntilGone<DoredeZaveJackpotEffectScene>({}, 10);
    // The share's reward flies to the balance; the jackpot, which the balance takes as it closes, does not.
    EXPECT_EQ(std::ssize(pilot.findAll<CollectChipEffect>()), 1);
    ASSERT_FALSE(pilot.socialNetwork().shares().empty());
    EXPECT_THAT(pilot.socialNetwork().shares().back().text,
                testing::HasSubstr(fmt::format("${} Huge Jackpot", moneyString(jackpot, false))));
    // The jackpot is counted once here. Paid again as the celebration closes, or flown to the
    // balance a second time, it would make the sum too large.
    EXPECT_EQ(server.balance(), before + jackpot + BasePopup::kShareReward);
    machine.waitUntilIdle();
    EXPECT_EQ(seat().roundOwed, 0);
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(ThunderThronePick, TheFreeSpinsOfACoinPayTheBalanceSpinBySpin) {
    machine.spin(jarsOf(4, 1, 0b10001));
    waitForCoins();
    server.script(coinOf(ZeusCoin::FreeSpins));
    pilot.tap(*machine.waitingPickItem());
    // Looks for a free spin that wins while more are still to come. On the last one the end of the
    // run would follow, and a payment for that spin could not be told from a payment of the total.
    machine.playUntil([&] { return seat().lastSpin.wasFree && seat().lastSpin.win > 0 && seat().freeSpins > 0; },
                      "a free spin that wins");
    machine.waitForResult();
    // Gives the win the time to fly into the balance before the balance is compared.
    pilot.wait(4);
    // The win went to the balance, and the run keeps no total to pay at its end.
    EXPECT_EQ(machine.slot().freeSpins().totalWin(), 0);
    EXPECT_TRUE(restsOnTheServersBalance());
    machine.playUntil([&] { return !machine.slot().freeSpins().isBonusMode(); }, "the end of the free spins");
    machine.waitUntilIdle();
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(ThunderThronePick, TheFreeSpinsOfTwoCoinsAddUpOnTheCounterOfTheRunThatFollows) {
    machine.spin(jarsOf(4, 2, 0b10001));
    for (int coin = 1; coin <= 2; ++coin) {
        // The count of open coins matters for the second round: just after a tap the coins may
        // still look ready, and without it the second tap could fall before the first coin has
        // opened.
        pilot.waitFor([&] { return zeus().coins() && zeus().coins()->waitsForTap() && openCoins() == coin - 1; },
                      "a coin to open", 120);
        server.script(coinOf(ZeusCoin::FreeSpins));
        pilot.tap(*machine.waitingPickItem());
    }
    machine.playUntil([&] { return zeus().freeSpins().isBonusMode(); }, "the coins' free spins");
    // Read before the first free spin starts, so it is the sum of both coins. The counter has to
    // show this one number and not the share of the second coin alone.
    const int won = seat().freeSpins;
    EXPECT_GE(won, 10);
    EXPECT_EQ(zeus().freeSpins().spinsLeft(), won);
    EXPECT_EQ(shownCount(), std::to_string(won));
    EXPECT_TRUE(pilot.find("_spinsLeftText"));
    machine.waitForReels();
    shot("DoredeZave-free-spin-counter");
    // The spin is taken off as it starts, so the counter is already one lower by the time its
    // reels land, and the server agrees.
    EXPECT_EQ(shownCount(), std::to_string(won - 1));
    EXPECT_EQ(seat().freeSpins, won - 1);
    machine.waitUntilIdle();
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(ThunderThronePick, ACoinWhoseRequestFailsIsToldAndTheCoinsWaitForATapWithoutPostingAgain) {
    machine.spin(jars());
    waitForCoins();
    // The tests of failing requests compare against this number: one more means that the tap asked
    // once, two more that the second tap asked again.
    const std::size_t asked = server.requests("game").size();
    // Only the next game request is lost; the one after it is answered as usual, which lets the
    // same coin be tried again.
    server.dropRequests({.action = "game", .count = 1});
    pilot.tap(*machine.waitingPickItem());
    pilot.waitFor([&] { return pilot.sees(messages::kCheckConnection); }, "the box");
    pilot.wait(0.5);
    shot("DoredeZave-coin-failed");
    // The coins take taps again while the box is still up, and none of them shows as open, since
    // no answer told a face.
    EXPECT_TRUE(zeus().coins()->waitsForTap());
    EXPECT_EQ(openCoins(), 0);
    pilot.wait(5);
    // The lost request counts too, as it was sent. After five seconds there is still only that
    // one, so the game does not ask again without the player.
    EXPECT_EQ(server.requests("game").size(), asked + 1) << "nothing is posted again by itself";

    pilot.tap("yes");
    pilot.tap(*machine.waitingPickItem());
    pilot.waitFor([&] { return openCoins() == 1; }, "the coin", 30);
    EXPECT_EQ(server.requests("game").size(), asked + 2);
    machine.waitUntilIdle();
    EXPECT_EQ(seat().roundOwed, 0);
    EXPECT_TRUE(restsOnTheServersBalance());
}

// A refusal differs from a lost request in that the server has a reason to give. The reason is
// shown first and the connection box follows, which is why yes is tapped twice before the pick can
// go on.
TEST_F(ThunderThronePick, ACoinThatTheServerRefusesShowsItsReasonThenTheBoxAndTheCoinsWaitForATapAgain) {
    constexpr const char* kReason = "This pick has expired.";
    machine.spin(jars());
    waitForCoins();
    const std::size_t asked = server.requests("game").size();
    server.refuseRequests(kReason, 1, {.action = "game", .count = 1});
    pilot.tap(*machine.waitingPickItem());
    pilot.waitToSee(kReason);
    pilot.waitFor([&] { return pilot.sees(messages::kCheckConnection); }, "the box");
    pilot.wait(0.5);
    shot("DoredeZave-coin-refused");
    pilot.tap("yes");
    pilot.tap("yes");
    pilot.wait(2);
    // A refused request could also lead back to the lobby; the check sees that the machine is
    // still the one on the screen.
    ASSERT_TRUE(director().runningScene()->childOfType<DoredeZave>()) << "the player stays at the pick";
    EXPECT_TRUE(zeus().coins()->waitsForTap());
    EXPECT_EQ(openCoins(), 0);
    EXPECT_EQ(server.requests("game").size(), asked + 1) << "nothing is posted again by itself";
    pilot.tap(*machine.waitingPickItem());
    pilot.waitFor([&] { return openCoins() == 1; }, "the coin", 30);
    machine.waitUntilIdle();
    EXPECT_EQ(seat().roundOwed, 0);
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(ThunderThronePick, CoinsToldOutsideTheirFacesAndTiersStillEndThePick) {
    server.rewriteAnswers(
        [](Json& answer) {
            Json& response = answer["response"];
            // Only the answers to coins have this member. The answer to the spin is left as it is,
            // so that the ball still lands on a real jar and the wrong numbers come with the coins
            // alone.
            if (!response.contains("select_value")) return;
            response["select_value"] = "9";
            // The tiers run from 0 to 4, so 7 names no jar. No amounts are checked in this test:
            // it is enough that the pick ends, that nothing stays owed and that the balance is
            // right.
            response["select_jackpot"] = "7";
            response["select_index_list"] = "1,2";
        },
        {.action = "game"});
    machine.spin(jars());
    machine.waitUntilIdle();
    EXPECT_EQ(seat().roundOwed, 0);
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(ThunderThrone, EachReelLandsAsSoonAsTheOneBeforeItHasAndStandsWhereTheServerSaid) {
    machine.spin(spins::loss());
    // No reel waits after its neighbour: the gap is the time that the cells coming in after its stop take.
    const std::vector<int> turned = stepsToStop();
    // 25 steps of a sixtieth make 0.417 s, the gap that the tables of landings further down use as
    // well. One step either way is allowed.
    for (int column = 1; column < std::ssize(turned); ++column) {
        EXPECT_NEAR(turned[column] - turned[column - 1], 25, 1) << "reel " << column;
    }
    machine.waitForResultOfStoppedReels();
    // The window on the screen is compared with the one that the server sent, so landing at the
    // right time on the wrong cells fails too.
    EXPECT_EQ(machine.shownSymbols(), serversWindow());
    machine.waitUntilIdle();
}

// Follows one run of free spins from the reels that win it to the doors that open again. All times
// are counted from a sound or a movement that starts a stage, so a longer spin or run before it
// does not shift the table.
TEST_F(ThunderThrone, CloudsThatTheReelsBringAreLitWithTheWinAndTheShowsOfTheFreeSpinsKeepTheirTimes) {
    ShowLog log(pilot);
    log.watch({"doorNode", "cloudNode", "_backgroundNode", "_iconsNode"});
    machine.next(event(0, OutcomeClass::FreeSpins));
    pilot.tap("spin");
    log.runUntil("sound sfx_zeus_hit");
    // The clouds in a row of reels from the first play on, the rest is dimmed, and the music stops for them.
    const std::vector<BaseIcon*> icons = machine.slot().reels().visibleIcons();
    int lit = 0;
    for (const BaseIcon* icon : icons) {
        // A cloud counts as lit when its animation is there and plays its loop. Clouds off the
        // winning run are in the window without being lit, so they are left out of both the count
        // and the check of dimming.
        const bool isCloud = icon->value == rules::kDoredeZaveBonus && icon->animation() &&
                             icon->animation()->timelines().playing() == "loop";
        lit += isCloud ? 1 : 0;
        if (!isCloud && icon->value != rules::kDoredeZaveBonus) {
            EXPECT_NE(icon->color(), kWhite);
        }
    }
    EXPECT_GE(lit, rules::kDoredeZaveCloudsForFreeSpins);
    EXPECT_FALSE(isUnderWay("DoredeZave/sound/bgm_zeus_normal.mp3"));

    log.runUntil("sound sfx_zeus_narr");
    const Seconds entry = log.timeOf("sound sfx_zeus_narr");
    // One second past the last entry of the table, so that something which comes late is still
    // recorded.
    log.run(12);
    // The symbols are hidden before the scenery moves and shown again as it comes to rest, from
    // 4.5 s to 6.5 s. The clouds part only after that, and the music of the run begins as the way
    // is free.
    log.expectTable(entry, {
                               {3, "sound sfx_zeus_gateClose"},
                               {3, "doorNode door_close"},
                               {4.5, "hides _iconsNode"},
                               {5, "sound sfx_zeus_bonusIn"},
                               {5, "_backgroundNode moves"},
                               {6.5, "_backgroundNode rests"},
                               {6.5, "shows _iconsNode"},
                               {7, "sound sfx_zeus_cloud"},
                               {7, "cloudNode cloud_open"},
                               {11, "sound bgm_zeus_bonus"},
                           });
    EXPECT_EQ(machine.slot().cabinet().backgroundNode->position(), Vec2(0, -675));

    // The run itself is not under test here. The greatest pace only shortens the way to its end.
    machine.chooseSpeed(SpinSpeed::SuperFast);
    log.runUntil("cloudNode cloud_close", 600);
    const Seconds exit = log.timeOf("cloudNode cloud_close");
    log.run(6);
    // The way back runs in the other order: first the clouds close, then the scenery moves down,
    // and last the doors open on the hall.
    log.expectTable(exit, {
                              {0, "sound sfx_zeus_cloud"},
                              {2.5, "hides _iconsNode"},
                              {3, "sound sfx_zeus_bonusOut"},
                              {3, "_backgroundNode moves"},
                              {4.5, "_backgroundNode rests"},
                              {5, "sound sfx_zeus_gateClose"},
                              {5, "doorNode door_open"},
                          });
    EXPECT_EQ(machine.slot().cabinet().backgroundNode->position(), Vec2(0, 0));
    machine.waitUntilIdle();
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(ThunderThronePick, TheWayToTheSummitKeepsItsTimesAndPlacesAndTheBallGathersSpeedAsItFlies) {
    ShowLog log(pilot);
    log.watch({"cloudNode", "_backgroundNode", "_gameUI"});
    machine.spin(jars());
    log.runUntil("sound sfx_zeus_coinSceneIn", 120);
    const Seconds start = log.timeOf("sound sfx_zeus_coinSceneIn");
    log.runUntil("sound bgm_zeus_jackpot");
    // The sky is hidden behind the clouds at 2.7 s, the game's own bars go at 5.2 s, and only then
    // does the climb begin. It takes two seconds here; a pick taken up on entry climbs for four.
    log.expectTable(start, {
                               {0, "sound sfx_zeus_narr"},
                               {2.7, "sound sfx_zeus_cloud"},
                               {2.7, "cloudNode cloud_close"},
                               {5.2, "hides _gameUI"},
                               {5.7, "_backgroundNode moves"},
                               {7.7, "_backgroundNode rests"},
                               {8.4, "sound bgm_zeus_jackpot"},
                           });
    EXPECT_EQ(machine.slot().cabinet().backgroundNode->position(), Vec2(0, -1280));

    // The ball drops 300 onto the highest lit jar, the mini one, from 350 above it, a sixteenth of the way by half its
    // time.
    const Node& ball = *pilot.find("electricBall");
    const Vec2 jar = pilot.find("miniJackpot")->position();
    // The drop takes 0.6 s, so this is half of it. A speed that grows with the fourth power has
    // gone a half to the fourth by then, a sixteenth: 300 / 16 is about 19, and the ball should
    // hang about 331 above the jar.
    log.run(0.3F - kStep);
    EXPECT_NEAR(ball.position().y - jar.y, 350 - 300.0F / 16, 6);
    // Each flight takes its distance at 1800 a second and a fifth of a second more, and is a sixteenth of the way by
    // half its time.
    log.runUntil("sound sfx_zeus_jarThunderStart");
    const Seconds set = log.now();
    // One place is kept for each step of the flight, so the entry in the middle of the list is the
    // place at half the time.
    std::vector<Vec2> path{ball.position()};
    // Counting only from the moment the flight began leaves out the end sound of an earlier
    // landing.
    while (log.countOf("sound sfx_zeus_jarThunderEnd", set) == 0) {
        log.run(kStep);
        path.push_back(ball.position());
    }
    const auto length = [](Vec2 way) { return std::hypot(way.x, way.y); };
    const float distance = length(path.back() - path.front());
    // A flight of 900, for example, takes 900 / 1800 + 0.2 = 0.7 s. The distance is measured from
    // the recorded path, so the check works for whichever jar the ball flies to.
    EXPECT_NEAR(log.now() - set, distance / 1800 + 0.2F, 2 * kStep);
    // Half of the time has brought the ball only a sixteenth of the way, by the same curve as the
    // drop.
    EXPECT_NEAR(length(path[path.size() / 2] - path.front()) / distance, 1.0F / 16, 0.05F);
    machine.waitUntilIdle();
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(ThunderThronePick, ACoinRingsThePlateAndThenSoundsItsResultOnceWhileTheCounterShowsItsChips) {
    machine.spin(jars());
    waitForCoins();
    ShowLog log(pilot);
    log.recordWhole();
    server.script(coinOf(ZeusCoin::TwentyBets));
    pilot.tap(*machine.waitingPickItem());
    log.runUntil("sound sfx_zeus_coinChoice");
    const Seconds answer = log.timeOf("sound sfx_zeus_coinChoice");
    // The coin's chips count up on the win counter over the reels.
    const BasePayoutMoney& counter = *machine.slot().cabinet().winMoneyBigDrawer;
    // The counter goes away again after its count, so the greatest number that it showed while
    // visible is kept. That number must be the whole win.
    Chips counted = 0;
    for (Seconds passed = 0; passed < 6; passed += kStep) {
        log.run(kStep);
        if (counter.isVisible()) counted = std::max(counted, counter.currentValue());
    }
    // The times run from the answer and not from the tap, because the wait for the server lies
    // between the two.
    log.expectTable(answer, {{2, "sound sfx_zeus_coinPlate"}, {3.23F, "sound sfx_zeus_coinResult"}});
    EXPECT_EQ(log.countOf("sound sfx_zeus_coinResult", answer), 1);
    EXPECT_EQ(counted, seat().lastRound.win);
    // The caption asked once, as the plate came in: the next coin waits without it.
    pilot.waitFor([&] { return zeus().coins()->waitsForTap(); }, "the next coin", 5);
    pilot.wait(0.5);
    // The search starts a second after the answer, which leaves the first caption out. Nothing may
    // be found after it, although the coins are waiting again.
    EXPECT_EQ(log.countOf("pickCoinText once", answer + 1), 0);
    shot("DoredeZave-pick-again");
    machine.waitUntilIdle();
    EXPECT_TRUE(restsOnTheServersBalance());
}

// On entry there was no spin before the climb, so the clouds and their sound are missing, and the
// doors close in their place. Music and bars are timed from that closing.
TEST_F(ThunderThronePick, APickTakenUpOnEntryClimbsBehindTheDoorsInItsOwnTime) {
    machine.spin(jars());
    waitForCoins();
    pilot.restartGame();
    machine.enter(SlotKind::DoredeZave);
    ShowLog log(pilot);
    log.watch({"doorNode", "_backgroundNode", "_gameUI"});
    log.runUntil("doorNode door_close");
    const Seconds start = log.timeOf("doorNode door_close");
    log.runUntil("sound bgm_zeus_jackpot");
    log.expectTable(start, {
                               {0, "sound sfx_zeus_gateClose"},
                               {2.5, "hides _gameUI"},
                               {4, "sound sfx_zeus_coinSceneIn"},
                               {4, "_backgroundNode moves"},
                               {8, "_backgroundNode rests"},
                               {9, "sound bgm_zeus_jackpot"},
                           });
    machine.waitUntilIdle();
    EXPECT_TRUE(restsOnTheServersBalance());
}

// Looks at a few kinds and, above all, at the sounds that must not come: the shows are built from
// shared stages, and one stage put into the wrong group would be heard here.
TEST_F(ThunderThrone, EachEventStagesItsSoundsAtTheirTimes) {
    struct Show {
        int kind;
        OutcomeClass outcomeClass;
        std::vector<std::pair<Seconds, std::string>> sounds;
        /// Sounds that this show never makes before its release.
        std::vector<std::string> absent;
    };
    const std::vector<Show> shows{
        {1,
         OutcomeClass::FreeSpins,
         {{4, "sound sfx_zeus_signPhase2"},
          {5, "sound sfx_zeus_signPhase2_title_machine"},
          {9, "sound sfx_zeus_signPhase3"},
          {9, "sound sfx_zeus_sign_BG"}},
         {"sound sfx_zeus_narr", "sound sfx_zeus_signPhase1_thunderRumble"}},
        {3,
         OutcomeClass::FreeSpins,
         {{4, "sound sfx_zeus_signPhase2"},
          {9, "sound sfx_zeus_signPhase3_ThunderOnly"},
          {9, "sound sfx_zeus_sign_BG"}},
         {"sound sfx_zeus_signPhase3"}},
        {6, OutcomeClass::Feature, {{5, "sound sfx_zeus_sign_BG"}}, {"sound sfx_zeus_signPhase3"}},
        {9, OutcomeClass::Feature, {}, {"sound sfx_zeus_signPhase1_thunderRumble"}},
        {10, OutcomeClass::Feature, {{0, "sound sfx_zeus_signPhase1_thunderRumble"}}, {}},
    };
    for (const Show& show : shows) {
        ShowLog log(pilot);
        machine.spin(event(show.kind, show.outcomeClass));
        log.runUntil("sound sfx_zeus_signPhase1");
        const Seconds start = log.timeOf("sound sfx_zeus_signPhase1");
        // Dionysus holds the reels for five seconds, so his shows are followed for 4.5 s, up to
        // just before the release. The others are followed for 14 s, which takes in the last
        // sounds of their tables at nine.
        log.run(std::min(14.0F, rules::isDionysus(rules::ZeusEvent{show.kind}) ? 4.5F : 14.0F));
        log.expectTable(start, show.sounds);
        for (const std::string& sound : show.absent) {
            EXPECT_EQ(log.countOf(sound, start), 0) << sound << " in the show of " << show.kind;
        }
        // The name has to match as a whole: the storm of kind 3 plays a sound that begins with the
        // same letters and goes on with _ThunderOnly, and it must count as none here.
        EXPECT_EQ(log.countOf("sound sfx_zeus_signPhase3", start), show.kind == 1 ? 1 : 0) << show.kind;
        machine.waitUntilIdle();
        EXPECT_TRUE(restsOnTheServersBalance()) << show.kind;
    }
}

TEST_F(ThunderThrone, FreeSpinsTakenUpOnEntryClimbBehindTheDoorsAndSpinOnAfterSevenSeconds) {
    machine.spin(event(0, OutcomeClass::FreeSpins));
    machine.playUntil([&] { return machine.slot().freeSpins().isBonusMode(); }, "the free spins");
    pilot.restartGame();
    machine.enter(SlotKind::DoredeZave);
    ShowLog log(pilot);
    log.watch({"doorNode", "cloudNode", "_backgroundNode", "_iconsNode"});
    // The requests so far are the baseline. The mark is then set by the first spin that goes
    // beyond them, whatever was posted during the login and the entry.
    const int posted = spinsPosted();
    log.watchWhen("spins", [&] { return spinsPosted() > posted; });
    log.runUntil("doorNode door_close");
    const Seconds start = log.timeOf("doorNode door_close");
    log.runUntil("spins", 10);
    // Against the entry from normal play there is no award to announce, so the doors close at once
    // and not after three seconds. The first spin follows at seven seconds instead of eleven.
    log.expectTable(start, {
                               {0, "sound sfx_zeus_gateClose"},
                               {1.5, "hides _iconsNode"},
                               {2, "sound sfx_zeus_bonusIn"},
                               {2, "_backgroundNode moves"},
                               {3.5, "_backgroundNode rests"},
                               {3.5, "shows _iconsNode"},
                               {4, "sound sfx_zeus_cloud"},
                               {4, "cloudNode cloud_open"},
                               {7, "spins"},
                           });
    EXPECT_EQ(machine.slot().cabinet().backgroundNode->position(), Vec2(0, -675));
    machine.waitUntilIdle();
    EXPECT_TRUE(restsOnTheServersBalance());
}

// Two things in one run of a single coin: the popping of the number that the coin brings, and the
// way from the summit down to the clouds once no coin is left to pick.
TEST_F(ThunderThronePick, TheCountOfACoinsFreeSpinsPopsThriceAndThePlateLeavesThreeSecondsAfterTheLastCoin) {
    machine.spin(jarsOf(4, 1, 0b10001));
    waitForCoins();
    ShowLog log(pilot);
    log.watch({"cloudNode", "_backgroundNode"});
    BasePayoutMoney* count = nullptr;
    // The mark also stores the label it found, so that the test has hold of it from the first step
    // in which it can be seen.
    log.watchWhen("pops", [&] {
        count = pilot.find<BasePayoutMoney>("freeSpinLabel");
        return count && count->scale().x > 0;
    });
    server.script(coinOf(ZeusCoin::FreeSpins));
    pilot.tap(*machine.waitingPickItem());
    log.runUntil("pops");
    // The Ref keeps the label alive, since it may be removed from the scene as it goes away while
    // its size is still being read.
    const Ref<BasePayoutMoney> popping = count;
    // Up to 1.1 and back to 1 in twice 0.132 s, again after 0.726 s, and after 0.957 s once more up and away. It was
    // first seen a step after it began.
    const Seconds popped = log.timeOf("pops") - kStep;
    // The pops add up like this: up and down is 0.264 s, a rest of 0.726 s brings 0.99, the second
    // pop ends at 1.254, a rest of 0.957 s brings 2.211, and the last one peaks at 2.343 before
    // the label shrinks away. The entry at 0.9 lies in the first rest.
    for (const auto& [at, scale] : std::vector<std::pair<Seconds, float>>{
             {0.132F, 1.1F}, {0.264F, 1}, {0.9F, 1}, {1.122F, 1.1F}, {1.254F, 1}, {2.343F, 1.1F}, {2.5F, 0}}) {
        // It runs only what is left until the next time, measured from the first pop, so the
        // rounding to whole steps does not add up over the seven checks.
        log.run(at - (log.now() - popped));
        EXPECT_NEAR(popping->scale().x, scale, 0.08F) << at;
    }
    log.runUntil("sound sfx_zeus_coinSceneOut");
    const Seconds end = log.timeOf("sound sfx_zeus_coinSceneOut");
    log.run(12);
    // The scenery moves for 1.5 s, from the summit to the clouds and not to the hall, because the
    // free spins follow right away.
    log.expectTable(end, {
                             {3, "sound sfx_zeus_coinPlate"},
                             {5.5, "_backgroundNode moves"},
                             {7, "_backgroundNode rests"},
                             {7.5, "sound sfx_zeus_cloud"},
                             {7.5, "cloudNode cloud_open"},
                             {11, "sound bgm_zeus_bonus"},
                         });
    EXPECT_EQ(machine.slot().cabinet().backgroundNode->position(), Vec2(0, -675));
    machine.waitUntilIdle();
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(ThunderThrone, CloudsWonWithinFreeSpinsAwardMoreWithoutAPanAndTheNextSpinFollowsFourSecondsLater) {
    machine.spin(event(0, OutcomeClass::FreeSpins));
    machine.playUntil([&] { return machine.slot().freeSpins().isBonusMode(); }, "the free spins");
    // The first free spin is left to end before the next outcome is queued, so that the retrigger
    // lands on the second one.
    machine.waitForResult();
    machine.next(event(0, OutcomeClass::FreeSpins));
    ShowLog log(pilot);
    log.watch({"_backgroundNode"});
    log.runUntil("sound sfx_zeus_narr", 120);
    const Seconds award = log.timeOf("sound sfx_zeus_narr");
    const int posted = spinsPosted();
    log.watchWhen("spins", [&] { return spinsPosted() > posted; });
    log.runUntil("spins", 10);
    log.expectTable(award, {{4, "spins"}});
    // A time below zero means that the log has no such moment. The clouds already surround the
    // player, so a movement here would carry the scenery away from them.
    EXPECT_LT(log.timeOf("_backgroundNode moves", award), 0) << "the sky stays among the clouds";
    machine.waitUntilIdle();
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(ThunderThrone, TheWinningSymbolsOfAFreeSpinPlayAtSuperFastPaceToo) {
    machine.spin(event(0, OutcomeClass::FreeSpins));
    machine.playUntil([&] { return machine.slot().freeSpins().isBonusMode(); }, "the free spins");
    machine.chooseSpeed(SpinSpeed::SuperFast);
    machine.next({.outcomeClass = OutcomeClass::SmallWin});
    machine.waitForResult();
    // The symbols begin to play with the result; a fifth of a second later they have to be seen in
    // motion and must not have been skipped for the sake of the pace.
    pilot.wait(0.2F);
    shot("DoredeZave-super-fast-win");
    int playing = 0;
    for (const BaseIcon* icon : machine.slot().reels().visibleIcons()) {
        if (!icon->isHit) continue;
        ASSERT_TRUE(icon->animation());
        EXPECT_EQ(icon->animation()->timelines().playing(), "loop");
        EXPECT_TRUE(icon->animation()->isVisible());
        ++playing;
    }
    // Guards the loop above, which checks nothing if no symbol is marked as hit.
    EXPECT_GE(playing, 2);
    machine.waitUntilIdle();
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(ThunderThrone, TheStopThatAnEventGivesBackAtItsReleaseStopsNothingInThatSpin) {
    ShowLog log(pilot);
    // The button is looked up at each step, since it may not be there yet when the mark is set up.
    // It counts as given back only when it can be pressed.
    log.watchWhen("stop given back", [&] {
        const auto* stop = pilot.find<Button>("spinStop");
        return stop && stop->isEnabled();
    });
    machine.spin(event(9, OutcomeClass::Feature));
    log.runUntil("sound sfx_zeus_signPhase1");
    const Seconds start = log.timeOf("sound sfx_zeus_signPhase1");
    log.runUntil("stop given back", 10);
    log.expectTable(start, {{5, "stop given back"}});
    pilot.tap("spinStop");
    // The reels land one after another as they would have.
    const std::vector<int> turned = stepsToStop();
    for (int column = 1; column < std::ssize(turned); ++column) {
        EXPECT_NEAR(turned[column] - turned[column - 1], 25, 1) << "reel " << column;
    }
    machine.waitUntilIdle();
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(ThunderThrone, MidasGildsTheWindowFromTheTopLeftAndItsLinesGoByInTurnUndrawn) {
    machine.spin(event(7, OutcomeClass::Feature));
    machine.waitForReels();
    // Each diagonal turns 0.15 s after the one above and to the left of it.
    const Reels& reels = machine.slot().reels();
    std::map<std::pair<int, int>, Seconds> turned;
    // Looks at each cell after each step for three seconds and keeps the first moment at which it
    // turns. Later steps don't overwrite that moment, as the same animation goes on playing.
    for (Seconds passed = 0; passed < 3; passed += kStep) {
        for (int row = 0; row < reels.rows(); ++row) {
            for (int column = 0; column < reels.columns(); ++column) {
                const BaseIcon& icon = reels.at({row, column});
                if (!turned.contains({row, column}) && icon.animation() &&
                    icon.animation()->timelines().playing() == "trans_gold")
                    turned[{row, column}] = passed;
            }
        }
        pilot.step();
    }
    ASSERT_EQ(std::ssize(turned), reels.rows() * reels.columns());
    // The highest row has the greatest number, so this is the top left cell, where the gold
    // begins.
    const Seconds first = turned[{reels.rows() - 1, 0}];
    for (const auto& [cell, at] : turned) {
        const auto [row, column] = cell;
        // The delay grows with the rows below the top and with the reels from the left. In a
        // window of three rows and five reels the bottom right cell is 2 + 4 = 6 diagonals on and
        // turns 0.9 s after the first.
        EXPECT_NEAR(at - first, 0.15F * static_cast<float>(reels.rows() - 1 - row + column), kShowLeeway)
            << row << ", " << column;
    }
    machine.waitForResultOfStoppedReels();
    // Every line wins: one run after another is lit, and the rest dimmed, with no line drawn.
    pilot.wait(0.1F);
    const std::vector<rules::Cell> lit = machine.litCells();
    // With one symbol all over the window a line wins along its whole length, so exactly one cell
    // in each reel is lit.
    EXPECT_EQ(std::ssize(lit), reels.columns());
    // Each line has 1.1 s, so after this wait the next one has its turn and the lit cells have to
    // be different ones.
    pilot.wait(1.1F);
    EXPECT_EQ(std::ssize(machine.litCells()), reels.columns());
    EXPECT_NE(machine.litCells(), lit);
    shot("DoredeZave-midas-cycle");
    EXPECT_THAT(machine.shownLines(), testing::IsEmpty());
    machine.waitUntilIdle();
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(ThunderThrone, AStormOfTwentyEndsItsLightningAndStrikesTheMiddleRowBeforeItsFreeSpinsAreAnnounced) {
    ShowLog log(pilot);
    // The lines are left out, since they go by in turn at times of their own and would only fill
    // the record.
    recordShow(log, false);
    markTheReelsRest(log);
    const Reels& reels = machine.slot().reels();
    machine.spin(event(2, OutcomeClass::FreeSpins));
    log.runUntil("the reels rest", 30);
    const Seconds stood = log.timeOf("the reels rest");
    log.runUntil("sound sfx_zeus_narr", 10);
    log.run(0.1F);
    // A larger win would open a popup, and the award would wait for it. The times below hold only
    // without one, so the test stops here if the server sent more.
    ASSERT_LT(seat().lastSpin.win, 300 * lineBet()) << "a win with no popup";
    // The result, then the lightning ends and the middle row is struck; three seconds on, the award.
    const Seconds after = 0.8F;
    const Seconds announced = after + 3;
    std::vector<ShowEntry> record{
        {0, "sound eff_reel_stop"},
        {after, "titleParentNode/Node eff_blue_end"},
        {after + 0.3F, "sound sfx_zeus_sign_symbolDown"},
        {announced, "sound sfx_zeus_narr"},
        {announced, "titleParentNode/Node end"},
        {announced, "_bonusIn once"},
    };
    // One bolt for each reel, all at the same moment, since only a single row is struck.
    for (int column = 0; column < reels.columns(); ++column) {
        record.push_back({after + 0.3F, "titleParentNode/Node eff_bonus"});
    }
    // What the spin won flies to the balance as it would from any spin.
    if (seat().lastSpin.win > 0) record.push_back({after, "sound sfx_zeus_hit"});
    // What flies and ticks depends on the amount won, so these moments are taken over as they came
    // and are not tested here.
    for (const std::string_view other : {"Node coin_spin", "sound eff_coin_short"}) {
        std::ranges::copy(log.momentsWith(other, stood), std::back_inserter(record));
    }
    log.expectRecord(stood, record, {ShowKind::Sound, ShowKind::Music, ShowKind::Timeline, ShowKind::Request});
    // The clouds have fallen into the middle row, the second from the bottom.
    for (int column = 0; column < reels.columns(); ++column) {
        EXPECT_EQ(reels.at({1, column}).value, rules::kDoredeZaveBonus) << column;
    }
    machine.waitUntilIdle();
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(ThunderThrone, AStormOfThirtyStrikesCloudsIntoTheWindowRowByRowFromTheBottom) {
    machine.spin(event(1, OutcomeClass::FreeSpins));
    ShowLog log(pilot);
    const Reels& reels = machine.slot().reels();
    // One mark for each row, with the row captured by value: the marks are checked long after this
    // loop has ended.
    for (int row = 0; row < reels.rows(); ++row) {
        log.watchWhen(fmt::format("row {} clouded", row), [&reels, row] {
            for (int column = 0; column < reels.columns(); ++column) {
                if (reels.at({row, column}).value != rules::kDoredeZaveBonus) return false;
            }
            return true;
        });
    }
    log.runUntil("sound sfx_zeus_sign_symbolDown", 60);
    const Seconds struck = log.timeOf("sound sfx_zeus_sign_symbolDown");
    log.run(1.5);
    shot("DoredeZave-storm-of-thirty");
    // A row is struck every 0.3 s, and its clouds lie there 0.33 s after its bolt: 0 + 0.33, 0.3 +
    // 0.33 and 0.6 + 0.33.
    log.expectTable(struck, {{0.33F, "row 0 clouded"}, {0.63F, "row 1 clouded"}, {0.93F, "row 2 clouded"}});
    // A bolt sounds for each row as it falls.
    for (const Seconds at : {0.3F, 0.6F}) {
        // The search starts one step early, so a bolt that falls just ahead of its time is found
        // and not passed over for the next one.
        EXPECT_NEAR(log.timeOf("sound sfx_zeus_sign_symbolDown", struck + at - kStep) - struck, at, kShowLeeway);
    }
    EXPECT_EQ(log.countOf("sound sfx_zeus_sign_symbolDown", struck), 3);
    machine.waitUntilIdle();
    EXPECT_TRUE(restsOnTheServersBalance());
}

// A small total and a big one are run in turn. Only the big one opens a popup, and the end of the
// run must then wait until the player has seen it off.
TEST_F(ThunderThrone, TheEndOfFreeSpinsStartsAsTheirTotalFliesAndTwoSecondsAfterABigOnesPopup) {
    for (const OutcomeClass win : {OutcomeClass::SmallWin, OutcomeClass::BigWin}) {
        machine.spin(event(0, OutcomeClass::FreeSpins));
        machine.playUntil([&] { return machine.slot().freeSpins().isBonusMode(); }, "the free spins");
        // One free spin wins, the others lose.
        machine.next({.outcomeClass = win});
        // Starts at 1 because the winning spin is queued already. The number of spins left does
        // not change in here, as the queue is filled before any of them starts.
        for (int spin = 1; spin < machine.slot().freeSpins().spinsLeft(); ++spin) {
            machine.next({.outcomeClass = OutcomeClass::Loss});
        }
        ShowLog log(pilot);
        log.watch({"cloudNode"});
        log.watchWhen("coins fly", [&] { return pilot.find<CollectChipEffect>() != nullptr; });
        // The log answers below zero until the clouds have closed. Popups are closed as they come,
        // since the run would wait at them, and the limit keeps a run that never ends from hanging
        // the test.
        while (log.timeOf("cloudNode cloud_close") < 0) {
            auto* popup = director().runningScene()->childOfType<BasePopup>();
            if (popup && !popup->isClosing()) popup->close();
            log.run(kStep);
            ASSERT_LT(log.now(), 600);
        }
        const bool isBig = win == OutcomeClass::BigWin;
        // The difference is the popup's: the small total starts the way back in the same moment as
        // its coins fly, the big one two seconds later.
        log.expectTable(log.timeOf("coins fly"), {{isBig ? 2.0F : 0.0F, "cloudNode cloud_close"}});
        machine.waitUntilIdle();
        EXPECT_TRUE(restsOnTheServersBalance());
    }
}

TEST_F(ThunderThronePick, TheCoinsLieUnderTheMachinesPictureAndPayOnceTheirFaceHasPopped) {
    machine.spin(jars());
    waitForCoins();
    DoredeZaveSelectMode& coins = *zeus().coins();
    EXPECT_EQ(coins.parent(), machine.slot().cabinet().gameBasePositionNode.get());
    // The plate hangs on a node that the cabinet moves and scales, so its place is given relative
    // to that node. With a scale of one it adds no size of its own.
    EXPECT_EQ(coins.position(), Vec2(-568, -660));
    EXPECT_EQ(coins.scale(), Vec2(1, 1));

    ShowLog log(pilot);
    log.watchWhen("coin opened", [&] {
        // The nodes are named from 0 to 4. A coin has opened when its closed picture is hidden,
        // whichever of the five it was.
        return std::ranges::any_of(std::array{0, 1, 2, 3, 4}, [&](int coin) {
            const Node* closed = coins.findChild(fmt::format("selectNode{}", coin));
            return closed && !closed->isVisible();
        });
    });
    log.watchWhen("chips shown", [&] { return machine.slot().cabinet().winMoneyBigDrawer->isVisible(); });
    server.script(coinOf(ZeusCoin::TenBets));
    pilot.tap(*machine.waitingPickItem());
    log.runUntil("chips shown", 20);
    log.expectTable(log.timeOf("coin opened"), {{0.2F, "chips shown"}});
    log.run(0.8F);
    shot("DoredeZave-coin-chips");
    machine.waitUntilIdle();
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(ThunderThronePick, AMinorJackpotIsPaidAsChipsAndACoinToldChipsAndSpinsPaysTheChips) {
    // The ball lands on the minor jar.
    machine.spin(jars());
    waitForCoins();
    // No tier is -1, so the number stays as it is if the jar is never told.
    int toldTier = -1;
    const Subscription told = subscribe(events::kZeusSetJackpotKind, [&](int tier) { toldTier = tier; });
    server.script(coinOf(ZeusCoin::Jackpot));
    pilot.tap(*machine.waitingPickItem());
    const BasePayoutMoney& counter = *machine.slot().cabinet().winMoneyBigDrawer;
    // Both parts are needed: the counter is hidden before the chips come, and while it counts it
    // shows less than the prize.
    pilot.waitFor([&] { return counter.isVisible() && !counter.isCounting(); }, "the jackpot's chips", 20);
    EXPECT_EQ(counter.currentValue(), seat().lastRound.members.at("get_jackpot_money").get<Chips>());
    // The celebration belongs to the great jars. A minor jackpot, tier 3, goes over the counter
    // like the chips of any coin.
    EXPECT_FALSE(pilot.find<DoredeZaveJackpotEffectScene>());
    EXPECT_EQ(toldTier, 3);

    server.rewriteAnswers(
        [](Json& answer) {
            Json& response = answer["response"];
            if (!response.contains("select_value")) return;
            // The answer now says two things at once, chips from the scripted face and free spins
            // from these members. The face decides, and the number of free spins must not pop up.
            response["is_freespin"] = "1";
            response["get_freespin"] = "5";
        },
        {.action = "game"});
    pilot.waitFor([&] { return zeus().coins()->waitsForTap(); }, "the next coin", 20);
    server.script(coinOf(ZeusCoin::TwentyBets));
    pilot.tap(*machine.waitingPickItem());
    pilot.waitFor([&] { return counter.isVisible() && !counter.isCounting(); }, "the coin's chips", 20);
    EXPECT_EQ(counter.currentValue(), seat().lastRound.win);
    pilot.wait(1);
    const auto* spins = pilot.find<BasePayoutMoney>("freeSpinLabel");
    // The label may never have been made, or may stand there from before at no size. Either way
    // the player sees nothing of it.
    EXPECT_TRUE(spins == nullptr || spins->scale().x == 0);
    machine.waitUntilIdle();
    EXPECT_TRUE(restsOnTheServersBalance());
}

// Puts the whole way to the coins into one table. Stages that other tests time from their own
// start appear here from the moment the reels stand, so a gap between two stages would show.
TEST_F(ThunderThronePick, JarsOfThunderFallIntoTheWindowAndLeadOverTheCloudsToTheJarAndItsCoins) {
    ShowLog log(pilot);
    recordShow(log, false);
    markTheReelsRest(log);
    const Reels& reels = machine.slot().reels();
    // A single jar: the ball drops onto it and lands without a flight.
    machine.spin(jarsOf(2, 3, 0b00100));
    log.runUntil("the reels rest", 30);
    const Seconds stood = log.timeOf("the reels rest");
    log.watchWhen("the coins wait", [&] { return zeus().coins() && zeus().coins()->waitsForTap(); });
    log.runUntil("the coins wait", 60);
    log.run(1.5F);
    // The jars fall row by row from the bottom as the red lightning ends; five seconds on, the caption of the coins,
    // the clouds, the climb, the ball, the jar that takes the grand jar's place, and the plate of coins.
    std::vector<ShowEntry> record{
        {0, "sound eff_reel_stop"},           {0.8F, "titleParentNode/Node eff_red_end"},
        {5.8F, "sound sfx_zeus_narr"},        {5.8F, "sound sfx_zeus_coinSceneIn"},
        {5.8F, "titleParentNode/Node end"},   {5.8F, "titleParentNode/Node 3flip"},
        {8.5F, "sound sfx_zeus_cloud"},       {8.5F, "cloudNode cloud_close"},
        {14.2F, "music bgm_zeus_jackpot"},    {14.8F, "sound sfx_zeus_jarThunderEnd"},
        {14.8F, "sound sfx_zeus_jarThunder"}, {14.8F, "sound sfx_zeus_jarThunderMaintain"},
        {14.8F, "electricAura aura_in"},      {16, "electricAura aura_out"},
        {17, "sound sfx_zeus_coinPlate"},     {20.2F, "sound sfx_zeus_coinPlate"},
        {21.23F, "pickCoinText once"},
    };
    // The coins come in at rest.
    for (int coin = 0; coin < DoredeZaveSelectMode::kCoins; ++coin) {
        record.push_back({20.2F, fmt::format("selectNode{} none", coin)});
    }
    // Three rows, 0.3 s apart, with the first at the result. Each has one sound but a bolt for
    // each reel.
    for (const float row : {0.8F, 1.1F, 1.4F}) {
        record.push_back({row, "sound sfx_zeus_sign_symbolDown"});
        for (int column = 0; column < reels.columns(); ++column) {
            record.push_back({row, "titleParentNode/Node eff_jackpot"});
        }
    }
    // What the spin won flies to the balance as it would from any spin.
    if (seat().lastSpin.win > 0) record.push_back({0.8F, "sound sfx_zeus_hit"});
    for (const std::string_view flight : {"Node coin_spin", "sound eff_coin_short"}) {
        std::ranges::copy(log.momentsWith(flight, stood), std::back_inserter(record));
    }
    log.expectRecord(stood, record, {ShowKind::Sound, ShowKind::Music, ShowKind::Timeline, ShowKind::Request});
    machine.waitUntilIdle();
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(ThunderThronePick, AFreeSpinCoinOpensRingsItsResultAndGivesTheCoinsBackThreeSecondsAfterItsCount) {
    machine.spin(jarsOf(4, 2, 0b10001));
    waitForCoins();
    // The plate has come in and its caption has played.
    pilot.wait(3);
    ShowLog log(pilot);
    recordShow(log, false);
    server.script(coinOf(ZeusCoin::FreeSpins));
    pilot.tap(*machine.waitingPickItem());
    const Seconds tapped = log.now();
    log.runUntil("sound sfx_zeus_coinChoice", 5);
    // The waits for the answer and for the count are measured and not fixed, so the table below
    // tests what follows them and not the speed of the server.
    const Seconds answer = log.timeOf("sound sfx_zeus_coinChoice") - tapped;
    log.runUntil("sound sfx_zeus_narr", 10);
    const Seconds count = log.timeOf("sound sfx_zeus_narr") - tapped;
    log.run(4);
    // Counts from 0, as the nodes do, and so asks for the item one higher. It ends because the
    // answer has opened one of the coins by now.
    int picked = 0;
    while (!zeus().coins()->item(picked + 1).isOpen)
        ++picked;
    std::vector<ShowEntry> record{
        {0, "sound sfx_zeus_coinTouch"},          {0, "posts game"},
        {answer, "sound sfx_zeus_coinChoice"},    {answer, fmt::format("selectNode{} once", picked)},
        {answer + 2, "sound sfx_zeus_coinPlate"}, {answer + 3.23F, "sound sfx_zeus_coinResult"},
        {count, "sound sfx_zeus_narr"},           {count, "_bonusIn once"},
    };
    // The other coins step back as the answer comes and return to rest three seconds after the
    // count, which is when they can be tapped again.
    for (int coin = 0; coin < DoredeZaveSelectMode::kCoins; ++coin) {
        if (coin == picked) continue;
        record.push_back({answer, fmt::format("selectNode{} none2", coin)});
        record.push_back({count + 3, fmt::format("selectNode{} none", coin)});
    }
    log.expectRecord(tapped, record, {ShowKind::Sound, ShowKind::Music, ShowKind::Timeline, ShowKind::Request});
    // The count comes as the face has popped, a fifth of a second after the coin has opened.
    const Node& face = *zeus().coins()->findChild(fmt::format("resultExist{}", picked));
    EXPECT_FLOAT_EQ(face.scale().x, 1);
    // The picture of the closed coin is hidden as the coin opens. Its face then takes a fifth of a
    // second to reach full size, and the count must not start before that.
    EXPECT_NEAR(tapped + count - log.timeOf(fmt::format("hides selectNode{}", picked), tapped), 0.2F, kShowLeeway);
    machine.waitUntilIdle();
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(ThunderThronePick, ABallWithASingleJarLandsWithItsThunderStillHumming) {
    machine.spin(jarsOf(4, 1, 0b10000));
    pilot.waitFor([&] { return pilot.find("electricBall") != nullptr; }, "the ball", 60);
    ShowLog log(pilot);
    Node& aura = *zeus().summit()->findChild("electricAura");
    // With one lit jar there is no flight whose end could be waited for, so the landing is read
    // from the light around the jar as it fades out.
    log.watchWhen("landed", [&] { return aura.timelines().playing() == "aura_out"; });
    log.runUntil("landed", 5);
    // It lands 1.2 s after it struck the jar.
    EXPECT_NEAR(log.timeOf("landed") - log.timeOf("sound sfx_zeus_jarThunderMaintain"), 1.2F, kShowLeeway);
    // The hum goes on past the landing. Stopping it together with the light would cut it off.
    EXPECT_TRUE(isUnderWay("DoredeZave/sound/sfx_zeus_jarThunderMaintain.mp3"));
    machine.waitUntilIdle();
    EXPECT_TRUE(restsOnTheServersBalance());
}

// The entry made by the fixture has already counted up, so the game is restarted to see the count
// from its beginning.
TEST_F(ThunderThrone, ThePlaqueCountsUpToItsFirstPrizeAndTakesEachResultsPoolBeforeASignsDelay) {
    pilot.restartGame();
    machine.enter(SlotKind::DoredeZave);
    auto& zeus = dynamic_cast<DoredeZave&>(machine.slot());
    const auto& plaque = *pilot.find<BasePayoutMoney>("grandJackpotLabel");
    // From nothing, over three seconds.
    EXPECT_TRUE(plaque.isCounting());
    // Right after the entry the plaque must still be far below its prize; a label that shows the
    // prize at once would be above this already.
    EXPECT_LT(plaque.currentValue(), 500 * zeus.totalBet());
    pilot.wait(3.1F);
    EXPECT_FALSE(plaque.isCounting());
    // While it counts, the label's current value lies somewhere on the way. The value it is
    // heading for is what it has been told, so the two states can be compared alike.
    const auto shown = [&] { return plaque.isCounting() ? plaque.targetValue() : plaque.currentValue(); };
    // Worked out from the pool in the latest answer by the rules themselves, for tier 0 and the
    // present bet. It changes as soon as the answer is in, and the plaque only later.
    const auto prize = [&] {
        const Chips pool = GameInfo::getJSON("response")["jackpot_prize_pool"].toChips();
        return rules::kDoredeZaveJackpots.label(0, zeus.totalBet(), pool);
    };
    const Chips before = shown();
    server.rewriteAnswers([](Json& answer) { answer["response"]["jackpot_prize_pool"] = "9000000000"; },
                          {.action = "game"});
    machine.spin(event(8, OutcomeClass::Feature));
    machine.waitForReels();
    // The answer with the new pool has long been here, but the plaque must not give it away while
    // the reels have only just stopped.
    EXPECT_EQ(shown(), before);
    EXPECT_NE(prize(), before);
    // 0.9 s is just past the result at 0.8 s and well before the sign of Midas lets the win go at
    // 5.3 s. So the plaque is seen not to wait for the sign.
    pilot.wait(0.9F);
    EXPECT_EQ(shown(), prize());
    machine.waitUntilIdle();
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(ThunderThrone, FreeSpinsTakenUpOnEntryShowTheirCounterAtOnceInTheSingularForOne) {
    machine.spin(event(0, OutcomeClass::FreeSpins));
    // Stops at one spin left, where the wording changes: the entry that follows has to choose the
    // singular by itself, with no earlier number to change from.
    machine.playUntil([&] { return machine.slot().freeSpins().spinsLeft() == 1; }, "the last free spin but one");
    machine.waitForResult();
    pilot.restartGame();
    machine.enter(SlotKind::DoredeZave);
    EXPECT_TRUE(machine.slot().cabinet().bonusIndicator->isVisible());
    EXPECT_EQ(shownCount(), "1");
    EXPECT_TRUE(pilot.find("_spinLeftText"));
    EXPECT_FALSE(pilot.find("_spinsLeftText"));
    machine.waitUntilIdle();
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(ThunderThrone, FreeSpinsWonWithinFreeSpinsJoinTheCounterOnlyAsTheNextSpinStarts) {
    machine.spin(event(0, OutcomeClass::FreeSpins));
    machine.playUntil([&] { return machine.slot().freeSpins().isBonusMode(); }, "the free spins");
    machine.waitForResult();
    machine.next(event(0, OutcomeClass::FreeSpins));
    ShowLog log(pilot);
    log.runUntil("sound sfx_zeus_narr", 120);
    // The number on the counter while the award is being announced. It must stay until the next
    // spin starts, although the server has added the new spins already.
    const std::string counted = shownCount();
    const int posted = spinsPosted();
    log.watchWhen("spins", [&] { return spinsPosted() > posted; });
    log.watchWhen("the count changes", [&] { return shownCount() != counted; });
    log.runUntil("spins", 10);
    // One more step, so that a change made in the same step as the request, but noticed after it,
    // is still in the log.
    log.run(kStep);
    EXPECT_NEAR(log.timeOf("the count changes"), log.timeOf("spins"), kShowLeeway);
    EXPECT_EQ(shownCount(), std::to_string(machine.slot().freeSpins().spinsLeft()));
    // The spin that starts takes one off while the retrigger adds several, so the number has to go
    // up on balance.
    EXPECT_GT(std::stoi(shownCount()), std::stoi(counted));
    machine.waitUntilIdle();
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(ThunderThrone, TheGrandJackpotIsDrawnInTheJackpotDigitsAtTheirFullSize) {
    // The count up takes three seconds after the entry; by four the digits stand still.
    pilot.wait(4);
    const auto* figure = pilot.find<BasePayoutMoney>("grandJackpotLabel");
    ASSERT_TRUE(figure && !figure->children().empty());
    const Node& digits = *figure->children().front();
    EXPECT_EQ(digits.scale(), Vec2(1, 1));
    ASSERT_FALSE(digits.children().empty());
    const auto& first = dynamic_cast<const Sprite&>(*digits.children().front());
    // The name of the picture is made from the first character that the label shows, so the test
    // holds for any amount. The texture tells the jackpot's digits from those of another font, and
    // the size tells whether the right piece was cut out.
    const SpriteFrame expected = pictures().frame(fmt::format("ziravo_zuvi_jackpot_{}.png", figure->text().front()));
    EXPECT_EQ(first.frame().texture, expected.texture);
    EXPECT_EQ(first.frame().size(), expected.size());
}

TEST_F(ThunderThrone, ARunThatTheSuperBonusOpensPutsItsLightningAsideAndBringsItBackAsItWasAtItsEnd) {
    auto& zeus = dynamic_cast<DoredeZave&>(machine.slot());
    machine.spin({.outcomeClass = OutcomeClass::Loss, .members = {{"super_bonus_roll", 1}}});
    machine.waitUntilIdle();
    // A server that keeps the super bonus on through the run that its storm opens.
    server.rewriteAnswers([](Json& answer) { answer["response"]["is_super_bonus_mode"] = 1; },
                          {.action = "game", .count = 100});
    for (int spin = 0; spin < 7 && zeus.event() == rules::ZeusEvent::None; ++spin) {
        machine.spin({});
        machine.waitForReels();
        if (zeus.event() == rules::ZeusEvent::None) machine.waitUntilIdle();
    }
    machine.playUntil([&] { return zeus.freeSpins().isBonusMode(); }, "the free spins");
    ASSERT_TRUE(zeus.isSuperBonusMode());
    // Losses keep the total at nothing, so neither chips nor a popup come between the last spin
    // and the way back that is recorded.
    for (int spin = 0; spin < zeus.freeSpins().spinsLeft(); ++spin) {
        machine.next({.outcomeClass = OutcomeClass::Loss});
    }
    ShowLog log(pilot);
    log.recordWhole();
    log.ignoreBelow(*zeus.cabinet().iconsNode);
    log.runUntil("cloudNode cloud_close", 300);
    const Seconds end = log.timeOf("cloudNode cloud_close");
    log.run(8.5);
    // The lightning starts at 4.5 s, when the scenery has come to rest in the hall and before the
    // doors open at 5 s. The music of the hall follows at 8 s.
    log.expectRecord(end,
                     {
                         {0, "music bgm_zeus_bonus stops"},
                         {0, "sound sfx_zeus_cloud"},
                         {0, "cloudNode cloud_close"},
                         {3, "sound sfx_zeus_bonusOut"},
                         // The storm that opened the run ended the lightning: it starts anew.
                         {4.5, "sound sfx_zeus_reelElectrify"},
                         {4.5, "titleParentNode/Node eff_blue_start"},
                         {5, "sound sfx_zeus_gateClose"},
                         {5, "doorNode door_open"},
                         {8, "music bgm_zeus_normal"},
                     },
                     {ShowKind::Sound, ShowKind::Music, ShowKind::Timeline});
    EXPECT_TRUE(pilot.find("superBonusModeActivatedText"));
    machine.waitUntilIdle();
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(ThunderThrone, ARetriggersAwardPlaysItsTextAloneAndTheNextSpinFollowsFourSecondsLater) {
    machine.spin(event(0, OutcomeClass::FreeSpins));
    machine.playUntil([&] { return machine.slot().freeSpins().isBonusMode(); }, "the free spins");
    machine.waitForResult();
    machine.next(event(0, OutcomeClass::FreeSpins));
    ShowLog log(pilot);
    log.recordWhole();
    log.ignoreBelow(*machine.slot().cabinet().iconsNode);
    log.runUntil("sound sfx_zeus_narr", 120);
    const Seconds award = log.timeOf("sound sfx_zeus_narr");
    // The search for the next request starts a step after the award, so that an earlier one is not
    // taken for it. The loop gives up after ten seconds and lets the comparison report what is
    // missing.
    while (log.timeOf("posts game", award + kStep) < 0 && log.now() < award + 10) {
        log.run(kStep);
    }
    log.expectRecord(award,
                     {{0, "sound sfx_zeus_narr"}, {0, "_bonusIn once"}, {4, "posts game"}, {4, "music bgm_zeus_bonus"}},
                     {ShowKind::Sound, ShowKind::Music, ShowKind::Timeline, ShowKind::Request});
    machine.waitUntilIdle();
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(ThunderThrone, ARetriggerLightsItsCloudsSilencesTheRunAndAwardsThreeSecondsLaterAtEveryPace) {
    // The pace shortens the pause after a plain result, but must leave the times of the award
    // alone, so one table serves both.
    for (const SpinSpeed speed : {SpinSpeed::Normal, SpinSpeed::SuperFast}) {
        machine.chooseSpeed(speed);
        machine.spin(event(0, OutcomeClass::FreeSpins));
        machine.playUntil([&] { return machine.slot().freeSpins().isBonusMode(); }, "the free spins");
        machine.waitForResult();
        machine.next(event(0, OutcomeClass::FreeSpins));
        machine.waitForReels();
        // Started as the reels stand, so the log's own zero is that moment and the record needs no
        // other anchor.
        ShowLog log(pilot);
        recordShow(log);
        log.runUntil("posts game", 15);
        // The result is at 0.8, the award three seconds later at 3.8, and the next spin four
        // seconds after that at 7.8. The music stops with the clouds and returns only with the
        // spin.
        std::vector<ShowEntry> record{{0.8F, "sound sfx_zeus_hit"},    {0.8F, "music bgm_zeus_bonus stops"},
                                      {3.8F, "sound sfx_zeus_narr"},   {3.8F, "_bonusIn once"},
                                      {3.8F, "freeSpinLabel reads 5"}, {7.8F, "posts game"},
                                      {7.8F, "music bgm_zeus_bonus"}};
        addBalanceTicks(log, 0, record);
        log.expectRecord(0, record, {ShowKind::Sound, ShowKind::Music, ShowKind::Timeline, ShowKind::Request});
        machine.waitUntilIdle();
        EXPECT_TRUE(restsOnTheServersBalance());
    }
}

TEST_F(ThunderThrone, ABigWinInNormalPlaySilencesTheMusicUnderItsPopupAndBringsItBackAsItCloses) {
    // A new level would open a popup of its own and bring sounds that belong to no entry of the
    // table.
    withoutLevelUps();
    machine.next({.outcomeClass = OutcomeClass::BigWin});
    pilot.tap("spin");
    machine.waitForReels();
    ShowLog log(pilot);
    recordShow(log, false);
    log.runUntil("opens BigWin", 2);
    log.run(3);
    // The popup is closed by hand after three seconds, and the rest of the record is counted from
    // that moment.
    director().runningScene()->childOfType<BasePopup>()->close();
    const Seconds closed = log.now();
    // Manual play: the pause after the result leads to no spin.
    log.run(6);
    // The popup's fanfare stops the hit that the win sounds in the same step, before a player can hear it.
    std::vector<ShowEntry> record{{0.8F, "sound sfx_zeus_hit"},
                                  {0.8F, "sound BigWin"},
                                  {0.8F, "music bgm_zeus_normal volume 0"},
                                  {0.8F, "opens BigWin"},
                                  {0.8F, "BigWin start"},
                                  {0.8F, "Node loop"},
                                  {0.8F, "Node loop"},
                                  {closed, "sound eff_btn"},
                                  {closed, "music bgm_zeus_normal volume 1"},
                                  {closed + 0.25F, "closes BigWin"}};
    // The win flies into the balance 1.6 s after it shows: seven coins.
    for (const char* coin :
         {"coin_spin_v", "coin_spin", "coin_spin_v", "coin_spin_v", "coin_spin", "coin_spin_v", "coin_spin"}) {
        // 1.6 s after the win at 0.8 s makes 2.4 s, and the coins fly while the popup is still
        // open.
        record.push_back({2.4F, std::string("Node ") + coin});
    }
    addBalanceTicks(log, 0, record);
    log.expectRecord(0, record,
                     {ShowKind::Sound, ShowKind::Music, ShowKind::Timeline, ShowKind::Popup, ShowKind::Request});
    // The counter's start is not among the kinds compared above, so it is checked by itself.
    EXPECT_NEAR(log.timeOf("winCounter counts"), 0.8F, kStep) << log.print();
    machine.waitUntilIdle();
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(ThunderThrone, AStopTapRightAfterTheAnswerLandsEveryReelTogetherWithOneStopSoundEach) {
    withoutLevelUps();
    ShowLog log(pilot);
    recordShow(log);
    machine.spin(spins::loss());
    // Tapped before the reels have taken another step, when the answer is in and all five are
    // still turning.
    pilot.tap("spinStop");
    pilot.step();
    // A second press in the same spin does nothing.
    dispatch(events::kTouchSpinStop);
    log.run(3);
    // Every reel still turning is sent to its stop at the top speed: all five land together, each with its one
    // stop sound, and the loss that follows sounds nothing.
    std::vector<ShowEntry> record{{0, "sound eff_btn"}, {0, "posts game"}, {0, "spinStop disabled"}};
    // All five at 0.3 s, where a spin left alone would spread them over 1.67 s.
    for (int column = 0; column < machine.slot().reels().columns(); ++column) {
        record.push_back({0.3F, "sound eff_reel_stop"});
    }
    log.expectRecord(log.timeOf("posts game"), record,
                     {ShowKind::Sound, ShowKind::Music, ShowKind::Timeline, ShowKind::Button, ShowKind::Request});
    machine.waitUntilIdle();
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(ThunderThrone, ATreasureOfMidasThatARunLeavesEndsAsTheCloudsCloseAfterTheRunsBigWin) {
    auto& zeus = dynamic_cast<DoredeZave&>(machine.slot());
    machine.spin(event(0, OutcomeClass::FreeSpins));
    machine.playUntil([&] { return zeus.freeSpins().isBonusMode(); }, "the free spins");
    // Losses for all but the last spin, and the big win after them, so that the treasure and the
    // popup come with the same result.
    for (int spin = 1; spin < zeus.freeSpins().spinsLeft(); ++spin) {
        machine.next({.outcomeClass = OutcomeClass::Loss});
    }
    machine.next({.outcomeClass = OutcomeClass::BigWin});
    // A server that sends Midas with the run's last spin.
    server.rewriteAnswers(
        [](Json& answer) {
            Json& response = answer["response"];
            const Json& left = response["left_bonus_spin"];
            // The number of spins left may be sent as a text or as a number, so both are tried.
            // Only the answer of the last spin gets the kind, as an earlier treasure would go with
            // the next spin and not with the end of the run.
            if (left == "0" || left == 0) response["eventkind"] = "5";
        },
        {.action = "game", .count = 100});
    const Node& hall = *pilot.find("titleParentNode");
    // The treasure has no name to look for. It is known by its own timeline, which none of the
    // hall's other children is expected to have.
    const auto treasure = [&] {
        return std::ranges::any_of(hall.children(),
                                   [](const auto& child) { return child->timelines().has("trans_big"); });
    };
    ShowLog log(pilot);
    log.watch({"cloudNode"});
    log.watchWhen("the treasure grows", treasure);
    // It can only go once it has grown; without the first half the mark would be set at the start,
    // when there is no treasure yet.
    log.watchWhen("the treasure goes", [&] { return log.timeOf("the treasure grows") >= 0 && !treasure(); });
    while (log.timeOf("cloudNode cloud_close") < 0) {
        auto* popup = director().runningScene()->childOfType<BasePopup>();
        if (popup && !popup->isClosing()) popup->close();
        log.run(kStep);
        ASSERT_LT(log.now(), 600);
    }
    log.run(kStep);
    log.expectTable(log.timeOf("cloudNode cloud_close"), {{0, "the treasure goes"}});
    machine.waitUntilIdle();
}

TEST_F(ThunderThrone, EachReelSoundsOneStopAsItLands) {
    // Kind 0 leaves the spin without a show, and the loss adds no sound after the reels. The
    // function names the sound for each reel, here the same for all of them.
    expectOneStopSoundAsEachReelLands(event(0, OutcomeClass::Loss), [](int) { return "eff_reel_stop"; });
}

TEST_F(ThunderThronePick, APickTakenUpOnEntryShowsTheRunsCounterAndClimbsInSilenceToTheJarsMusic) {
    machine.spin(jars());
    waitForCoins();
    pilot.restartGame();
    ShowLog log(pilot);
    log.recordWhole();
    // The log runs before the entry, so that nothing at its beginning is missed. The symbols can
    // be left out only afterwards, when there is a machine to ask for them.
    machine.enter(SlotKind::DoredeZave);
    log.ignoreBelow(*zeus().cabinet().iconsNode);
    log.runUntil("doorNode door_close");
    const Seconds entry = log.timeOf("doorNode door_close");
    // The counter of the free spins that the pick leads to shows as the doors close.
    EXPECT_TRUE(zeus().cabinet().bonusIndicator->isVisible());
    // The number comes from the answer to the entry, because the pick may lead to free spins and
    // the counter has to be right before any spin is made.
    EXPECT_EQ(shownCount(), std::to_string(GameInfo::getJSON("lastGameInfo")["left_bonus_spin"].toInt()));
    log.runUntil("music bgm_zeus_jackpot", 12);
    log.run(0.3);
    shot("DoredeZave-pick-resumed");
    EXPECT_FALSE(zeus().cabinet().bonusIndicator->isVisible()) << "it would stand over a jar";
    log.expectRecord(entry,
                     {
                         // The taps that log in and choose the machine, and the top bar.
                         {0, "sound eff_btn"},
                         {0, "sound eff_btn"},
                         {0, "topBar idle"},
                         {0, "_headPopup idle"},
                         {0, "sound sfx_zeus_gateClose"},
                         {0, "doorNode door_close"},
                         {4, "sound sfx_zeus_coinSceneIn"},
                         {9, "music bgm_zeus_jackpot"},
                     },
                     {ShowKind::Sound, ShowKind::Music, ShowKind::Timeline});
    machine.waitUntilIdle();
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(ThunderThrone, ARunEndsInTheSameShowAtAZeroTotalAndBelowABigWinAndTwoSecondsAfterABigOnesPopup) {
    for (const OutcomeClass win : {OutcomeClass::Loss, OutcomeClass::SmallWin, OutcomeClass::BigWin}) {
        machine.spin(event(0, OutcomeClass::FreeSpins));
        machine.playUntil([&] { return machine.slot().freeSpins().isBonusMode(); }, "the free spins");
        machine.next({.outcomeClass = win});
        for (int spin = 1; spin < machine.slot().freeSpins().spinsLeft(); ++spin) {
            machine.next({.outcomeClass = OutcomeClass::Loss});
        }
        // The log starts only with the last spin, so the sounds of the spins before it need no
        // place in the record.
        machine.playUntil([&] { return machine.slot().freeSpins().spinsLeft() == 0; }, "the last free spin");
        ShowLog log(pilot);
        recordShow(log);
        const bool isBig = win == OutcomeClass::BigWin;
        Seconds closed = -1;
        while (log.timeOf("cloudNode cloud_close") < 0) {
            auto* popup = director().runningScene()->childOfType<BasePopup>();
            if (popup && !popup->isClosing()) {
                popup->close();
                // Kept to check the pause from the popup to the clouds. It stays at -1 if no popup
                // came, which the big total treats as a failure.
                closed = log.now();
            }
            log.run(kStep);
            ASSERT_LT(log.now(), 60) << log.print();
        }
        const Seconds end = log.timeOf("cloudNode cloud_close");
        log.run(8.5);
        // One table for all three totals: the size of the win may shift the moment at which the
        // way back begins, but nothing within it.
        std::vector<ShowEntry> record{
            {0, "music bgm_zeus_bonus stops"}, {0, "sound sfx_zeus_cloud"},     {0, "cloudNode cloud_close"},
            {3, "sound sfx_zeus_bonusOut"},    {5, "sound sfx_zeus_gateClose"}, {5, "doorNode door_open"},
            {8, "music bgm_zeus_normal"},
        };
        addBalanceTicks(log, end, record);
        if (isBig) {
            ASSERT_GE(closed, 0);
            // Half a second is allowed, since the two seconds run from the end of the popup's own
            // closing and this counts from the call to close it.
            EXPECT_NEAR(end - closed, 2, 0.5F) << log.print(closed);
        }
        log.expectRecord(end, record, {ShowKind::Sound, ShowKind::Music, ShowKind::Timeline, ShowKind::Request});
        machine.waitUntilIdle();
        EXPECT_TRUE(restsOnTheServersBalance());
    }
}

TEST_F(ThunderThrone, AtSuperFastPaceAFreeSpinsWinJoinsTheTotalUncountedAndTheNextSpinFollowsHalfASecondLater) {
    machine.chooseSpeed(SpinSpeed::SuperFast);
    machine.spin(event(0, OutcomeClass::FreeSpins));
    machine.playUntil([&] { return machine.slot().freeSpins().isBonusMode(); }, "the free spins");
    machine.waitForResult();
    for (const OutcomeClass outcome : {OutcomeClass::SmallWin, OutcomeClass::Loss}) {
        machine.next({.outcomeClass = outcome});
        machine.waitForReels();
        ShowLog log(pilot);
        // Every winning line is drawn at once.
        recordShow(log, false);
        log.runUntil("posts game", 5);
        const bool won = outcome == OutcomeClass::SmallWin;
        // The pause is 0.5 s after a win and 0.3 s after a loss, both counted from the result: the
        // next spin is posted at 1.3 s or at 1.1 s.
        std::vector<ShowEntry> record{{0.8F + (won ? 0.5F : 0.3F), "posts game"}};
        if (won) record.push_back({0.8F, "sound sfx_zeus_hit"});
        log.expectRecord(0, record, {ShowKind::Sound, ShowKind::Music, ShowKind::Timeline, ShowKind::Request});
        EXPECT_EQ(log.countOf("_winMoneyBigDrawer counts"), 0) << log.print();
        machine.waitForResult();
    }
    machine.waitUntilIdle();
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(ThunderThrone, AFreshEntryOpensTheDoorsAndASuperBonusLeftOnChargesTheReelsAsTheyOpen) {
    // A bonus mode other than 1 is normal play too.
    struct Entry {
        bool isSuperBonus;
        const char* bonusMode;
    };
    // Three entries: plain, with the super bonus left on, and with the bonus mode 2. The last must
    // play the same doors as the first and show no counter of free spins.
    for (const auto [isSuperBonus, bonusMode] : {Entry{false, "0"}, Entry{true, "0"}, Entry{false, "2"}}) {
        // The flags are captured by reference, which holds because the entry that asks for this
        // answer takes place within the same round of the loop.
        server.rewriteAnswers(
            [&](Json& answer) {
                Json& info = answer["response"]["game_info"];
                info["is_super_bonus_mode"] = isSuperBonus ? "1" : "0";
                info["is_bonus_mode"] = bonusMode;
            },
            {.action = "enter_game"});
        pilot.restartGame();
        ShowLog log(pilot);
        log.recordWhole();
        machine.enter(SlotKind::DoredeZave);
        log.runUntil("doorNode door_open");
        const Seconds entry = log.timeOf("doorNode door_open");
        log.run(5);
        // The tap on the machine's tile and the top bar, as the machine loads with its music.
        std::vector<ShowEntry> record{{0, "sound eff_btn"},
                                      {0, "topBar idle"},
                                      {0, "_headPopup idle"},
                                      {0, "music bgm_zeus_normal"},
                                      {0, "sound sfx_zeus_gateClose"},
                                      {0, "doorNode door_open"}};
        // The charge comes in the same moment as the doors open and not after them, so its four
        // entries are at 0 like the others.
        if (isSuperBonus) {
            record.insert(record.end(), {{0, "sound sfx_zeus_narr"},
                                         {0, "sound sfx_zeus_reelElectrify"},
                                         {0, "titleParentNode/Node eff_blue_start"},
                                         {0, "titleParentNode/Node once"}});
        }
        log.expectRecord(entry, record, {ShowKind::Sound, ShowKind::Music, ShowKind::Timeline});
        EXPECT_EQ(dynamic_cast<DoredeZave&>(machine.slot()).isSuperBonusMode(), isSuperBonus);
        EXPECT_FALSE(machine.slot().cabinet().bonusIndicator->isVisible());
    }
}

TEST_F(ThunderThrone, AutoPlayPausesAfterEachResultByItsPaceAndAWinSoundsItsHitOverTheMusicAsItPlays) {
    withoutLevelUps();
    struct Pause {
        SpinSpeed speed;
        Seconds afterWin;
        Seconds afterLoss;
    };
    for (const Pause& pace :
         {Pause{SpinSpeed::Normal, 4, 0.5}, Pause{SpinSpeed::Fast, 3, 0.5}, Pause{SpinSpeed::SuperFast, 0.5, 0.3}}) {
        machine.chooseSpeed(pace.speed);
        // The loss is queued before the win, and the inner loop goes through the results in that
        // same order.
        machine.next(spins::loss());
        machine.next(spins::win());
        pilot.tap("auto");
        pilot.tap("auto10");
        for (const bool won : {false, true}) {
            machine.waitForReels();
            ShowLog log(pilot);
            recordShow(log);
            // This mark is never put into the record, yet marks are compared. So a win that lowers
            // the music for its hit fails the test.
            log.watchWhen("the music is lowered",
                          [] { return ZvAudioEngine::getInstance().getBackgroundMusicVolume() < 1; });
            log.runUntil("posts game", 10);
            // At the normal pace, for example, the next spin comes at 0.8 + 4 = 4.8 s after a win
            // and at 1.3 s after a loss.
            std::vector<ShowEntry> record{{0.8F + (won ? pace.afterWin : pace.afterLoss), "posts game"}};
            if (won) record.push_back({0.8F, "sound sfx_zeus_hit"});
            addBalanceTicks(log, 0, record);
            log.expectRecord(0, record, {ShowKind::Sound, ShowKind::Music, ShowKind::Request, ShowKind::Mark});
        }
        pilot.tap("autoStop");
        machine.waitUntilIdle();
    }
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(ThunderThrone, FreeSpinsWonInNormalPlayAnnounceThemselvesAndClimbToTheCloudsForTheirFirstSpin) {
    withoutLevelUps();
    for (const SpinSpeed speed : {SpinSpeed::Normal, SpinSpeed::SuperFast}) {
        SCOPED_TRACE(static_cast<int>(speed));
        machine.chooseSpeed(speed);
        machine.spin(event(0, OutcomeClass::FreeSpins));
        ShowLog log(pilot);
        recordShow(log);
        std::vector<Seconds> redrawn;
        // The subscription is held in a variable because it lasts only as long as that variable
        // does.
        const Subscription redraw = subscribe(events::kRefreshTopMenuInfo, [&] { redrawn.push_back(log.now()); });
        log.runUntil("sound sfx_zeus_narr", 60);
        const Seconds entry = log.timeOf("sound sfx_zeus_narr");
        log.runUntil("posts game", 15);
        log.run(0.1F);
        // The music stopped as the clouds that won them were lit.
        log.expectRecord(entry,
                         {
                             {0, "sound sfx_zeus_narr"},
                             {0, "_bonusIn once"},
                             {3, "sound sfx_zeus_gateClose"},
                             {3, "doorNode door_close"},
                             {5, "sound sfx_zeus_bonusIn"},
                             {7, "sound sfx_zeus_cloud"},
                             {7, "cloudNode cloud_open"},
                             {11, "posts game"},
                             {11, "music bgm_zeus_bonus"},
                         },
                         {ShowKind::Sound, ShowKind::Music, ShowKind::Timeline, ShowKind::Request});
        // At super-fast pace no win is counted into the balance, so the top bar draws it again as the result ends.
        EXPECT_EQ(redrawn.size(), speed == SpinSpeed::SuperFast ? 1u : 0u);
        for (const Seconds at : redrawn) {
            // The result comes three seconds before the award, and the bar is drawn again at that
            // moment, so that the balance is right before the way to the clouds begins.
            EXPECT_NEAR(at, entry - 3, kShowLeeway);
        }
        machine.waitUntilIdle();
        EXPECT_TRUE(restsOnTheServersBalance());
    }
}

TEST_F(ThunderThronePick, TheLastCoinsEndFallsSilentAndThePlateLeavesForTheFreeSpinsAmongTheClouds) {
    machine.spin(jarsOf(4, 1, 0b10001));
    waitForCoins();
    server.script(coinOf(ZeusCoin::FreeSpins));
    ShowLog log(pilot);
    // The lines of the spin that opened the pick go on in turn, unseen, until the next spin.
    recordShow(log, false);
    pilot.tap(*machine.waitingPickItem());
    log.runUntil("sound sfx_zeus_coinSceneOut", 30);
    const Seconds end = log.timeOf("sound sfx_zeus_coinSceneOut");
    // The game requests before the end are the coin's own, so the search starts from the end of
    // the pick and gives up after fifteen seconds.
    while (log.timeOf("posts game", end) < 0 && log.now() < end + 15) {
        log.run(kStep);
    }
    log.run(0.1F);
    log.expectRecord(end,
                     {
                         {0, "music bgm_zeus_jackpot stops"},
                         {0, "sound sfx_zeus_coinSceneOut"},
                         {3, "sound sfx_zeus_coinPlate"},
                         {7.5, "sound sfx_zeus_cloud"},
                         {7.5, "cloudNode cloud_open"},
                         {11, "posts game"},
                         {11, "music bgm_zeus_bonus"},
                     },
                     {ShowKind::Sound, ShowKind::Music, ShowKind::Timeline, ShowKind::Request});
    machine.waitUntilIdle();
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(ThunderThrone, FreeSpinsTakenUpOnEntryPlayTheirMusicAtOnceAndSpinOnOnceTheCloudsHaveParted) {
    machine.spin(event(0, OutcomeClass::FreeSpins));
    machine.playUntil([&] { return machine.slot().freeSpins().isBonusMode(); }, "the free spins");
    machine.waitForResult();
    pilot.restartGame();
    ShowLog log(pilot);
    log.recordWhole();
    machine.enter(SlotKind::DoredeZave);
    log.ignoreBelow(*machine.slot().cabinet().iconsNode);
    log.runUntil("doorNode door_close");
    const Seconds entry = log.timeOf("doorNode door_close");
    log.runUntil("posts game", 10);
    log.run(0.1F);
    // The music of the run is there from the first moment and does not wait until the clouds have
    // parted, unlike the way in from normal play. The requests of the login stand at 0 because
    // they are done before the doors are drawn.
    log.expectRecord(entry,
                     {
                         // The taps that log in and choose the machine, and the top bar.
                         {0, "sound eff_btn"},
                         {0, "sound eff_btn"},
                         {0, "topBar idle"},
                         {0, "_headPopup idle"},
                         {0, "posts login"},
                         {0, "posts user_info loading"},
                         {0, "posts user_info daily_stamp"},
                         {0, "posts enter_game"},
                         {0, "music bgm_zeus_bonus"},
                         {0, "sound sfx_zeus_gateClose"},
                         {0, "doorNode door_close"},
                         {2, "sound sfx_zeus_bonusIn"},
                         {4, "sound sfx_zeus_cloud"},
                         {4, "cloudNode cloud_open"},
                         {7, "posts game"},
                     },
                     {ShowKind::Sound, ShowKind::Music, ShowKind::Timeline, ShowKind::Request});
    machine.waitUntilIdle();
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(ThunderThronePick, AJackpotCoinsCelebrationSilencesThePickUntilItHasClosedAndTheCoinsGoOnAtOnce) {
    // Two picks, so that one coin is still to be taken after the celebration and the pick has
    // something to return to.
    machine.spin(jarsOf(1, 2, 0b10011));
    waitForCoins();
    server.script(coinOf(ZeusCoin::Jackpot));
    ShowLog log(pilot);
    recordShow(log, false);
    pilot.tap(*machine.waitingPickItem());
    log.runUntil("sound sfx_zeus_jackpot", 30);
    const Seconds won = log.timeOf("sound sfx_zeus_jackpot");
    // Past the 9.2 s that the celebration needs to come in and count, so it is closed by the
    // player and not in the middle of its count.
    log.run(10);
    pilot.tap("collect");
    const Seconds closed = log.now() - won;
    log.run(1.5);
    // The celebration opens about 2.4 s after the answer, so the coin's usual result at 3.23 s
    // falls 0.833 s into it. The first coin was the one tapped, which leaves coins 1 to 4 to go
    // back to rest. The music waits for the celebration to be gone, the coins do not.
    std::vector<ShowEntry> record{
        {0, "music bgm_zeus_jackpot stops"},
        {0, "sound sfx_zeus_jackpot"},
        {0, "opens DoredeZaveJackpotEffectScene"},
        {0, "DoredeZaveJackpotEffectScene once"},
        // The coin's result, 3.23 s after its answer.
        {0.833F, "sound sfx_zeus_coinResult"},
        // The button, and the balance that takes the jackpot as it closes.
        {closed, "sound eff_btn"},
        {closed, "DoredeZaveJackpotEffectScene close"},
        // The coins still closed go back to rest, and may be tapped again.
        {closed, "selectNode1 none"},
        {closed, "selectNode2 none"},
        {closed, "selectNode3 none"},
        {closed, "selectNode4 none"},
        {closed + 0.467F, "closes DoredeZaveJackpotEffectScene"},
        {closed + 0.467F, "music bgm_zeus_jackpot"},
    };
    addBalanceTicks(log, won, record);
    log.expectRecord(won, record,
                     {ShowKind::Sound, ShowKind::Music, ShowKind::Timeline, ShowKind::Request, ShowKind::Popup});
    machine.waitUntilIdle();
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(ThunderThrone, EachEventStagesItsWholeShowWhileItHoldsTheReels) {
    struct Show {
        int kind;
        OutcomeClass outcomeClass;
        // Seconds for which the reels are held, counted from the first sign. The comparison covers
        // the time up to just before the release.
        Seconds hold;
        std::vector<ShowEntry> staged;
    };
    const auto layer = [](std::string_view timeline) { return fmt::format("titleParentNode/Node {}", timeline); };
    // The staged sequences, each shared by the kinds of its group.
    const std::vector<ShowEntry> zeus{
        {0, layer("eff_blue_start")}, {4, "sound sfx_zeus_signPhase2"}, {5, "sound sfx_zeus_signPhase2_title_machine"},
        {5, layer("eff_rainbow")},    {9, "sound sfx_zeus_signPhase3"}, {9, "sound sfx_zeus_sign_BG"},
        {12, layer("once")},          {13, layer("eff_blue")}};
    const std::vector<ShowEntry> thunder{{0, layer("eff_blue_start")},
                                         {4, "sound sfx_zeus_signPhase2"},
                                         {5, "sound sfx_zeus_signPhase2_title_machine"},
                                         {5, layer("eff_blue")},
                                         {9, "sound sfx_zeus_signPhase3_ThunderOnly"},
                                         {9, "sound sfx_zeus_sign_BG"},
                                         {12, layer("eff_blue")}};
    const std::vector<ShowEntry> gold{{0, layer("eff_gold_start")},
                                      {4, "sound sfx_zeus_signPhase2"},
                                      {5, "sound sfx_zeus_signPhase2_title_machine"},
                                      {5, "sound sfx_zeus_sign_BG"},
                                      {5, layer("eff_gold")}};
    const std::vector<ShowEntry> rumbling{{0, layer("eff_gold_start")}, {0, "sound sfx_zeus_signPhase1_thunderRumble"}};
    const std::vector<Show> shows{
        {1, OutcomeClass::FreeSpins, 15, zeus},
        {2, OutcomeClass::FreeSpins, 15, zeus},
        {3, OutcomeClass::FreeSpins, 14, thunder},
        {4, OutcomeClass::FreeSpins, 14, thunder},
        {5, OutcomeClass::Feature, 12, gold},
        {6, OutcomeClass::Feature, 12, gold},
        {7, OutcomeClass::Feature, 12, gold},
        {8, OutcomeClass::Feature, 12, gold},
        {9, OutcomeClass::Feature, 5, {{0, layer("eff_gold_start")}}},
        {10, OutcomeClass::Feature, 5, rumbling},
        {11, OutcomeClass::Feature, 5, rumbling},
        {12, OutcomeClass::Feature, 5, rumbling},
        {13,
         OutcomeClass::Feature,
         15,
         {{0, layer("eff_red_start")},
          {0, "sound sfx_zeus_signPhase1_thunderRumble"},
          {4, "sound sfx_zeus_signPhase2"},
          {5, "sound sfx_zeus_signPhase2_title_machine"},
          {5, layer("eff_rainbow")},
          {9, "sound sfx_zeus_signPhase3"},
          {9, "sound sfx_zeus_sign_BG"},
          {12, layer("once_red")},
          {13, layer("eff_red")}}},
    };
    for (const Show& show : shows) {
        // A spin without a show brings the music back that the last show stopped.
        machine.spin(spins::loss());
        machine.waitUntilIdle();
        ShowLog log(pilot);
        recordShow(log);
        machine.spin(event(show.kind, show.outcomeClass));
        log.runUntil("sound sfx_zeus_signPhase1");
        const Seconds start = log.timeOf("sound sfx_zeus_signPhase1");
        // Stops a tenth of a second before the release, which keeps the landing reels out of the
        // record.
        log.run(show.hold - 0.1F);
        // The tap on spin is answered at once.
        std::vector<ShowEntry> record{{0, "sound eff_btn"},
                                      {0, "posts game"},
                                      {0, "music bgm_zeus_normal stops"},
                                      {0, "sound sfx_zeus_signPhase1"},
                                      {0, "sound sfx_zeus_reelElectrify"}};
        record.insert(record.end(), show.staged.begin(), show.staged.end());
        addBalanceTicks(log, start, record);
        SCOPED_TRACE(show.kind);
        log.expectRecord(start, record, {ShowKind::Sound, ShowKind::Music, ShowKind::Timeline, ShowKind::Request});
        machine.waitUntilIdle();
        EXPECT_TRUE(restsOnTheServersBalance());
    }
}

TEST_F(ThunderThrone, TheSignsOfMidasAndDionysusComeWithTheirReelsAndHoldTheWinForTheirTimes) {
    const Reels& reels = machine.slot().reels();
    bool turned = false;
    for (const int kind : {6, 10}) {
        ShowLog log(pilot);
        recordShow(log, false);
        turned = false;
        // Once true it stays true. The reels are idle before the spin as well, and without this
        // memory they would count as at rest before they had turned.
        log.watchWhen("the reels turn", [&] { return turned = turned || reels.state() != ReelState::Idle; });
        log.watchWhen("the reels rest", [&] { return turned && reels.state() == ReelState::Idle; });
        machine.spin(event(kind, OutcomeClass::Feature));
        log.runUntil("the reels rest", 30);
        const Seconds stood = log.timeOf("the reels rest");
        const bool isMidas = kind == 6;
        // Midas waits for the whole window; Dionysus comes with the first reel, four reels before the last.
        const Seconds sign = isMidas ? 0 : -4 * 25 * kStep;
        // The sign holds the win back: for Midas it comes at 5.3 s and for Dionysus at 1.8 s after
        // the reels stand, where a spin without a sign has it at 0.8.
        const Seconds win = 0.8F + (isMidas ? 4.5F : 1);
        // The gold pays every line: its win opens the big win's popup at once, whose show is its own.
        log.run(isMidas ? win - 0.05F : win + 0.05F);
        std::vector<ShowEntry> record{
            {0, "sound eff_reel_stop"},
            {0.8F, "titleParentNode/Node eff_gold_end"},
        };
        if (!isMidas) record.push_back({win, "sound sfx_zeus_hit"});
        if (isMidas) {
            record.insert(record.end(), {{0, "sound sfx_zeus_midas_handEff"},
                                         {0, "titleParentNode/Node once"},
                                         {0.8F, "sound sfx_zeus_midas_turnTile"},
                                         {0.8F + 1.4F, "titleParentNode/Node trans_big"}});
        } else {
            EXPECT_NEAR(log.timeOf("sound sfx_zeus_dionysus", stood - 2) - stood, sign, kShowLeeway) << log.print();
        }
        addBalanceTicks(log, stood, record);
        SCOPED_TRACE(kind);
        log.expectRecord(stood, record, {ShowKind::Sound, ShowKind::Music, ShowKind::Timeline, ShowKind::Request});
        if (isMidas) {
            log.runUntil("opens BigWin", 1);
            EXPECT_NEAR(log.timeOf("opens BigWin", stood) - stood, win, kShowLeeway);
        }
        auto* popup = director().runningScene()->childOfType<BasePopup>();
        if (popup) popup->close();
        machine.waitUntilIdle();
        EXPECT_TRUE(restsOnTheServersBalance());
    }
}

TEST_F(ThunderThrone, AtFastPaceAnEventHoldsEveryReelAndReleasesThemTogether) {
    for (const SpinSpeed speed : {SpinSpeed::Fast, SpinSpeed::SuperFast}) {
        machine.chooseSpeed(speed);
        ShowLog log(pilot);
        recordShow(log);
        machine.spin(event(9, OutcomeClass::Feature));
        log.runUntil("sound sfx_zeus_signPhase1");
        const Seconds start = log.timeOf("sound sfx_zeus_signPhase1");
        const Reels& reels = machine.slot().reels();
        log.watchWhen("the reels rest", [&] { return reels.state() == ReelState::Idle; });
        log.runUntil("the reels rest", 30);
        const std::vector<ShowEntry> stops = log.momentsWith("sound eff_reel_stop", start);
        // Checked before the loop, so that the first stop can be used as the measure for the rest.
        ASSERT_EQ(std::ssize(stops), machine.slot().reels().columns()) << log.print(start);
        // Held for the five seconds of Dionysus, then all let go at once: they land together, each on its own.
        for (const ShowEntry& stop : stops) {
            EXPECT_GE(stop.at, 5);
            // A quarter of a second is less than the 0.417 s that lies between two reels at the
            // normal pace, so reels let go one after another would fail.
            EXPECT_NEAR(stop.at, stops.front().at, 0.25F) << log.print(start);
        }
        EXPECT_NEAR(log.timeOf("sound sfx_zeus_dionysus", start) - start, stops.front().at, kShowLeeway);
        machine.waitUntilIdle();
    }
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(ThunderThrone, ANormalPlayWinAtTheFastPacesSoundsItsHitAndCyclesItsLinesTheFastOneCountsAndFliesItsChips) {
    withoutLevelUps();
    struct Pace {
        SpinSpeed speed;
        const char* lineShow;
    };
    for (const auto [speed, lineShow] :
         {Pace{SpinSpeed::Fast, "ShowEffect"}, Pace{SpinSpeed::SuperFast, "SuperFast"}}) {
        SCOPED_TRACE(lineShow);
        machine.chooseSpeed(speed);
        // At least two winning lines are asked for, since a single one would not show whether the
        // lines go by in turn.
        machine.next({.outcomeClass = OutcomeClass::SmallWin,
                      .where = [](const server::Outcome& outcome) { return outcome.lines.wins.size() >= 2; }});
        pilot.tap("spin");
        machine.waitForReels();
        ShowLog log(pilot);
        log.recordWhole();
        // Manual play: the pause after the result leads to no spin.
        log.run(1);
        shot(std::string("DoredeZave-win-line-") + lineShow);
        log.run(3);
        const Reels& reels = machine.slot().reels();
        const std::vector<int> lines = linesOf(rules::evaluate(machine.slot().description().rules, reels.window()));
        std::vector<ShowEntry> record{
            {0.8F, "sound sfx_zeus_hit"},
            {0.817F, fmt::format("payLine{} {}", lines[0] + 1, lineShow)},
            {1.917F, fmt::format("payLine{} {}", lines[1] + 1, lineShow)},
            {3.017F, fmt::format("payLine{} {}", lines[lines.size() > 2 ? 2 : 0] + 1, lineShow)}};
        const bool isSuperFast = speed == SpinSpeed::SuperFast;
        if (isSuperFast) {
            // The winning symbols play at once; the win shows on the bar uncounted.
            for (const BaseIcon* icon : reels.visibleIcons()) {
                // At this pace the symbols play with the result, so each symbol that is hit gives
                // one loop at 0.8 s. The number depends on the window and is taken from the icons.
                if (icon->isHit) record.push_back({0.8F, "_iconsNode/Node loop"});
            }
        } else {
            // The counter counts the win for 0.7 s, and a second after it has begun the chips fly.
            for (const char* coin :
                 {"coin_spin_v", "coin_spin", "coin_spin_v", "coin_spin_v", "coin_spin", "coin_spin_v", "coin_spin"}) {
                record.push_back({2.4F, std::string("Node ") + coin});
            }
        }
        addBalanceTicks(log, 0, record);
        log.expectRecord(0, record, {ShowKind::Sound, ShowKind::Music, ShowKind::Timeline, ShowKind::Request});
        EXPECT_EQ(log.countOf("winCounter counts"), isSuperFast ? 0 : 1) << log.print();
        const std::vector<ShowEntry> shownWin = log.momentsWith("_labelWinMoney reads");
        ASSERT_FALSE(shownWin.empty()) << log.print();
        // The amount on the bar appears with the result at both paces. What differs is only
        // whether a counter runs up to it.
        EXPECT_NEAR(shownWin.front().at, 0.8F, kStep) << log.print();
        machine.waitUntilIdle();
        EXPECT_TRUE(restsOnTheServersBalance());
    }
}

/// The cells that the line of `win` lights as it is shown in turn: from the first reel on, each winning cell that shows
/// the line's first symbol or a Zeus, until one does not.
std::vector<rules::Cell> litCells(const rules::MachineRules& rules, const rules::Window& window,
                                  const std::vector<rules::Cell>& won, const rules::LineResult& win) {
    std::vector<rules::Cell> lit;
    const std::vector<rules::Cell>& line = rules.lines[win.line];
    for (const rules::Cell cell : line) {
        const bool goesOn = window[cell] == window[line.front()] || window[cell] == rules::kDoredeZaveZeus;
        // A cell must both fit the line and have won somewhere. The first that fails ends the
        // walk, so a fitting cell behind it stays dark.
        if (!goesOn || std::ranges::find(won, cell) == won.end()) break;
        lit.push_back(cell);
    }
    return lit;
}

/// The cells of every winning run.
std::vector<rules::Cell> wonCells(const rules::MachineRules& rules, const rules::Evaluation& lines) {
    std::vector<rules::Cell> won;
    for (const rules::LineResult& win : lines.wins) {
        std::ranges::copy(std::span{rules.lines[win.line]}.first(win.run.length), std::back_inserter(won));
    }
    return won;
}

/// The first line shown whose lit cells reach beyond its run, or none.
std::optional<std::size_t> lineLitBeyondItsRun(const rules::MachineRules& rules, const rules::Window& window,
                                               const rules::Evaluation& lines) {
    const std::vector<rules::Cell> won = wonCells(rules, lines);
    for (std::size_t index = 0; index < lines.wins.size(); ++index) {
        const rules::LineResult& win = lines.wins[index];
        if (std::ssize(litCells(rules, window, won, win)) > win.run.length) return index;
    }
    return std::nullopt;
}

TEST_F(ThunderThrone, ALineShownInTurnLightsItsRunOnThroughAZeusThatWinsOnAnotherLine) {
    withoutLevelUps();
    const rules::MachineRules& rules = machine.slot().description().rules;
    // Such a window is rare, so the server is given the condition to search with. Outcomes that
    // win free spins are left out, since their clouds would be lit in place of the lines.
    machine.next({.where = [&rules](const server::Outcome& outcome) {
        return outcome.freeSpinsWon == 0 && lineLitBeyondItsRun(rules, outcome.window, outcome.lines).has_value();
    }});
    pilot.tap("spin");
    machine.waitForReels();
    const Reels& reels = machine.slot().reels();
    const rules::Window window = reels.window();
    const rules::Evaluation lines = rules::evaluate(rules, window);
    // Worked out again from the window on the screen, because the outcome that the server chose is
    // not handed back to the test.
    const std::optional<std::size_t> shown = lineLitBeyondItsRun(rules, window, lines);
    ASSERT_TRUE(shown);
    const rules::LineResult& win = lines.wins[*shown];
    ShowLog log(pilot);
    recordShow(log);
    log.runUntil(fmt::format("payLine{} ShowEffect", win.line + 1), 20);
    // The lines go by in turn from 0.01 s after the result, 1.1 s each.
    EXPECT_NEAR(log.now(), 0.8F + 0.017F + 1.1F * static_cast<float>(*shown), kShowLeeway) << log.print();
    shot("DoredeZave-run-through-zeus");
    const std::vector<rules::Cell> lit = litCells(rules, window, wonCells(rules, lines), win);
    for (int row = 0; row < reels.rows(); ++row) {
        for (int column = 0; column < reels.columns(); ++column) {
            const bool isLit = std::ranges::find(lit, rules::Cell{row, column}) != lit.end();
            // A lit symbol has its full colour, white, and the others are dimmed by another. The
            // comparison goes both ways: a cell lit too many fails like one lit too few.
            EXPECT_EQ(reels.at({row, column}).color() == kWhite, isLit)
                << "row " << row << ", reel " << column << " of line " << win.line;
        }
    }
    machine.waitUntilIdle();
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(ThunderThrone, EachFreeSpinCountsItselfOffAsItStartsAndTheLastOneSaysSo) {
    withoutLevelUps();
    machine.spin(event(0, OutcomeClass::FreeSpins));
    machine.playUntil([&] { return machine.slot().freeSpins().isBonusMode(); }, "the free spins");
    machine.waitForResult();
    while (machine.slot().freeSpins().spinsLeft() > 0) {
        // What the counter has to read once the spin has started, so it is worked out before the
        // spin is let go.
        const int left = machine.slot().freeSpins().spinsLeft() - 1;
        SCOPED_TRACE(left);
        machine.next({.outcomeClass = OutcomeClass::Loss});
        ShowLog log(pilot);
        recordShow(log);
        markTheReelsRest(log);
        log.runUntil("posts game", 10);
        const Seconds start = log.timeOf("posts game");
        log.runUntil("the reels rest", 10);
        // The run's music plays on; the counter takes the spin off as it starts, in the singular for the last one.
        std::vector<ShowEntry> record{{0, "posts game"}, {0, fmt::format("spinNum reads {}", left)}};
        // The wording changes only twice: to the singular when one spin is left, and back to the
        // plural when none is. At all other numbers the texts stay as they are, and a needless
        // change would show in the record.
        if (left < 2) {
            const bool isLast = left == 1;
            record.insert(record.end(), {{0, fmt::format("{} _spinLeftText", isLast ? "shows" : "hides")},
                                         {0, fmt::format("{} _spinsLeftText", isLast ? "hides" : "shows")}});
        }
        for (int column = 0; column < machine.slot().reels().columns(); ++column) {
            record.push_back({2.1F + 0.417F * static_cast<float>(column), "sound eff_reel_stop"});
        }
        // The lines of the spin that opened the run go as the first one starts.
        for (const ShowEntry& moment : log.momentsWith("hides payLine", start)) {
            // Only lines that go in the very step of the start are accepted. One that is hidden
            // later stays out of the expected record and fails the comparison.
            if (moment.at < kStep) record.push_back(moment);
        }
        std::ranges::copy(log.momentsWith("_leftTimeLabel reads", start), std::back_inserter(record));
        log.expectRecord(start, record,
                         {ShowKind::Sound, ShowKind::Music, ShowKind::Timeline, ShowKind::Visibility, ShowKind::Text,
                          ShowKind::Request});
    }
    machine.waitUntilIdle();
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(ThunderThrone, TheTreasureOfMidasGoesAndTheMusicComesBackAsTheNextSpinStarts) {
    withoutLevelUps();
    machine.spin(event(5, OutcomeClass::SmallWin));
    machine.waitUntilIdle();
    const Node& hall = *pilot.find("titleParentNode");
    const auto treasure = [&] {
        return std::ranges::any_of(hall.children(),
                                   [](const auto& child) { return child->timelines().has("trans_big"); });
    };
    // The treasure has to outlast its own spin; without this check the mark below would be set at
    // once and prove nothing.
    ASSERT_TRUE(treasure());
    ShowLog log(pilot);
    recordShow(log);
    markTheReelsRest(log);
    log.watchWhen("the treasure goes", [&] { return !treasure(); });
    pilot.tap("spin");
    log.runUntil("the reels rest", 10);
    // The event's sign stopped the music; it comes back with the spin, which takes the gold away before the reels
    // move.
    std::vector<ShowEntry> record{{0, "sound eff_btn"},
                                  {0, "music bgm_zeus_normal"},
                                  {0, "posts game"},
                                  {0, "the treasure goes"},
                                  {3.75F, "the reels rest"}};
    for (int column = 0; column < machine.slot().reels().columns(); ++column) {
        record.push_back({2.083F + 0.417F * static_cast<float>(column), "sound eff_reel_stop"});
    }
    log.expectRecord(0, record,
                     {ShowKind::Sound, ShowKind::Music, ShowKind::Timeline, ShowKind::Request, ShowKind::Mark});
    machine.waitUntilIdle();
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(ThunderThrone, TheSuperBonusChargesTheReelsOnceAndHoldsTheFirstForFourSecondsOnlyAsItBegins) {
    withoutLevelUps();
    struct Spin {
        std::string_view what;
        ForcedSpin spin;
        std::vector<ShowEntry> record;
    };
    // Builds the landings from the time of the first reel. The last of five comes four gaps later,
    // 4 x 0.417 = 1.667 s, and that is when the reels rest.
    const auto landings = [](Seconds first) {
        std::vector<ShowEntry> record{{first + 1.667F, "the reels rest"}};
        for (int column = 0; column < 5; ++column) {
            record.push_back({first + 0.417F * static_cast<float>(column), "sound eff_reel_stop"});
        }
        return record;
    };
    // Charged as the answer comes, the first reel waits four seconds and the others follow it as usual; an answer
    // that tells the charge again changes nothing.
    std::vector<ShowEntry> charged{{0, "sound eff_btn"},
                                   {0, "posts game"},
                                   {0, "sound sfx_zeus_narr"},
                                   {0, "sound sfx_zeus_reelElectrify"},
                                   {0, "titleParentNode/Node eff_blue_start"},
                                   {0, "titleParentNode/Node once"},
                                   {0, "shows superBonusDarkLayer"},
                                   {0, "shows superBonusModeActivatedText"}};
    // The first reel lands at 4.4 s when the charge begins and at 2.067 s on the next spin. The
    // gaps between the reels are the same in both.
    std::ranges::copy(landings(4.4F), std::back_inserter(charged));
    std::vector<ShowEntry> again{{0, "sound eff_btn"}, {0, "posts game"}};
    std::ranges::copy(landings(2.067F), std::back_inserter(again));
    // The order matters: the second spin shows something only because the first has left the mode
    // switched on.
    const std::array spins{Spin{"the answer that begins it", {.members = {{"super_bonus_roll", 1}}}, charged},
                           Spin{"an answer that tells it again", {}, again}};
    for (const Spin& spin : spins) {
        SCOPED_TRACE(spin.what);
        machine.next(spin.spin);
        ShowLog log(pilot);
        recordShow(log);
        markTheReelsRest(log);
        pilot.tap("spin");
        log.runUntil("the reels rest", 10);
        const Seconds tap = log.timeOf("posts game");
        std::vector<ShowEntry> record = spin.record;
        // The lobby's bonus box comes and goes beside the machine.
        std::ranges::copy(log.momentsWith("_quickBonusBox", tap), std::back_inserter(record));
        // Visibility is compared too, so a sign or a shade that is shown once more by the second
        // answer would fail here.
        log.expectRecord(tap, record,
                         {ShowKind::Sound, ShowKind::Music, ShowKind::Timeline, ShowKind::Visibility, ShowKind::Request,
                          ShowKind::Mark});
        machine.waitUntilIdle();
        EXPECT_TRUE(dynamic_cast<DoredeZave&>(machine.slot()).isSuperBonusMode());
    }
}

// Enters in the constructor and then starts the record, so the sounds and requests of the entry
// are not in the log that the test reads.
class ThunderThroneRecord : public MachineRecordTest {
protected:
    ThunderThroneRecord() {
        machine.enter(SlotKind::DoredeZave);
        startRecord();
    }
};

TEST_F(ThunderThroneRecord, ASpinThatGetsNoAnswerUntilTheConnectionBoxLandsItsFirstReelAsSoonAsTheAnswerComes) {
    watchEachReelLand(log);
    const Seconds tap = tapASpinThatGetsNoAnswer({.outcomeClass = OutcomeClass::Loss});
    log.run(4);
    // The first reel's time ran out under the box: it heads for its stop as the answer comes, and each of the others
    // follows as the one before it stands.
    std::vector<ShowEntry> record;
    for (int column = 0; column < machine.slot().reels().columns(); ++column) {
        // The reels have turned long enough by the time the answer comes, so the first needs only
        // 0.4 s to land. The last follows 4 x 0.417 s later, about 2.07 s after the answer.
        const Seconds lands = kBoxPost + 0.4F + 0.417F * static_cast<float>(column);
        record.insert(record.end(), {{lands, "sound eff_reel_stop"}, {lands, fmt::format("reel {} lands", column)}});
    }
    // The stop button goes as the last reel lands, so its time is taken from the entry just added
    // and must be read before another one is pushed.
    record.push_back({record.back().at, "spinStop disabled"});
    std::ranges::copy(log.momentsWith("sound eff_coin_short", tap), std::back_inserter(record));
    expectTheSpinThatGotNoAnswer(tap, record);
}

}  // namespace
}  // namespace vorpa
