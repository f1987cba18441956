/*
 * Checks the tournament panel and the tier chooser as a player would see them, by tapping through
 * the pilot and reading the labels back. The board tests don't wait for rivals to score: they
 * write a made-up standing and prize pool into GameInfo and dispatch the refresh event, so each
 * expected rank, score and prize follows from known numbers. The chooser tests open the popup
 * directly with a chosen machine, then look at its badge, arrows, download button and the request
 * that entering a tier sends.
 */
#include <nlohmann/json.hpp>

#include "Classes/Core/Events.h"
#include "Classes/Core/Packages.h"
#include "Classes/Tournaments/JackpotTierPopup.h"
#include "Classes/Widgets/OpenPopup.h"
#include "Engine/Nodes/Button.h"
#include "Engine/Nodes/Label.h"
#include "Host/Screen.h"
#include "Rules/Bets.h"
#include "Tests/Tournaments/TournamentsTest.h"

namespace vorpa {
namespace {

/// Ten players, the guest among them at `rank` (0 for not at all), and the points falling by a thousand a place.
ServerValue boardOf(int rank, Chips myPoints = 5'000) {
    // Points come from the place, so place 1 holds 10,000 and place 10 holds 1,000. Only the
    // guest's row takes `myPoints`, and the list is not sorted again: a guest ranked 7 with 0
    // points stays seventh. Numbers are written as strings throughout.
    Json list = Json::array();
    for (int place = 1; place <= 10; ++place) {
        // Places start at 1, so a rank of 0 matches none and the local key appears nowhere in the
        // list.
        const bool isMine = place == rank;
        list.push_back({{"rank", std::to_string(place)},
                        {"point", std::to_string(isMine ? myPoints : (11 - place) * 1'000)},
                        {"user_name", fmt::format("Player {}", place)},
                        {"user_picture", "-"},
                        {"user_key", ""},
                        {"local_user_key", isMine ? GameInfo::getLocalKey() : ""}});
    }
    return ServerValue{list};
}

// Starts each test inside a machine, where the panel lives, with almost a whole round ahead.
class Board : public TournamentsTest {
protected:
    Board() {
        // The extra second puts the clock just past the boundary, in the new round. The skip comes
        // before entering, so that the machine is joined in that round.
        pilot.skipTime(roundLeft() + 1);
        machine.enter(SlotKind::Classic, -1);
    }

    // The event carries no data, so both values have to be in GameInfo before it is dispatched.
    void show(const ServerValue& list, std::string_view pool = "12500000") {
        GameInfo::set("tournament_prize", pool);
        GameInfo::setJSON("tournament_list", list);
        dispatch(events::kRefreshGameTournamentUi);
    }

    std::vector<std::string> ranks() {
        std::vector<std::string> shown;
        for (int row = 1; row <= 4; ++row)
            shown.push_back(pilot.text(fmt::format("_userRank{}", row)));
        return shown;
    }

    // Returns the marked row, 0 for none, or -1 as soon as a second one turns up, so a board that
    // marks two rows can't pass for one that marks the right row.
    int markedRow() {
        int marked = 0;
        for (int row = 1; row <= 4; ++row) {
            if (pilot.find<Node>(fmt::format("_myBgi{}", row))) marked = marked == 0 ? row : -1;
        }
        return marked;
    }
};

// Four rows are shown of the ten. Up to rank 4 they are the top four; below that the window slides
// so that the player is in the last row, as rank 7 gives rows 4 to 7.
TEST_F(Board, TheRowsAroundThePlayerAreShownAndMarked) {
    struct Case {
        int rank;
        std::vector<std::string> ranks;
        int markedRow;
    };
    const Case cases[]{
        {2, {"1", "2", "3", "4"}, 2},   {4, {"1", "2", "3", "4"}, 4}, {7, {"4", "5", "6", "7"}, 4},
        {10, {"7", "8", "9", "10"}, 4}, {0, {"1", "2", "3", "4"}, 0},  // not on the list: its top, unmarked
    };
    for (const Case& c : cases) {
        show(boardOf(c.rank));
        EXPECT_EQ(ranks(), c.ranks) << "ranked " << c.rank;
        EXPECT_EQ(markedRow(), c.markedRow) << "ranked " << c.rank;
        EXPECT_EQ(panel().myRank(), c.rank);
    }
    // The tenth entry belongs to the player but claims rank 25, which no window over ten entries
    // can hold. The board falls back to its top and marks nothing.
    Json beyond = boardOf(0).json();
    beyond[9]["rank"] = "25";
    beyond[9]["local_user_key"] = GameInfo::getLocalKey();
    show(ServerValue{beyond});
    EXPECT_EQ(ranks(), (std::vector<std::string>{"1", "2", "3", "4"})) << "a rank beyond the list";
    EXPECT_EQ(markedRow(), 0);

    // Rank 7 falls in the fourth row, which is why that row's labels are read here. Without points
    // it shows a dash instead of the rank.
    show(boardOf(7, 0));
    EXPECT_EQ(pilot.text("_userRank4"), "-") << "no points yet";
    // A row's score drops the fraction of a million, unlike the prize labels, which keep it as in
    // 12.5M.
    show(boardOf(7, 1'500'001));
    EXPECT_EQ(pilot.text("_userScore4"), "1M");
    shot("board");
}

// The first prize is 35% of the pool: 12,500,000 gives 4,375,000, shown as 4.375M. The sixth is
// 0.5%, or 62.5K.
TEST_F(Board, ThePoolIsSixtyFourBitAndAShortListChangesNothing) {
    show(boardOf(2), "12500000");
    pilot.tap("tourneyMore");
    pilot.tap("tourneyPrizes");
    EXPECT_EQ(pilot.text("_prizePoolLabel"), "12.5M");
    EXPECT_EQ(pilot.text("_allPrizeLabel1"), "4.375M");
    EXPECT_EQ(pilot.text("_allPrizeLabel6"), "62.5K");
    // Five billion is more than an unsigned 32-bit number can hold, so a narrower type anywhere on
    // the way would show another figure.
    show(boardOf(2), "5000000000");
    EXPECT_EQ(pilot.text("_prizePoolLabel"), "5B");

    // Keeps ranks 1 to 4 with the player still second, so only the length is unusual. The new pool
    // of 1,000 must be ignored along with the list.
    Json four = boardOf(2).json();
    four.erase(four.begin() + 4, four.end());
    show(ServerValue{four}, "1000");
    EXPECT_EQ(pilot.text("_prizePoolLabel"), "5B") << "four entries are not a board";
}

// Nothing taps the prizes tab first, so seeing the first prize proves that the menu fills its
// opening page by itself. The sixth prize then vanishes with that page.
TEST_F(Board, TheMoreMenuOpensOnThePrizes) {
    show(boardOf(2));
    pilot.tap("tourneyMore");
    EXPECT_TRUE(pilot.sees("4.375M")) << "the menu opened on an empty box";
    pilot.tap("tourneyTop");
    EXPECT_FALSE(pilot.sees("62.5K"));
}

// Two boards arrive before the menu opens, and it must show the second: 35% of five billion is
// 1.75B, where the first would give 4.375M.
TEST_F(Board, ThePrizesAndTopThreeOpenOnTheLatestBoardAndFollowItWhileOpen) {
    show(boardOf(2));
    show(boardOf(1, 99'000), "5000000000");
    pilot.tap("tourneyMore");
    EXPECT_EQ(pilot.text("_allPrizeLabel1"), "1.75B");
    pilot.tap("tourneyTop");
    EXPECT_EQ(pilot.text("_topScore1"), "99,000");
    EXPECT_EQ(pilot.text("_topPrize1"), "1.75B");
    // Arrives while the top three are open. The player is now third, so first place is back to its
    // plain 10,000 points.
    show(boardOf(3, 1'000), "12500000");
    EXPECT_EQ(pilot.text("_topName1"), "Player 1");
    EXPECT_EQ(pilot.text("_topScore1"), "10,000");
    pilot.tap("tourneyPrizes");
    EXPECT_EQ(pilot.text("_allPrizeLabel1"), "4.375M");
}

// The gauge turns red near the end of a round and must return to the colour it had before. The
// tier change is sent while it is red, the moment when reading the current colour as the normal
// one would make red permanent.
TEST_F(Board, TheGaugeKeepsItsOwnColourAndNeverGoesNegative) {
    auto& gauge = pilot.waitFor<Node>("_timeGauge");
    const Color own = gauge.color();
    pilot.wait(roundLeft() - 30);
    EXPECT_EQ(gauge.color(), (Color{255, 0, 0}));
    dispatch(events::kTournamentTierChange);
    pilot.skipTime(roundLeft() + 1);
    pilot.wait(1);
    machine.spin(spins::loss());
    machine.waitUntilIdle();
    pilot.wait(1);
    EXPECT_EQ(gauge.color(), own) << "a tier change in the last minute did not take red for the gauge's own";

    // The time left comes with the answer to entering, so it is rewritten before the machine is
    // entered again. With 900 seconds left of a 600-second round the elapsed part would be -300,
    // and the width has to stop at 0.
    server.rewriteAnswers([](Json& answer) { answer["response"]["tournament_left_time"] = "900"; },
                          {.action = "enter_game"});
    machine.enter(SlotKind::Classic, -1);
    pilot.wait(1);
    EXPECT_EQ(pilot.waitFor<Node>("_timeGauge").contentSize().width, 0) << "more than a round left";
}

// The arrows are switched on, yet there is no lobby behind the popup to take the next machine
// from, so a tap must leave the machine as it was.
TEST_F(Board, TheTierChooserOverAMachineHasNoCarouselToFollow) {
    openPopup<JackpotTierPopup>(JackpotTierPopup::kLayout, {}, [](JackpotTierPopup& popup) {
        popup.shownSlotKind = SlotKind::DazevazAdiviviv;
        popup.showArrows = true;
    });
    pilot.tap("tierRight");
    EXPECT_EQ(pilot.waitFor<JackpotTierPopup>().shownSlotKind, SlotKind::DazevazAdiviviv);
}

// Stays in the lobby after logging in, so the arrows have a carousel to move through.
class TierChooser : public TournamentsTest {
protected:
    TierChooser() { journeys::logIn(pilot); }

    JackpotTierPopup& open(SlotKind kind, bool arrows) {
        openPopup<JackpotTierPopup>(JackpotTierPopup::kLayout, {}, [&](JackpotTierPopup& popup) {
            popup.shownSlotKind = kind;
            popup.showArrows = arrows;
        });
        return pilot.waitFor<JackpotTierPopup>();
    }

    std::vector<std::string> badges() {
        std::vector<std::string> shown;
        for (const char* badge : {"_rookieRecommended", "_bronzeRecommended", "_silverRecommended", "_goldRecommended"})
            if (pilot.find<Node>(badge)) shown.emplace_back(badge);
        return shown;
    }
};

// The balance is weighed against the number of lines: 31,250,000 over 25 lines is 1,250,000 a line
// and reaches tier 2, while one chip less stays in tier 1.
TEST_F(TierChooser, TheBadgeFollowsTheBalanceAndTheLines) {
    EXPECT_EQ(rules::tierOfBalance(12'000'000, 40), 0);
    EXPECT_EQ(rules::tierOfBalance(31'250'000, 25), 2);
    EXPECT_EQ(rules::tierOfBalance(31'249'999, 25), 1);

    openEveryMachine();
    GameInfo::setBalance(100);
    open(SlotKind::Classic, false).close();
    EXPECT_TRUE(badges().empty()) << "too little for any tier";
    // `open` finds its popup by type, so the old one has to be gone before another is opened.
    pilot.waitUntilGone<JackpotTierPopup>();
    GameInfo::setBalance(12'000'000);
    open(SlotKind::Classic, true);
    pilot.wait(0.5);
    shot("tier-chooser");
    EXPECT_EQ(badges(), std::vector<std::string>{"_silverRecommended"});
    EXPECT_FALSE(pilot.find<Node>("tierDownload"));
    pilot.tap("tierRight");
    EXPECT_EQ(pilot.waitFor<JackpotTierPopup>().shownSlotKind, SlotKind::VeridaDerOdaver) << "the carousel's next";
    pilot.tap("tierLeft");
    // The first tap returns to Classic and the second wraps around to the last machine. Its
    // package is missing, so the download button takes the place of any recommendation.
    pilot.tap("tierLeft");
    EXPECT_EQ(pilot.waitFor<JackpotTierPopup>().shownSlotKind, SlotKind::DazevazAdiviviv) << "around to the last";
    EXPECT_TRUE(pilot.find<Node>("tierDownload"));
    EXPECT_TRUE(badges().empty());
}

TEST_F(TierChooser, EveryMachineHasAThumbnailAndTheTierEntersIt) {
    for (SlotKind kind : {SlotKind::ViridiReDazovir, SlotKind::DazevazAdiviviv, SlotKind::VadozOrave2}) {
        auto& popup = open(kind, false);
        EXPECT_TRUE(popup.findChild("tierDownload")->isVisible()) << "its package is missing";
        EXPECT_FALSE(pilot.find<Node>("tierLeft"));
        EXPECT_TRUE(badges().empty());
        popup.close();
        pilot.waitUntilGone<JackpotTierPopup>();
    }

    auto& popup = open(SlotKind::Classic, false);
    const int before = GameInfo::geti("tier");
    // Touches the button's position straight away, while the popup is still opening. That tap must
    // be lost, leaving both the tier and the popup as they were; the tap by name further down is
    // the one that enters.
    pilot.tapAt(screen::centerOf(pilot.waitFor<Node>("tierSILVER")));
    pilot.step();
    EXPECT_EQ(GameInfo::geti("tier"), before) << "Silver waits for the end of the opening";
    EXPECT_TRUE(popup.isOnStage());
    pilot.tap("tierSILVER");
    pilot.waitFor<BaseSlot>();
    EXPECT_EQ(GameInfo::geti("tier"), 1);
    EXPECT_EQ(server.requests("enter_game").back().parameters.at("slot_kind"), "5");
}

// The popup closes at the tap and the download carries on without it, so the test watches the
// package itself.
TEST_F(TierChooser, TheDownloadButtonHandsTheMachineToTheLobby) {
    open(SlotKind::DazevazAdiviviv, true);
    pilot.tap("tierDownload");
    pilot.waitUntilGone<JackpotTierPopup>();
    pilot.waitFor([] { return !packages::needsDownload(SlotKind::DazevazAdiviviv); }, "the download");
}

}  // namespace
}  // namespace vorpa
