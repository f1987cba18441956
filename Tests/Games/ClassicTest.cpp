/*
 * Plays the Classic machine as a player would, by taps and events, against a test server whose
 * outcomes are scripted, and compares what the screen shows with what the server recorded.
 * Outcomes are handed over before the spin or autoplay that uses them, and they are taken in that
 * order. Time is simulated: it passes in steps of kStep seconds while a test waits, so a figure or
 * popup has to be waited for before it is read. Many tests close by letting the machine come to
 * rest on the server's balance, then count the spins posted to show that none was lost or sent
 * twice.
 */
#include "Classes/Core/Events.h"
#include "Classes/Core/GameInfo.h"
#include "Classes/Core/ZvAudioEngine.h"
#include "Classes/Games/BasePayTable.h"
#include "Classes/Games/Wins/BigWin.h"
#include "Classes/Lobby/LobbyScene.h"
#include "Classes/Social/Share5Kind.h"
#include "Classes/Social/ShareGetTicket.h"
#include "Classes/Social/ShareLeftBonusSpin.h"
#include "Classes/Widgets/MessageBox.h"
#include "Classes/Widgets/OpenPopup.h"
#include "Engine/Nodes/Label.h"
#include "Rules/Machines/Classic.h"
#include "Tests/Support/MachineTest.h"
#include "Tests/Support/SoundTest.h"

namespace vorpa {
namespace {

using rules::Cell;
using server::ForcedSpin;
using testing::ElementsAre;

// The total bet on entry. Spread over 25 lines it makes a line bet of 1,000, which is why 1,224
// line bets are shown below as $1,224,000.
constexpr Chips kBet = 25'000;
/// Five diamonds on line 1, whose first two also pay on lines 4 and 5: 1,224 line bets.
const ForcedSpin kFiveDiamonds{.stops = {4, 15, 20, 6, 7}};

class Classic : public MachineTest {
protected:
    Classic() { machine.enter(SlotKind::Classic); }

    // Dereferences what it finds, so the figure must already be on the screen: wait for the result
    // or the closing screen first.
    std::string figure(std::string_view name) const { return pilot.find<BasePayoutMoney>(name)->text(); }

    // Calls add up: five losses and then five wins script ten spins, played in that order.
    void queue(int count, const ForcedSpin& spin) {
        for (int queued = 0; queued < count; ++queued) {
            machine.next(spin);
        }
    }

    // The first tap opens the choice of counts, the second picks one: "auto10" plays ten spins,
    // "auto0" plays until it is stopped.
    void startAutoPlay(std::string_view button) {
        pilot.tap("auto");
        pilot.tap(button);
    }

    void waitForFreeSpinsLeft(int count) {
        // The counter is not there before the free spins begin, so it is looked up before its text
        // is read.
        const auto shows = [&] {
            return pilot.find("_spinCount") && pilot.text("_spinCount") == std::to_string(count);
        };
        machine.playUntil(shows, "the counter of free spins");
    }

    // Sets the server's balance and the game's own copy together. With one of them left behind,
    // the comparisons of shown and recorded balances would start from different amounts.
    void setBalance(Chips balance) {
        server.setBalance(balance);
        GameInfo::setBalance(balance);
    }
};

TEST_F(Classic, ReelsStopFromLeftToRightOnTheServersStops) {
    shot("rest");
    int idleSignals = 0;
    const Subscription listener = subscribe(events::kSpinStop, [&] { ++idleSignals; });

    machine.spin({.stops = {24, 0, 23, 12, 3}});
    // A second touch while the reels turn. It must not post a spin of its own, as the count of 1
    // below confirms.
    dispatch(events::kTouchSpin);
    const std::vector<int> steps = stepsToStop();
    // The first reel stops after about 125 steps and each further one 35 steps later, which puts
    // the fifth near 125 + 4 * 35 = 265.
    EXPECT_NEAR(steps[0], 125, 3);
    for (int column = 1; column < 5; ++column) {
        EXPECT_NEAR(steps[column] - steps[column - 1], 35, 2);
    }
    EXPECT_EQ(machine.shownSymbols(), rules::Window::fromRows({{2, 2, 3, 9, 6}, {6, 3, 8, 8, 7}, {4, 8, 2, 4, 2}}));
    // Standing reels are not yet an idle machine: the signal has not come here, and has come
    // exactly once when the machine rests.
    EXPECT_EQ(idleSignals, 0);

    EXPECT_TRUE(restsOnTheServersBalance());
    EXPECT_EQ(spinsPosted(), 1);
    EXPECT_EQ(idleSignals, 1);
}

TEST_F(Classic, WinningLinesTakeTurnsWithTheirOwnSymbolsLit) {
    machine.spin(kFiveDiamonds);
    machine.waitForResult();
    pilot.wait(0.5);
    const std::vector<Cell> pair{{1, 0}, {1, 1}};
    const std::vector<Cell> row{{1, 0}, {1, 1}, {1, 2}, {1, 3}, {1, 4}};
    for (const auto& [line, cells] : {std::pair{1, row}, {4, pair}, {5, pair}, {1, row}}) {
        EXPECT_THAT(machine.shownLines(), ElementsAre(line));
        EXPECT_EQ(machine.litCells(), cells);
        pilot.wait(1.1);
    }
    EXPECT_EQ(figure("_labelWinMoney"), "$1,224,000");

    machine.waitUntilIdle();
    machine.spin(spins::loss());
    machine.waitForResult();
    pilot.wait(2);
    EXPECT_THAT(machine.shownLines(), testing::IsEmpty());
    // Three rows of five reels: after a loss the whole window is lit, with nothing left dim from
    // the win before.
    EXPECT_EQ(machine.litCells().size(), 15u);
}

TEST_F(Classic, AWinReachesTheBalanceOnlyOnceItIsShown) {
    const Chips before = server.balance();
    machine.spin(spins::win(3));
    machine.waitForResult();
    pilot.wait(0.9);
    shot("win");
    EXPECT_EQ(figure("winCounter"), moneyString(seat().lastSpin.win, true));
    // At this moment the bet is already taken from the shown balance, while the win stands in its
    // counter and is still to be added.
    EXPECT_EQ(machine.shownBalance(), before - kBet);
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(Classic, TwoScattersKeepTheLastReelTurningUnlessThePlayerStops) {
    const ForcedSpin twoScatters{.stops = {1, 0, 0, 0, 5}};
    machine.spin(twoScatters);
    pilot.waitFor<Node>("_scatterEffect1");
    EXPECT_THAT(soundsUnderWay(), testing::Contains(testing::EndsWith("eff_scatter_particle.mp3")));
    pilot.wait(0.5);
    shot("expectation");
    EXPECT_NEAR(stepsToStop()[4], 195, 3);
    EXPECT_FALSE(pilot.find("_scatterEffect1"));

    machine.waitUntilIdle();
    machine.spin(twoScatters);
    pilot.tap("spinStop");
    // The stop overrides the wait for a third scatter: the last reel, too, is down within 22 steps
    // instead of being held back.
    EXPECT_THAT(stepsToStop(), testing::Each(testing::Le(22)));
    EXPECT_EQ(machine.shownSymbols(), serversWindow());
}

TEST_F(Classic, AutoPlayRunsItsCountAtEachSpeed) {
    // Starts far above a real run, so the first speed passes with anything under 990 s. After that
    // each speed must beat the one before it by more than 10 s.
    Seconds slower = 1000;
    for (const SpinSpeed speed : {SpinSpeed::Normal, SpinSpeed::Fast, SpinSpeed::SuperFast}) {
        // Points left over from the previous speed's spins could add up to a ticket, whose popup
        // would lengthen the run being timed.
        server.edit([](server::Player& player) { player.ticketPoints = {}; });
        machine.chooseSpeed(speed);
        queue(5, spins::loss());
        queue(5, spins::win(2));
        const int before = spinsPosted();
        const auto start = director().stepCount();
        startAutoPlay("auto10");
        machine.playUntil([&] { return spinsPosted() == before + 10; });
        machine.waitForResult();
        // The tenth spin is one of the queued wins on two lines. Autoplay draws its lines
        // together, where a single spin shows them in turn.
        EXPECT_GE(machine.shownLines().size(), 2u);
        shot("auto");

        EXPECT_TRUE(restsOnTheServersBalance());
        // Counted again after the rest, since an eleventh spin would start only after the tenth
        // has ended.
        EXPECT_EQ(spinsPosted(), before + 10);
        EXPECT_LT((director().stepCount() - start) * kStep, slower - 10);
        slower = (director().stepCount() - start) * kStep;
    }
}

TEST_F(Classic, EndlessPlayGoesOnUntilItIsStopped) {
    queue(3, spins::loss());
    startAutoPlay("auto0");
    // Stops the run during its third spin, the last one scripted; the count must still be 3 once
    // the machine rests.
    machine.playUntil([&] { return spinsPosted() == 3; });
    EXPECT_EQ(pilot.text("_labelSpinCount"), "∞");
    pilot.tap("autoStop");
    EXPECT_TRUE(restsOnTheServersBalance());
    EXPECT_EQ(spinsPosted(), 3);
}

TEST_F(Classic, ThePayTableFollowsTheBetAndOnlyARookiesBetIsKept) {
    // Opens the table, reads the last of the labels found, which holds the top pays, and closes it
    // again so that the bet buttons can be reached.
    const auto firstPays = [&] {
        pilot.tap("payTable");
        const std::string text = pilot.findAll<Label>("pays").back()->text();
        pilot.tap("close");
        return text;
    };
    const auto changeBet = [&](std::string_view button) {
        pilot.tap("bet");
        shot("bet-chooser");
        pilot.tap(button);
        pilot.tap("betDone");
    };
    EXPECT_EQ(firstPays(), "5 - 2M\n4 - 500K\n3 - 100K\n2 - 20K");
    changeBet("betUp");
    // The pays grow in proportion to the bet: one step up turns 2M into 2.5M and 20K into 25K, a
    // factor of 1.25.
    EXPECT_EQ(firstPays(), "5 - 2.5M\n4 - 625K\n3 - 125K\n2 - 25K");
    EXPECT_EQ(machine.enter(SlotKind::Classic).totalBet(), kBet);

    changeBet("betDown");
    machine.spin(spins::loss());
    machine.waitUntilIdle();
    // One step down from 25,000 is 18,750. The seat holds it once a spin has been played at that
    // bet, and entering with -1 brings it back.
    EXPECT_EQ(seat().totalBet, 18'750);
    EXPECT_EQ(machine.enter(SlotKind::Classic, -1).totalBet(), 18'750);
    EXPECT_EQ(machine.enter(SlotKind::Classic, 1).totalBet(), 187'500);
}

TEST_F(Classic, ThePayTableTurnsItsPagesInARingAndCoversTheMachine) {
    // Taken before the table opens, so that the next tap lands where the spin button lies
    // underneath and shows that the table catches it.
    const Vec2 spinButton = screen::centerOf(*pilot.find("spin"));
    pilot.tap("payTable");
    pilot.tapAt(spinButton);
    EXPECT_FALSE(machine.slot().isSpinning());

    // Four pages with 6, 4, 0 and 0 labels, then the first again. The fifth tap on "next" leaves
    // the second page open, whose pays are read below; two taps back from there pass the first
    // page and reach the fourth.
    for (const std::size_t labels : {6u, 4u, 0u, 0u, 6u}) {
        EXPECT_EQ(pilot.findAll("pays").size(), labels);
        shot(fmt::format("pays{}", director().stepCount()));
        pilot.tap("next");
    }
    EXPECT_EQ(pilot.findAll<Label>("pays").front()->text(), "5 - 80K\n4 - 20K\n3 - 5K");
    pilot.tap("previous");
    pilot.tap("previous");
    EXPECT_TRUE(pilot.sees("Lines pay from the leftmost reel"));
}

TEST_F(Classic, ShortOfChipsAutoPlayEndsAndARookiesBetIsLowered) {
    machine.enter(SlotKind::Classic, -1);
    machine.slot().cabinet().gameUI->setTotalBet(2'500);
    // Enough for one spin: the loss leaves 1,300, short of the 2,500 bet, so autoplay asks instead
    // of posting its second spin.
    setBalance(2'500 + 1'300);
    machine.next(spins::loss());
    startAutoPlay("auto10");
    pilot.waitToSee("You do not have enough chips for this spin.");
    pilot.tap("no");
    EXPECT_EQ(spinsPosted(), 1);

    setBalance(1'250);
    machine.spin(spins::loss());
    EXPECT_TRUE(restsOnTheServersBalance());
    // The bet was lowered to the 1,250 that were left, and the loss took them whole.
    EXPECT_EQ(server.balance(), 0);
    EXPECT_EQ(spinsPosted(), 2);
}

TEST_F(Classic, FreeSpinsSurviveLeavingAndEndWithTheirTotal) {
    machine.slot().cabinet().gameUI->setTotalBet(2'500 * 25);
    machine.spin(spins::freeSpins());
    queue(2, spins::win());
    pilot.waitFor<Node>("_freeSpinAnimationNode");
    pilot.wait(1.2);
    shot("bonus-in");
    pilot.wait(1.7);
    shot("bonus-in-ended");
    // The run has five free spins, so a counter of 3 means that the second is being played and
    // both scripted wins are used up.
    waitForFreeSpinsLeft(3);
    machine.waitForResult();
    pilot.wait(0.8);
    shot("free-spin");

    pilot.restartGame();
    machine.enter(SlotKind::Classic);
    // Nothing sets the bet after the restart: the run comes back with the bet that started it.
    EXPECT_EQ(machine.slot().totalBet(), 2'500 * 25);
    // Taken after the return, so the total on the closing screen is compared with what the server
    // credits from here on.
    const Chips before = server.balance();
    const ForcedSpin twoLines{.stops = {4, 15, 22, 6, 7}};
    queue(2, twoLines);
    queue(1, spins::loss());
    waitForFreeSpinsLeft(1);
    EXPECT_TRUE(pilot.find("_spinLeftText"));

    pilot.waitFor<BaseBonusOut>();
    pilot.wait(2);
    shot("bonus-out");
    EXPECT_GT(server.balance(), before);
    EXPECT_EQ(figure("totalWinMoneyDrawer"), moneyString(server.balance() - before, true));
    EXPECT_TRUE(restsOnTheServersBalance());
    // The trigger, two free spins before the restart and three after it.
    EXPECT_EQ(spinsPosted(), 6);
    EXPECT_THAT(soundsUnderWay(), testing::Contains(testing::EndsWith("bgm_classic_normal.mp3")));
}

TEST_F(Classic, ARunThatWinsNothingEndsWithoutAScreen) {
    machine.spin(spins::freeSpins());
    queue(5, spins::loss());
    // Also ends when a total is shown, so that an unwanted screen fails the next check at once
    // instead of holding up the wait.
    machine.playUntil([&] { return !machine.slot().isSpinning() || pilot.find<BaseBonusOut>(); });
    EXPECT_FALSE(pilot.find<BaseBonusOut>());
    EXPECT_FALSE(pilot.find<BaseBonusIndicator>());
    EXPECT_EQ(spinsPosted(), 6);
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(Classic, ALongAndRichRunIsCelebratedBeforeItsTotal) {
    machine.chooseSpeed(SpinSpeed::SuperFast);
    machine.spin(spins::freeSpins());
    machine.next(spins::freeSpins());
    machine.next(kFiveDiamonds);
    queue(8, spins::loss());
    // The trigger gives five free spins. The first of them leaves four and brings five more, hence
    // 9.
    waitForFreeSpinsLeft(9);
    machine.playUntil([&] { return pilot.find<BigWin>(); });
    // The trigger and ten free spins: the big win waits until the run is played out.
    EXPECT_EQ(spinsPosted(), 11);
    // Read while the popup is open, as it is gone by the time the closing screen shows its total.
    const Chips total = pilot.find<BigWin>()->bigWinMoney;
    EXPECT_GE(total, 1'224'000);

    pilot.tap("skip");
    pilot.tap("close");
    pilot.waitUntilGone<BigWin>();
    EXPECT_TRUE(pilot.find<ShareLeftBonusSpin>());
    machine.playUntil([&] { return pilot.find<BaseBonusOut>(); });
    pilot.wait(2);
    EXPECT_EQ(figure("totalWinMoneyDrawer"), moneyString(total, true));
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(Classic, ABigWinFiveOfAKindATicketAndALevelUpComeEachInItsTurn) {
    int ticketSignals = 0;
    const Subscription listener = subscribe(events::kGetTicket, [&] { ++ticketSignals; });
    setBalance(9'000'000'000);
    // One point short of the next level and one short of a ticket, so that a single spin brings
    // both along with its win.
    server.edit([](server::Player& player) {
        player.exp = rules::kLevelStarts[2] - 1;
        player.ticketPoints[0] = rules::kTicketTiers[0].pointsPerTicket - 1;
    });
    machine.spin(kFiveDiamonds);
    EXPECT_EQ(pilot.waitFor<BigWin>().bigWinKind, BigWinKind::Ultra);
    pilot.wait(3);
    shot("big-win");
    EXPECT_EQ(server.player().level, 1) << "the level-up waits for the popups";

    // Asks for the next popup while the big win is still open; the five of a kind must keep
    // waiting for it to close.
    dispatch(events::kShowInGamePopupList);
    EXPECT_FALSE(pilot.find<Share5Kind>());
    pilot.tap("skip");
    pilot.tap("close");
    pilot.waitUntilGone<BigWin>();
    pilot.waitFor<Share5Kind>().close();
    // The ticket is signalled when its own popup closes, not when the spin earns it.
    EXPECT_EQ(ticketSignals, 0);
    pilot.waitFor<ShareGetTicket>().close();
    EXPECT_EQ(ticketSignals, 1);
    machine.playUntil([&] { return server.player().level == 2; }, "the level-up");
    pilot.wait(0.4);
    shot("level-up");
    EXPECT_EQ(machine.shownBalance(), server.balance()) << "the level-up shows the win once";

    machine.spin(spins::loss());
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(Classic, ANewcomerMeetsALevelUpABigWinAndFreeSpinsInAQuarterOfAnHour) {
    // Remembered across steps, because the popup and the free spins may be over long before the
    // last of the three events comes.
    bool sawBigWin = false;
    bool sawFreeSpins = false;
    const auto start = director().stepCount();
    startAutoPlay("auto0");
    machine.playUntil(  // closing each popup as it comes
        [&] {
            sawBigWin = sawBigWin || pilot.find<BigWin>();
            sawFreeSpins = sawFreeSpins || machine.slot().freeSpins().isBonusMode();
            return sawBigWin && sawFreeSpins && server.player().level >= 2;
        },
        "a level-up, a big win and free spins");
    EXPECT_LT((director().stepCount() - start) * kStep, 15 * 60) << spinsPosted() << " spins";
}

TEST_F(Classic, APopupThatClosesInMidSpinDoesNotEndTheCycle) {
    machine.spin(spins::loss());
    // Opened and deleted at once, while the spin is under way: its closing must not pass for the
    // end of the spin's own popups.
    openPopup(MiniPopup::kLayout)->popupDelete();
    pilot.wait(2);
    EXPECT_TRUE(machine.slot().isSpinning());
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(Classic, AWinLowersTheMusicButNeverUnmutesIt) {
    ZvAudioEngine& sound = ZvAudioEngine::getInstance();
    for (const bool muted : {false, true}) {
        sound.setMuteBG(muted);
        machine.spin(spins::win());
        float loudest = 0;
        // The condition is asked again as the spin goes on, so it also samples the volume on the
        // way. Muted music must stay at 0 throughout; otherwise the volume has to be back at its
        // full 1 when the machine rests.
        machine.playUntil([&] {
            loudest = std::max(loudest, sound.getBackgroundMusicVolume());
            return !machine.slot().isSpinning();
        });
        EXPECT_EQ(loudest, muted ? 0 : 1);
        EXPECT_EQ(sound.getBackgroundMusicVolume(), loudest);
    }
}

TEST_F(Classic, AfterThreePostsThePlayerMayRetryOrLeave) {
    // Three posts go out before the player is asked. The fourth loss falls on the first post after
    // "yes", so the question has to be answered twice.
    server.dropRequests({.action = "game", .count = 4});
    machine.spin(spins::win());
    pilot.waitToSee(messages::kCheckConnection);
    EXPECT_EQ(spinsPosted(), 3);
    pilot.tap("yes");
    pilot.wait(1);
    EXPECT_EQ(spinsPosted(), 4);
    shot("retry");
    pilot.tap("yes");
    machine.waitForReels();
    EXPECT_EQ(machine.shownSymbols(), serversWindow());
    EXPECT_TRUE(restsOnTheServersBalance());

    // As many losses as there are posts before the question, so that "no" is answered with nothing
    // recorded by the server and the shown balance has to get its bet back.
    server.dropRequests({.action = "game", .count = 3});
    pilot.tap("spin");
    pilot.tap("no");
    pilot.waitFor<LobbyScene>();
    EXPECT_EQ(machine.shownBalance(), server.balance());
}

TEST_F(Classic, ARefusedSpinShowsTheServersTextAndAFatalOneEndsTheGame) {
    constexpr const char* kReason = "Your account is on hold.";
    const Chips before = server.balance();
    server.refuseRequests(kReason, 1, {.action = "game"});
    pilot.tap("spin");
    pilot.waitToSee(kReason);
    pilot.wait(1);
    shot("refused spin");
    EXPECT_EQ(spinsPosted(), 1) << "a refusal is not asked again";
    EXPECT_FALSE(pilot.sees(messages::kCheckConnection));
    pilot.tap("yes");
    pilot.waitFor<LobbyScene>();
    EXPECT_EQ(machine.shownBalance(), before);
    EXPECT_FALSE(director().hasEnded());

    machine.enter(SlotKind::Classic);
    // The number decides what follows the text: after 1 the player returns to the lobby and can
    // play on, after 3 the game ends.
    server.refuseRequests(kReason, 3, {.action = "game"});
    pilot.tap("spin");
    pilot.waitToSee(kReason);
    pilot.tap("yes");
    EXPECT_TRUE(director().hasEnded());
}

TEST_F(Classic, LostAnswersDoNotTrapThePlayer) {
    server.loseAnswers({.action = "game"});
    machine.spin(spins::freeSpins());
    queue(5, spins::win());
    waitForFreeSpinsLeft(4);
    // Lets the current spin's answer arrive first, so that the second loss hits a later one.
    machine.waitForReels();
    server.loseAnswers({.action = "game"});
    EXPECT_TRUE(restsOnTheServersBalance());
    EXPECT_EQ(seat().freeSpins, 0);
    // The trigger and five free spins make six, and each of the two lost answers costs one more
    // post. The repeats must not use up further free spins.
    EXPECT_EQ(spinsPosted(), 8);
}

TEST_F(Classic, LeavingWaitsForTheReelsOnlyWhileTheAnswerIsOut) {
    machine.next(spins::loss());
    dispatch(events::kTouchSpin);
    dispatch(events::kExitSlot);
    // The answer is not in yet when the exit is asked for, so the machine is still there after 4 s
    // and gives way within the next one.
    pilot.wait(4);
    EXPECT_TRUE(pilot.find<BaseSlot>());
    pilot.waitFor<LobbyScene>({}, 1);

    machine.enter(SlotKind::Classic);
    machine.spin(spins::win());
    // Long enough for the answer to be in: now the exit takes at most 0.2 s, without waiting for
    // the reels.
    pilot.wait(0.1);
    dispatch(events::kExitSlot);
    pilot.waitFor<LobbyScene>({}, 0.2);
    // A touch that comes after leaving must not post a spin; the count stays at one for each
    // visit.
    dispatch(events::kTouchSpin);
    EXPECT_EQ(machine.shownBalance(), server.balance());
    EXPECT_EQ(spinsPosted(), 2);
}

TEST_F(Classic, PlaysOnThroughDamagedAnswers) {
    server.rewriteAnswers(
        [](Json& answer) {
            // An empty strip, a number where a text belongs and a strip of three symbols; the
            // machine must still open.
            answer["response"]["game_info"] = {{"normal_reel", {"", 7, "1,2,3"}}};
        },
        {.action = "enter_game"});
    machine.enter(SlotKind::Classic);
    // Stops that are negative, huge or no number, none at all, and seven for five reels. The reels
    // must come to rest with each of them.
    for (const Json& stops : {Json("-7,2147483647,x"), Json(nullptr), Json("1,2,3,4,5,6,7")}) {
        server.rewriteAnswers(
            [&](Json& answer) {
                answer["response"].update({{"reel_index_list", stops}, {"win_money", "-5"}, {"ticket", "none"}});
            },
            {.action = "game"});
        machine.spin(spins::loss());
        EXPECT_TRUE(restsOnTheServersBalance());
    }
}

}  // namespace
}  // namespace vorpa
