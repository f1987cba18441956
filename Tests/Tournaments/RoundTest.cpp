/*
 * Plays tournament rounds from start to finish against the practice server: finding a machine in
 * the lobby's list, watching the panel count down, and collecting the prize. Rounds follow the
 * server's clock in blocks of 600 seconds, so the tests first move to a known point in one. A
 * prize is earned by spinning through one round and surfaces after it has ended, at the next spin
 * in a machine or the next visit to the lobby. From there the tests follow one claim, which must
 * be sent once and must clear `show_tournament_prize`.
 */
#include "Classes/Core/Packages.h"
#include "Classes/Lobby/LoadingScene.h"
#include "Classes/Lobby/LobbyScene.h"
#include "Classes/Rooms/SlotLobby.h"
#include "Classes/Rooms/SlotLobbyScene.h"
#include "Classes/Social/StickerPopup.h"
#include "Classes/Widgets/MiniPopup.h"
#include "Engine/Nodes/Label.h"
#include "Engine/Nodes/TableView.h"
#include "Host/PracticeSocialNetwork.h"
#include "Tests/Tournaments/TournamentsTest.h"

namespace vorpa {
namespace {

// Adds the steps that earn a prize, shared by the tests that differ only in how it is collected.
class Round : public TournamentsTest {
protected:
    /// Sets the highest Rookie bet through the bet chooser.
    void chooseHighestRookieBet() {
        pilot.tap("bet");
        for (int step = 0; step < 7; ++step)
            pilot.tap("betUp");
        pilot.tap("betDone");
        // A failed ASSERT leaves only this helper and the calling test runs on. The check matters
        // because later sums count on the bet being exactly `kRookieBet`.
        ASSERT_EQ(machine.slot().totalBet(), kRookieBet);
    }

    /// Twelve spins at the start of a round put the player second at its end, which pays a prize.
    void playARoundForAPrize() {
        // Lands on the boundary, where a new round begins. `roundLeft` gives 600 there and not 0,
        // so a later skip by it reaches the end of this same round.
        pilot.skipTime(roundLeft());
        machine.enter(SlotKind::Classic, -1);
        chooseHighestRookieBet();
        // A spin scores its bet even when it loses, so twelve of them bring 12 x 18,750 = 225,000
        // points.
        for (int count = 0; count < 12; ++count) {
            machine.spin(spins::loss());
            machine.waitUntilIdle();
        }
    }

    std::string shownTime() { return pilot.text("_leftTimeLabel"); }
};

// Follows the way in from the lobby: the list, a machine's room, a seat, and the first spin.
TEST_F(Round, TheLobbysButtonListsTheRoundsMachinesAndLeadsIntoOne) {
    journeys::logIn(pilot);
    openEveryMachine();
    pilot.tap("tourney");
    auto& lobby = pilot.waitFor<VorpaTourneyPopup>();
    // The popup is on the stage before its list has come, so the test waits for the busy indicator
    // to go before counting machines.
    pilot.waitFor([&] { return !Indicator::isShown(); }, "the answer");
    pilot.wait(0.6);
    shot("tourney-lobby");

    EXPECT_TRUE(GameInfo::getInstance().inTourneyPopup);
    EXPECT_EQ(shownTime(), minutesAndSeconds(roundLeft()));
    // Goes through the whole table of possible entries and counts those on the screen, so the test
    // needn't know which machines this round has picked.
    int shown = 0;
    for (const rules::TournamentEntry& entry : rules::kTournamentEntries)
        shown += pilot.find<Node>(fmt::format("tourney_{}", entry.member)) ? 1 : 0;
    EXPECT_EQ(shown, 5) << "the two built-in machines and three others";
    EXPECT_EQ(pilot.find<Node>("tourney_vegas")->worldBounds().center().x, 232);
    EXPECT_EQ(lobby.numberOfCellsInTableView(*pilot.find<TableView>()), 0);
    EXPECT_TRUE(pilot.find("_noResultsLabel")) << "the empty results box says so";

    pilot.tap("tourney_vegas");
    SlotLobby& room = *pilot.waitFor<SlotLobbyScene>().room();
    // The flag is up only while the list is open, and must be down again by the time the room is
    // there.
    EXPECT_FALSE(GameInfo::getInstance().inTourneyPopup);
    EXPECT_EQ(room.slotKind(), SlotKind::Classic);

    // A free seat, and the first spin puts the player on the board.
    int seat = 0;
    // Other players may hold the first seats, so the number of a free one isn't known beforehand.
    while (!room.isSeatFree(seat))
        ++seat;
    pilot.tap(fmt::format("seat{}", seat));
    pilot.tap("ok");
    pilot.waitFor<BaseSlot>();
    machine.spin(spins::loss());
    machine.waitUntilIdle();
    EXPECT_TRUE(panel().isTournamentRunning());
    EXPECT_GE(panel().myRank(), 1);
}

TEST_F(Round, AListedMachineIsDownloadedBeforeItsRoomOpens) {
    journeys::logIn(pilot);
    openEveryMachine();
    pilot.tap("tourney");
    pilot.waitFor([&] { return !Indicator::isShown(); }, "the answer");
    // Ends up with the last listed machine whose package is still missing. The loop takes its
    // entries by reference, so the pointer refers to the table itself and stays valid afterwards.
    const rules::TournamentEntry* packaged = nullptr;
    for (const rules::TournamentEntry& entry : rules::kTournamentEntries) {
        if (packages::needsDownload(entry.kind) && pilot.find<Node>(fmt::format("tourney_{}", entry.member))) {
            packaged = &entry;
        }
    }
    ASSERT_TRUE(packaged);

    // This is the only tap. The popup stays for the download, and the room must then open by
    // itself.
    pilot.tap(fmt::format("tourney_{}", packaged->member));
    pilot.waitFor<VorpaTourneyPopup>();
    pilot.waitFor([&] { return !packages::needsDownload(packaged->kind); }, "the download");
    pilot.waitFor<SlotLobbyScene>();
    EXPECT_EQ(GameInfo::getInstance().currentSlotKind, packaged->kind);
}

TEST_F(Round, ThePanelCountsTheRoundDownAndTheBoardFollowsTheSpins) {
    // Starting one second into the round keeps the rivals' scores low, so that a single spin is
    // enough for first place.
    pilot.skipTime(roundLeft() + 1);
    machine.enter(SlotKind::Classic, -1);
    pilot.wait(1);
    EXPECT_TRUE(panel().isTournamentRunning());
    EXPECT_EQ(pilot.waitFor<Node>("_tournamentMenuNode").position().x, 0) << "the panel slid in";
    EXPECT_EQ(shownTime(), minutesAndSeconds(roundLeft()));

    chooseHighestRookieBet();
    machine.spin(spins::loss());
    machine.waitUntilIdle();
    EXPECT_EQ(panel().myRank(), 1) << "the rivals have hardly begun";
    EXPECT_TRUE(pilot.waitFor<Node>("_myBgi1").isVisible());
    EXPECT_EQ(pilot.text("_userScore1"), "18,750");
    pilot.tap("tourneyMore");
    pilot.tap("tourneyTop");
    shot("panel-top-three");
    pilot.tap("tourneyPrizes");
    // The expected text is worked out from the pool GameInfo holds now, because no fixed pool was
    // set here. It is 35% of it, cut to whole chips.
    EXPECT_EQ(pilot.text("_allPrizeLabel1"),
              moneyString(static_cast<Chips>(GameInfo::getll("tournament_prize") * 0.35), false, true));
    shot("panel-prizes");
    pilot.tap("tourneyLess");
    // The list can also be opened over a machine. It is closed again so that the panel is in view
    // for the end of the round.
    pilot.tap("tourneyLobby");
    pilot.waitFor<VorpaTourneyPopup>();
    pilot.tap("close");
    pilot.waitUntilGone<VorpaTourneyPopup>();

    // Stops with 50 seconds left, inside the red last minute. The 51 seconds that follow carry the
    // clock one second past the end.
    pilot.wait(roundLeft() - 50);
    EXPECT_EQ(pilot.waitFor<Node>("_timeGauge").color(), (Color{255, 0, 0})) << "the last minute";
    pilot.wait(51);
    EXPECT_FALSE(panel().isTournamentRunning());
    EXPECT_EQ(GameInfo::geti("enter_tournament"), 0);
    EXPECT_EQ(pilot.waitFor<Node>("_tournamentMenuNode").position().x, -105) << "the panel slid away";

    // The panel stayed away when the new round began; it takes a spin to join the player to it.
    machine.spin(spins::loss());
    machine.waitUntilIdle();
    pilot.wait(1);
    EXPECT_TRUE(panel().isTournamentRunning()) << "the next round";
    EXPECT_EQ(pilot.waitFor<Node>("_tournamentMenuNode").position().x, 0);
}

TEST_F(Round, AfterTheRoundTheTabBringsThePanelBackAtTheFirstTouch) {
    machine.enter(SlotKind::Classic, -1);
    pilot.wait(1);
    // Leaves two seconds of the round and then lets three pass, so the panel sees the round end
    // while it is on the screen.
    pilot.skipTime(roundLeft() - 2);
    pilot.wait(3);
    // The same node is moved in and out, so this reference can be read again after the tap.
    const Node& menu = pilot.waitFor<Node>("_tournamentMenuNode");
    ASSERT_EQ(menu.position().x, -105) << "the panel slid away with the round";
    pilot.tap("tourneyTab");
    pilot.wait(0.5);
    EXPECT_EQ(menu.position().x, 0) << "the tab turned over and opened nothing";
    EXPECT_TRUE(pilot.find("_tournamentComingNode"));
    shot("panel-next-round-soon");
}

// Covers the prize in a machine, where the popup claims it and then leaves without a tap.
TEST_F(Round, TheFinishedRoundsPrizeIsCollectedInTheMachineOnce) {
    playARoundForAPrize();
    pilot.skipTime(roundLeft());
    // Read before the spin that brings up the prize, so the later balance is short of that spin's
    // bet.
    const Chips before = server.balance();
    machine.spin(spins::loss());
    auto& popup = pilot.waitFor<TournamentCollectPopup>();
    pilot.waitFor([&] { return !Indicator::isShown(); }, "the claim");
    pilot.wait(0.5);
    shot("prize-in-machine");
    EXPECT_TRUE(popup.isOnStage());

    pilot.waitUntilGone<TournamentCollectPopup>();
    pilot.waitFor<StickerPopup>();
    EXPECT_EQ(GameInfo::geti("show_tournament_prize"), 0);
    EXPECT_FALSE(Indicator::isShown());
    // The balance became before - 18,750 + prize, so adding the bet back leaves the prize alone.
    const Chips prize = server.balance() - before + kRookieBet;
    EXPECT_GT(prize, 0);
    EXPECT_EQ(server.requests("receive", "tournament").size(), 1U);
    // Another spin after the claim must neither offer the prize again nor leave the machine's
    // balance behind the server's.
    machine.spin(spins::loss());
    machine.waitUntilIdle();
    EXPECT_FALSE(pilot.find<TournamentCollectPopup>());
    EXPECT_EQ(machine.shownBalance(), server.balance());

    journeys::revisitLobby(pilot);
    journeys::dismissPopups(pilot);
    pilot.tap("tourney");
    pilot.waitFor([&] { return !Indicator::isShown(); }, "the answer");
    pilot.wait(0.5);
    shot("history");
    // The round now stands in the lobby's history with the player's place, second, and the amount
    // that was paid.
    EXPECT_TRUE(pilot.sees("2"));
    EXPECT_TRUE(pilot.sees(moneyString(prize)));
    EXPECT_FALSE(pilot.find("_noResultsLabel"));
}

TEST_F(Round, ThePrizeWaitsInTheLobbyUntilItIsClosedOrShared) {
    playARoundForAPrize();
    pilot.skipTime(roundLeft());
    // No spin follows here, so a higher balance can only come from the prize.
    const Chips before = server.balance();
    GameInfo::getInstance().dailyStampShown = true;  // the stamp card would come first
    journeys::revisitLobby(pilot);
    auto& popup = pilot.waitFor<TournamentCollectPopup>();
    // Waits longer than the popup would last in a machine. In the lobby it must still be there,
    // with the chips already paid.
    pilot.wait(TournamentCollectPopup::kShownTime + 1);
    EXPECT_TRUE(popup.isOnStage()) << "the lobby waits for the player";
    EXPECT_GT(server.balance(), before);

    // A guest is told to log in, and the prize is not offered again.
    pilot.tap("share");
    pilot.waitFor<MiniPopup>();
    pilot.waitUntilGone<TournamentCollectPopup>();
    EXPECT_EQ(GameInfo::geti("show_tournament_prize"), 0);
    journeys::revisitLobby(pilot);
    journeys::dismissPopups(pilot);
    EXPECT_FALSE(pilot.find<TournamentCollectPopup>());
    EXPECT_EQ(server.requests("receive", "tournament").size(), 1U);
}

TEST_F(Round, TheMachinesPrizeWaitsForItsClaimBeforeItGoesByItself) {
    playARoundForAPrize();
    pilot.skipTime(roundLeft());
    // Set before the spin, since the claim goes out as soon as the spin brings up the prize.
    server.holdAnswers({.action = "receive", .kind = "tournament"});
    machine.spin(spins::loss());
    auto& popup = pilot.waitFor<TournamentCollectPopup>();
    // The popup's own time has run out, but it may not close while the answer is held.
    pilot.wait(TournamentCollectPopup::kShownTime + 2);
    EXPECT_TRUE(popup.isOnStage()) << "the prize is not yet on the screen";

    // Taken while the answer is still held. An unchanged balance at the end shows that only the
    // answer was delayed and that releasing it pays nothing more.
    const Chips before = server.balance();
    server.releaseAnswers();
    pilot.waitFor([&] { return !Indicator::isShown(); }, "the claim");
    pilot.waitUntilGone<TournamentCollectPopup>();
    EXPECT_FALSE(Indicator::isShown());
    EXPECT_EQ(GameInfo::geti("show_tournament_prize"), 0);
    machine.waitUntilIdle();
    EXPECT_EQ(machine.shownBalance(), server.balance());
    EXPECT_EQ(server.balance(), before) << "the claim was paid when it was held";
}

TEST_F(Round, ASharedPrizeClosesForGoodAndPaysTheBonusEvenWhenCancelled) {
    // Sharing needs a social login, as a guest is only told to log in.
    journeys::logInSocially(pilot);
    playARoundForAPrize();
    pilot.skipTime(roundLeft());
    machine.spin(spins::loss());
    pilot.waitFor<TournamentCollectPopup>();
    pilot.waitFor([&] { return !Indicator::isShown(); }, "the claim");
    // Read after the claim, so the prize is already in it and the difference is the share bonus
    // alone.
    const Chips before = server.balance();
    // The outcome applies to the next share, so it has to be chosen before the button is tapped.
    pilot.socialNetwork().endNextWith(PracticeSocialNetwork::Outcome::Cancel);
    pilot.tap("share");
    pilot.waitUntilGone<TournamentCollectPopup>();
    EXPECT_EQ(server.balance(), before + BasePopup::kShareReward) << "a cancelled share pays too";
    EXPECT_EQ(GameInfo::geti("show_tournament_prize"), 0);
    EXPECT_EQ(pilot.socialNetwork().shares().back().title, "Vorpa Tourney Win!");
    machine.waitUntilIdle();
    EXPECT_FALSE(pilot.find<TournamentCollectPopup>()) << "closing after a share does not offer the prize again";
    EXPECT_EQ(server.requests("receive", "tournament").size(), 1U);
}

}  // namespace
}  // namespace vorpa
