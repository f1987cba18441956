/*
 * Tests the bar at the top of the lobby and the rooms: the balance, the experience and ticket
 * gauges, the quick bonus, the jackpot meter and the boxes that hang from the bar. Most tests
 * change the server's state or the stored game info, bring up a fresh bar by entering a scene, and
 * compare what it shows with what the server holds. Time passes only through the pilot, so the
 * waits are exact spans of game time.
 */
#include "Classes/Jackpot/HeadPopup.h"
#include "Classes/Lobby/GiftItem.h"
#include "Classes/Lobby/LobbyChip.h"
#include "Classes/Lobby/SlotScrollLayer.h"
#include "Classes/Rooms/SlotLobbyScene.h"
#include "Classes/Widgets/BasePayoutMoney.h"
#include "Engine/Nodes/Button.h"
#include "Host/Screen.h"
#include "Tests/Lobby/LobbyTest.h"
#include "Tools/Pilot/MachinePilot.h"

namespace vorpa {
namespace {

class TopBar : public LobbyTest {
protected:
    // Looked up anew on each call, since a change of scene replaces the bar and a kept reference
    // would outlive it.
    BasePayoutMoney& balance() { return pilot.waitFor<BasePayoutMoney>("_balance"); }
    float expBarWidth() { return pilot.waitFor<Node>("_userExpBar").contentSize().width; }
};

TEST_F(TopBar, TheLobbyCoinAndAGiftCountUpToWhatTheServerPaid) {
    visitWhenDue(server::Occasion::LobbyChip);
    journeys::dismissPopups(pilot);
    Chips before = journeys::shownBalance(pilot);
    pilot.tap("lobbyChip");
    // The coin leaves before the balance is read, so the comparison sees the result of the
    // payment.
    pilot.waitUntilGone<LobbyChip>();
    EXPECT_GT(journeys::shownBalance(pilot), before);
    EXPECT_EQ(journeys::shownBalance(pilot), server.balance());

    visitWhenDue(server::Occasion::SpecialGift);
    pilot.waitFor<GiftItem>();
    // Read again, because the coin has already raised the balance; otherwise the gift could pay
    // nothing and still pass.
    before = journeys::shownBalance(pilot);
    pilot.tap("_collectBtn");
    pilot.waitUntilGone<GiftItem>();
    EXPECT_GT(journeys::shownBalance(pilot), before);
    EXPECT_EQ(journeys::shownBalance(pilot), server.balance());

    journeys::tapTile(pilot, SlotKind::Classic);
    expectRoomOf(SlotKind::Classic);
    EXPECT_EQ(journeys::shownBalance(pilot), server.balance()) << "the room's bar starts from the same balance";
}

// Unlike a positive balance, a negative one has no separators: -5000 stays "-5000", which takes
// five glyphs.
TEST_F(TopBar, ANegativeBalanceIsDrawnAsItsPlainDecimalText) {
    for (const Chips negative : {Chips{-1}, Chips{-5000}}) {
        server.rewriteAnswers([negative](Json& answer) { answer["response"]["user_info"]["balance"] = negative; },
                              {.action = "user_info", .kind = "loading"});
        // The rewritten answer is the one given on loading, so the lobby has to be entered again
        // to receive it.
        journeys::revisitLobby(pilot);
        EXPECT_EQ(balance().text(), std::to_string(negative));
        EXPECT_EQ(balance().children().back()->children().size(), balance().text().size()) << "a glyph a character";
    }
    pilot.wait(1);
    shot("negative balance");
}

// The first two figures lie outside 64 bits and are held at the nearest limit; the third is the
// upper limit itself. The longest texts that result must still end left of the shop button.
TEST_F(TopBar, AnyBalanceThatTheServerCanSendKeepsWithinItsFrame) {
    const Rect shop = pilot.waitFor<Node>("shop").worldBounds();
    for (const char* sent : {"-99999999999999999999999", "99999999999999999999999", "9223372036854775807"}) {
        server.rewriteAnswers([sent](Json& answer) { answer["response"]["user_info"]["balance"] = sent; },
                              {.action = "user_info", .kind = "loading"});
        journeys::revisitLobby(pilot);
        const std::string_view text = sent;
        EXPECT_EQ(balance().text(), text.starts_with('-') ? "-9223372036854775808" : "9,223,372,036,854,775,807");
        const Rect shown = balance().worldBounds();
        EXPECT_LT(shown.right(), shop.left()) << sent;
        EXPECT_LE(shown.size.width, 180) << sent << ": the pill between the chip and BUY";
        if (text.starts_with('-')) shot("hostile balance");
    }
}

TEST_F(TopBar, AnInstantRedrawEndsTheCountAndLaterMoneyAddsToTheTruth) {
    const Chips truth = journeys::shownBalance(pilot);
    // Only the bar hears of this money, not the server, so it is a count without a true balance
    // behind it.
    dispatch(events::kIncreaseMoney, {.balance = 90'000});
    pilot.step();
    ASSERT_TRUE(balance().isCounting());
    dispatch(events::kTopMenuTierChange);
    EXPECT_FALSE(balance().isCounting());
    // The redraw drops the 90,000 that was being counted and returns to the balance from before
    // it.
    EXPECT_EQ(balance().currentValue(), truth);

    dispatch(events::kIncreaseMoney, {.balance = 500});
    // Had the dropped count survived anywhere, the sum would be 90,500 above the truth instead of
    // 500.
    EXPECT_EQ(journeys::shownBalance(pilot), truth + 500);
}

// Of the 60 seconds, 30 pass before the lobby is rebuilt and 31 after it, so the wait runs out
// only if the new bar goes on from what was left.
TEST_F(TopBar, TheQuickBonusIsAnnouncedWhenItsWaitRunsOutWhateverTheSceneDid) {
    GameInfo::setQuickBonusLeftTime(60);
    rebuildLobby();
    EXPECT_FALSE(pilot.find("free"));
    pilot.skipTime(30);
    rebuildLobby();
    EXPECT_NEAR(GameInfo::getQuickBonusLeftTime(), 30, 1) << "the next bar reads the true wait";

    pilot.skipTime(31);
    // Leaves the bar time to notice that the wait is over and to show the button.
    pilot.wait(5.5);
    EXPECT_TRUE(pilot.find("free")) << "the bonus button says it is ready";
    EXPECT_EQ(GameInfo::getQuickBonusLeftTime(), 0);
}

// The box is up 5.5 seconds after the machine is entered and gone at 9.
TEST_F(TopBar, AReadyQuickBonusIsToldOverAMachineForAFewSecondsOnly) {
    MachinePilot machine{pilot};
    GameInfo::setQuickBonusLeftTime(0);
    machine.enter(SlotKind::Classic, 0);
    pilot.wait(5.5);
    shot("quick-bonus-box");
    EXPECT_TRUE(pilot.find("_quickBonusBox"));
    pilot.wait(3.5);
    EXPECT_FALSE(pilot.find("_quickBonusBox"));
}

TEST_F(TopBar, TheQuickBonusBoxGivesWayToTheBoxThatThePlayerOpens) {
    MachinePilot machine{pilot};
    for (const char* button : {"levelInfo", "tickets"}) {
        // Set again in each round, so that entering the machine announces the bonus anew.
        GameInfo::setQuickBonusLeftTime(0);
        machine.enter(SlotKind::Classic, 0);
        pilot.wait(5.2);
        // Without the box on screen, the check after the tap would pass for nothing.
        ASSERT_TRUE(pilot.find("_quickBonusBox"));
        pilot.tap(button);
        pilot.wait(0.5);
        EXPECT_FALSE(pilot.find("_quickBonusBox")) << "both hang from the middle of the bar, over each other";
        shot(fmt::format("quick-bonus-box-after-{}", button));
    }
}

TEST_F(TopBar, ATapBesideAnOpenBoxClosesItAndReachesNothingBeneath) {
    journeys::dismissPopups(pilot);
    auto& carousel = pilot.waitFor<SlotScrollLayer>();
    // Brings the tile into view, so that a tap on its centre could enter the room.
    carousel.setSlotPos(SlotKind::Classic);
    pilot.wait(1);
    const Button* tile = nullptr;
    for (const Button* button : pilot.findAll<Button>()) {
        // Other buttons may carry the same tag, so the tile must also sit two levels below the
        // carousel.
        if (button->parent()->parent() == &carousel && button->tag() == toInt(SlotKind::Classic)) tile = button;
    }
    ASSERT_TRUE(tile);
    for (const char* opener : {"tickets", "levelInfo"}) {
        pilot.tap(opener);
        pilot.wait(0.5);
        // Taps the bare point, whatever lies on top; a tap by name would be refused for a covered
        // button.
        pilot.tapAt(screen::centerOf(*tile));
        pilot.wait(0.5);
        EXPECT_FALSE(pilot.find("_ticket")) << opener;
        EXPECT_FALSE(pilot.find("_levelInfoBox")) << opener;
        EXPECT_FALSE(pilot.find<SlotLobbyScene>()) << "the tap went through the box opened by " << opener;
    }
    // Closed, the boxes leave the tiles to the player.
    pilot.tapAt(screen::centerOf(*tile));
    // The same point now enters the room, which proves that the boxes, not a badly placed tap,
    // kept the earlier ones from it.
    pilot.waitFor<SlotLobbyScene>();
}

TEST_F(TopBar, AnOpenBoxTakesEveryTapOnItsDrawnAreaToTheCorners) {
    journeys::dismissPopups(pilot);
    pilot.waitFor<SlotScrollLayer>().setSlotPos(SlotKind::VevaZadada);
    pilot.wait(1);
    for (const auto& [opener, box] : {std::pair{"tickets", "_ticket"}, std::pair{"levelInfo", "_levelInfoBox"}}) {
        pilot.tap(opener);
        pilot.wait(0.5);
        // The panel with its shadow and edge is the widest thing that the box draws.
        Rect drawn;
        // `drawn` starts with no width, so the first part that has any replaces it, and a wider
        // one replaces that.
        for (const Ref<Node>& part : pilot.waitFor<Node>(box).children()) {
            if (part->worldBounds().size.width > drawn.size.width) drawn = part->worldBounds();
        }
        shot(fmt::format("open-{}", opener));
        // Keeps the taps just within the drawn edge: a left edge at 100 is tapped at 102.
        constexpr float kInset = 2;
        for (const Vec2 corner :
             {Vec2{drawn.left() + kInset, drawn.bottom() + kInset},
              Vec2{drawn.right() - kInset, drawn.bottom() + kInset}, Vec2{drawn.left() + kInset, drawn.top() - kInset},
              Vec2{drawn.right() - kInset, drawn.top() - kInset}}) {
            // A tap closes the box, so it is opened again for the next corner. The check matters
            // because tapping the opener of an open box would close it.
            if (!pilot.find(box)) {
                pilot.tap(opener);
                pilot.wait(0.5);
            }
            pilot.tapAt(corner);
            pilot.wait(0.5);
            const std::string where = fmt::format("{} at {}, {}", box, corner.x, corner.y);
            EXPECT_FALSE(pilot.find("_ticket")) << where;
            EXPECT_FALSE(pilot.find("_levelInfoBox")) << where;
            // Stops the test here, since in a room the lobby's tiles are gone and the other
            // corners would tell nothing.
            ASSERT_FALSE(pilot.find<SlotLobbyScene>()) << where;
        }
    }
}

// Four tickets and one point short of the next mean that the first points a spin earns complete
// the fifth, whatever their number.
TEST_F(TopBar, ASpinMovesBalanceAndExperienceAndTheFifthTicketLeadsToTheWheel) {
    const std::int64_t price = rules::kTicketTiers[0].pointsPerTicket;
    server.edit([&](server::Player& player) {
        player.tickets[0] = 4;
        player.ticketPoints[0] = price - 1;
    });
    MachinePilot machine{pilot};
    machine.enter(SlotKind::Classic, 0);
    const float expBefore = expBarWidth();
    const Chips balanceBefore = journeys::shownBalance(pilot);

    // A losing spin pays nothing back, so the balance must fall, while experience and ticket
    // points still grow.
    machine.spin(spins::loss());
    machine.waitUntilIdle();
    // The bar has to agree with the server, which guards against counting the stake twice or not
    // at all.
    EXPECT_EQ(journeys::shownBalance(pilot), server.balance());
    EXPECT_LT(server.balance(), balanceBefore);
    EXPECT_GT(expBarWidth(), expBefore);
    EXPECT_EQ(server.player().tickets[0], 5);

    pilot.waitFor<HeadPopup>();
    // Gives the popup and the ticket on the bar time to finish appearing.
    pilot.wait(2.2);
    shot("head_popup");
    EXPECT_TRUE(pilot.find("_bronzeTicket5")) << "the bar shows the fifth ticket";
    pilot.tap("playVorpaJackpot");
    journeys::waitForLobby(pilot);
    // The popup's button leads not just to the lobby but to the place in the carousel where the
    // wheel is.
    EXPECT_EQ(carouselOffset(), SlotScrollLayer::kJackpotWheelOffset);
}

TEST_F(TopBar, TheTicketGaugeFollowsEachWinThatEarnsPointsAndTheBoxShowsTheSame) {
    // Starts from zero, so that the points seen later come from these spins alone.
    server.edit([](server::Player& player) { player.ticketPoints[0] = 0; });
    MachinePilot machine{pilot};
    machine.enter(SlotKind::Classic, 0);
    const auto full = static_cast<float>(rules::kTicketTiers[0].pointsPerTicket);
    // The third round comes after the box has been opened and closed, to show that the gauge still
    // follows then.
    for (const bool openTheBox : {false, true, false}) {
        if (openTheBox) {
            pilot.tap("tickets");
            pilot.wait(0.5);
            EXPECT_EQ(pilot.waitFor<BasePayoutMoney>("_infoCurrentPoint").currentValue(),
                      server.player().ticketPoints[0]);
            // The second tap on the same button closes the box, which would otherwise cover the
            // machine.
            pilot.tap("tickets");
            pilot.wait(0.5);
        }
        // A win's money reaches the bar after the answer that holds the points.
        machine.spin(spins::win());
        machine.waitUntilIdle();
        const auto points = static_cast<float>(server.player().ticketPoints[0]);
        ASSERT_GT(points, 0);
        // The full gauge is 68 wide, so a quarter of the points for a ticket draws 17.
        EXPECT_FLOAT_EQ(pilot.waitFor<Node>("_bronzeGauge").contentSize().width, 68 * points / full)
            << "after the box was opened: " << openTheBox;
    }
}

TEST_F(TopBar, TheJackpotMeterClimbsToTheWheelsGoldPrizeAndStartsAgainAtEachCycle) {
    const Chips prize = GameInfo::getll("jackpot_gold_prize");
    ASSERT_GT(prize, 0);
    // Goes through float, which rounds large sums. The resting stages allow a single value, so the
    // meter must round in the same way.
    const auto share = [prize](float part) { return static_cast<Chips>(static_cast<float>(prize) * part); };
    // Makes a new bar, whose meter starts its cycle at this moment; the times below count from
    // here.
    rebuildLobby();
    auto& meter = pilot.waitFor<BasePayoutMoney>("_jackpotMoney");
    struct Stage {
        Seconds at;
        Chips least;
        Chips most;
    };
    // A run every 10 s counts for 8 s, so the figure rests 2 s at each stage; after the whole prize it starts again.
    Seconds waited = 0;
    // Runs start at 10, 20 and 30 seconds and end at 18, 28 and 38, so 19, 29 and 39 fall into
    // rests at 90, 95 and 100 percent. At 40 the meter drops back to 85 percent, and at 41 it is
    // on its way to 90, hence a range instead of one value.
    for (const auto& [at, least, most] : {
             Stage{0, share(0.85f), share(0.85f)},
             Stage{19, share(0.9f), share(0.9f)},
             Stage{29, share(0.95f), share(0.95f)},
             Stage{39, prize, prize},
             Stage{41, share(0.85f), share(0.9f) - 1},
         }) {
        // The times are counted from the start, so only the difference is waited: 19 seconds, then
        // 10, 10 and 2.
        pilot.wait(at - waited);
        waited = at;
        EXPECT_GE(meter.currentValue(), least) << at << " s after the bar came";
        EXPECT_LE(meter.currentValue(), most) << at << " s after the bar came";
    }
}

}  // namespace
}  // namespace vorpa
