/*
 * Plays the jackpot wheel from the lobby: spinning for a ticket, buying another spin, winning the
 * jackpot, the lists of winners and the banner. Tests set tickets and winners directly on the
 * server and script the segment before the tap, then compare the wheel's angle, the labels and the
 * balance with the rules. The index 2 is the gold tier and 1 the silver, in tickets and prizes
 * alike. Popups follow one another by themselves, so the tests wait for each before touching it.
 */
#include <cmath>

#include <fmt/format.h>

#include "Classes/Jackpot/JackpotAgainPopup.h"
#include "Classes/Jackpot/RecentJackpotPopup.h"
#include "Classes/Jackpot/SelectJackpotPopup.h"
#include "Classes/Jackpot/SlideNotification.h"
#include "Classes/Jackpot/VorpaJackpotPopup.h"
#include "Classes/Jackpot/VorpaJackpotWheel.h"
#include "Classes/Social/FriendsPopup.h"
#include "Classes/Widgets/OpenPopup.h"
#include "Engine/Nodes/Label.h"
#include "Rules/JackpotWheel.h"
#include "Server/Bonuses.h"
#include "Server/JackpotWinners.h"
#include "Server/Player.h"
#include "Tests/Lobby/LobbyTest.h"

namespace vorpa {
namespace {

class JackpotWheel : public LobbyTest {
protected:
    /// Gives the player gold tickets and opens the wheel from the lobby's tile.
    VorpaJackpotWheel& openWheel(int tickets) {
        // Changed on the server before the tile is tapped, so that the wheel opens with the new
        // number of tickets.
        server.edit([tickets](server::Player& player) { player.tickets[2] = tickets; });
        journeys::tapTile(pilot, SlotKind::JackpotTile);
        pilot.waitFor([this] { return pilot.find<VorpaJackpotWheel>() != nullptr; }, "the wheel");
        pilot.wait(1);
        return *pilot.find<VorpaJackpotWheel>();
    }

    /// The landed segment is marked and what it paid is written beside the wheel.
    void expectLandingSays(Chips paid) {
        EXPECT_NE(pilot.find("_landingMark"), nullptr);
        EXPECT_EQ(pilot.text("_paidLabel"), "YOU WON\n" + moneyString(paid));
    }

    /// Spins the gold wheel and waits until it rests, on the segment that the server chose.
    void spinTo(int index, const std::string& shotName) {
        // Must come before the tap, as the server picks the segment when it answers the spin.
        server.script(server::ForcedJackpotSpin{index});
        // The reference keeps the node alive through the waits, even if the popup were to close.
        const Ref<Node> wheel{&pilot.waitFor<Node>("_wheelNode3")};
        const float before = wheel->rotation();
        pilot.tap("spinGold");
        // Both conditions are needed: before the answer comes the wheel has no actions either, and
        // only the changed rotation tells that it has already turned.
        pilot.waitFor([&] { return wheel->rotation() != before && !wheel->hasActions(); }, "the wheel to stop");
        // The rotation includes the full turns, so only the remainder counts. A segment is 10
        // degrees wide, which puts segment 13 at 130.
        EXPECT_NEAR(std::fmod(wheel->rotation(), 360.0f), index * rules::kJackpotSegmentDegrees, 0.01);
        shot(shotName);
    }
};

TEST_F(JackpotWheel, ATicketSpinPaysItsSegmentAndOneMoreCanBeBought) {
    openWheel(1);
    shot("jackpot-wheel");
    const Chips before = server.balance();
    spinTo(13, "jackpot-wheel-13");
    expectLandingSays(rules::jackpotWheelPrize(2, 13));
    EXPECT_EQ(server.balance() - before, rules::jackpotWheelPrize(2, 13));
    EXPECT_EQ(server.player().tickets[2], 0);

    // Scripted before the offer is accepted, because the bought spin starts without a tap on the
    // wheel.
    server.script(server::ForcedJackpotSpin{5});
    pilot.waitFor<JackpotAgainPopup>();
    shot("jackpot-again");
    pilot.tap("buy");
    // Two confirmations: the first button is the offer's, this one the store's.
    pilot.tap("practiceBuy");
    pilot.waitToSee("Order Completed!");
    pilot.waitUntilGone<JackpotAgainPopup>();
    const Ref<Node> wheel{&pilot.waitFor<Node>("_wheelNode3")};
    // Waits for the start first; the wheel is at rest from the earlier spin, and the next wait
    // would otherwise end at once. Segment 5 then lies at 50 degrees.
    pilot.waitFor([&] { return wheel->hasActions(); }, "the paid spin");
    pilot.waitFor([&] { return !wheel->hasActions(); }, "the wheel to stop");
    EXPECT_NEAR(std::fmod(wheel->rotation(), 360.0f), 50, 0.01);
    pilot.wait(5);
    // A paid spin is not followed by another offer.
    EXPECT_EQ(pilot.find<JackpotAgainPopup>(), nullptr);
    EXPECT_EQ(server.requests("purchase", "vorpa_jackpot_again").size(), 1U);
    expectShownBalanceIsTheServers();
    pilot.tap("close");
    pilot.waitUntilGone<VorpaJackpotWheel>();
}

TEST_F(JackpotWheel, AJackpotIsCelebratedWithTheWinnersName) {
    openWheel(1);
    // Read before the spin, since winning sets the prize back to its seed.
    const Chips jackpot = GameInfo::getll("jackpot_gold_prize");
    const Chips before = server.balance();
    spinTo(0, "jackpot-wheel-jackpot");
    pilot.waitFor<VorpaJackpotPopup>();
    pilot.wait(1);
    shot("jackpot-win");
    // At least the prize read above; a larger payment passes as well.
    EXPECT_GT(server.balance() - before, jackpot - 1);
    EXPECT_EQ(dynamic_cast<Label&>(pilot.waitFor<Node>("_userName")).text(), server.player().name);
    pilot.tap("close");
    pilot.waitFor<JackpotAgainPopup>();
    pilot.tap("close");
    expectShownBalanceIsTheServers();
    // The jackpot starts again from its seed.
    EXPECT_EQ(GameInfo::getll("jackpot_gold_prize"), rules::kJackpotWheels[2].seed);

    pilot.tap("recent");
    pilot.waitFor<RecentJackpotPopup>();
    // The label says "None" until the list has arrived from the server, so its text is the sign
    // that the popup is filled.
    pilot.waitFor([this] { return dynamic_cast<Label&>(pilot.waitFor<Node>("_1stName")).text() != "None"; },
                  "the winners");
    EXPECT_EQ(dynamic_cast<Label&>(pilot.waitFor<Node>("_1stName")).text(), server.player().name);
    pilot.wait(0.5);
    shot("jackpot-recent-winners");
    pilot.tap("close");
    pilot.waitUntilGone<RecentJackpotPopup>();
    // The winner is not told of their own win.
    journeys::revisitLobby(pilot);
    // Leaves time for the banner to appear, so that its absence below means something.
    pilot.wait(2);
    EXPECT_EQ(pilot.find<SlideNotification>(), nullptr);
}

TEST_F(JackpotWheel, AnotherPlayersJackpotIsAnnouncedOnce) {
    server.editShared([](server::StateBag& shared) {
        auto& winners = shared.state<server::JackpotWinners>();
        // Taking the next id makes this a new win, and the winner -1 is not the player, who would
        // not be told of a win of their own.
        winners.recent.push_back(
            {.id = ++winners.lastId, .winner = -1, .name = "Lucky Lou", .win = 80'000'000, .tier = 2});
    });
    journeys::revisitLobby(pilot);
    pilot.waitFor<SlideNotification>();
    pilot.waitToSee("Lucky Lou");
    shot("jackpot-banner");
    pilot.waitUntilGone<SlideNotification>();
    // The second visit finds the same win in the server's list, but it has been announced already.
    journeys::revisitLobby(pilot);
    pilot.wait(3);
    EXPECT_EQ(pilot.find<SlideNotification>(), nullptr);
}

TEST_F(JackpotWheel, TheWinnersAfterThePodiumAreRowsAndAnEmptyTableSaysSo) {
    server.editShared([](server::StateBag& shared) {
        auto& winners = shared.state<server::JackpotWinners>();
        // Five winners fill the three places of the podium and leave two for rows. They go into
        // the recent list only, so the list of the biggest wins stays empty.
        for (int place = 1; place <= 5; ++place)
            winners.recent.push_back({.id = ++winners.lastId,
                                      .winner = -1,
                                      .name = fmt::format("Winner {}", place),
                                      .win = 1'000'000 * place,
                                      .tier = 2});
    });
    openWheel(0);
    pilot.tap("biggest");
    pilot.waitFor<RecentJackpotPopup>();
    pilot.waitFor([this] { return pilot.find("_noWinnersLabel") != nullptr; }, "the note that nobody has won");
    EXPECT_EQ(pilot.find("_emptyTableLabel"), nullptr);
    EXPECT_EQ(pilot.find<VorpaJackpotWheel>(), nullptr) << "the wheel's close button would show beside the list's";
    EXPECT_LT(pilot.waitFor<Node>("_1stPhoto").parent()->opacity(), 255) << "a place that nobody holds stands back";
    pilot.wait(0.5);
    shot("jackpot-biggest-winners-none");
    // The popup's frame ends at 18; the note stands clear of it, as far below the podium as above the frame.
    const Rect note = pilot.waitFor<Node>("_noteBox").worldBounds();
    const float belowPodium = pilot.waitFor<Node>("_2ndName").worldBounds().bottom() - note.top();
    EXPECT_GE(note.bottom() - 18, 40) << "the note runs into the frame";
    // Heights count upwards, so both differences are gaps. With the note's bottom at 70 the gap to
    // the frame is 52, and the gap to the podium must lie between 32 and 72.
    EXPECT_NEAR(belowPodium, note.bottom() - 18, 20);
    pilot.tap("close");
    pilot.waitUntilGone<RecentJackpotPopup>();

    pilot.tap("recent");
    pilot.waitToSee("Winner 5");
    EXPECT_TRUE(pilot.sees("Winner 4"));
    EXPECT_TRUE(pilot.sees("5,000,000"));
    EXPECT_FALSE(pilot.find("_emptyTableLabel"));
    EXPECT_FALSE(pilot.find("_noWinnersLabel"));
    // The same place that stood back in the empty table is now held, so it is fully opaque.
    EXPECT_EQ(pilot.waitFor<Node>("_3rdPhoto").parent()->opacity(), 255);
    pilot.wait(0.5);
    shot("jackpot-recent-winners-rows");
}

TEST_F(JackpotWheel, TheTierChooserOpensThatTiersWheelAndClosingItLeadsBack) {
    server.edit([](server::Player& player) { player.tickets[1] = 1; });
    openPopup(SelectJackpotPopup::kLayout, {.showDim = true});
    // The prizes show a dash until the server's answer has come.
    pilot.waitFor([this] { return dynamic_cast<Label&>(pilot.waitFor<Node>("_silverMoney")).text() != "-"; },
                  "the prizes");
    pilot.wait(0.5);
    shot("jackpot-tiers");
    pilot.tap("playSilver");
    auto& wheel = pilot.waitFor<VorpaJackpotWheel>();
    // The choice must reach both the open wheel and GameInfo.
    EXPECT_EQ(wheel.wheelKind, 1);
    EXPECT_EQ(GameInfo::geti("tier"), 1);
    const Chips before = server.balance();
    server.script(server::ForcedJackpotSpin{3});
    pilot.tap("spinSilver");
    // spinTo() works on the gold wheel's node and button, so this test waits a fixed time that
    // covers the whole silver spin.
    pilot.wait(21);
    EXPECT_EQ(server.balance() - before, rules::jackpotWheelPrize(1, 3));
    expectLandingSays(rules::jackpotWheelPrize(1, 3));
    shot("jackpot-wheel-silver-3");
    pilot.waitFor<JackpotAgainPopup>();
    pilot.wait(0.5);
    shot("jackpot-again-silver");
    EXPECT_EQ(pilot.findAll("close").size(), 1u) << "the wheel's close button shows beside the offer's";
    EXPECT_TRUE(pilot.find("wheelSilver")) << "the offer pictures another wheel than the one it spins";
    EXPECT_FALSE(pilot.find("wheelGold"));
    // The first close belongs to the offer. The wheel's own button is back only once the offer has
    // gone, hence the wait before the second.
    pilot.tap("close");
    pilot.waitUntilGone<JackpotAgainPopup>();
    pilot.tap("close");
    journeys::waitForLobby(pilot);
}

TEST_F(JackpotWheel, TheJackpotTileMakesAnOpenWheelTakeEveryTouchAgain) {
    VorpaJackpotWheel& wheel = openWheel(0);
    Node& friends = pilot.waitFor<Node>("friends");
    // Puts the wheel into the state in which touches pass through it to the lobby; the event below
    // must undo that.
    wheel.stopListeningToTouches();
    dispatch(events::kShowVorpaJackpot);
    // Taps the place and not the node, as the question is who gets a touch there while the wheel
    // covers the button.
    pilot.tapAt(screen::centerOf(friends));
    pilot.wait(1);
    EXPECT_EQ(pilot.find<FriendsPopup>(), nullptr) << "the lobby behind the wheel heard the touch";
    EXPECT_TRUE(wheel.isVisible());
}

TEST_F(JackpotWheel, WithoutATicketItSaysHowToGetOne) {
    openWheel(0);
    pilot.tap("spinGold");
    pilot.waitToSee("You need a Gold Ticket");
    // The refusal is the game's own: no spin is sent to the server.
    EXPECT_TRUE(server.requests("special", "vorpa_jackpot_wheel").empty());
}

}  // namespace
}  // namespace vorpa
