/*
 * Taps its way through the special-bonus hub and three of the popups behind it, and compares what
 * the screen shows with the balance on the server. Each test enters through openHub(), taps an
 * entry by node name and lets waitForSpecial() hold it back until the old popup is gone. Scripted
 * outcomes and the starting balance have to be set up before the tap that uses them.
 */
#include "Classes/Bonuses/PlayDailyWin.h"
#include "Classes/Bonuses/RedOrBlue.h"
#include "Classes/Bonuses/SpecialBonus.h"
#include "Classes/Bonuses/WheelOfLuck.h"
#include "Classes/Social/ShareDailyStamp.h"
#include "Engine/Nodes/Button.h"
#include "Engine/Nodes/Label.h"
#include "Engine/Nodes/Sprite.h"
#include "Rules/SpecialBonuses.h"
#include "Server/Bonuses.h"
#include "Server/Player.h"
#include "Tests/Lobby/LobbyTest.h"

namespace vorpa {
namespace {

class SpecialBonuses : public LobbyTest {
protected:
    /// Opens the hub from the lobby's bottom bar and waits until it is at rest.
    SpecialBonus& openHub() {
        pilot.tap("special");
        return waitForSpecial<SpecialBonus>();
    }

    template <class Popup>
    Popup& waitForSpecial() {
        pilot.waitFor([this] { return exactlyOne<Popup>(); }, "one popup, at rest");
        return *pilot.find<Popup>();
    }

    /// Only one special popup is left and it does not fade.
    template <class Popup>
    bool exactlyOne() {
        // Popups are collected by the hub's own type, so the games count as well, and a hub that
        // is still leaving makes two. With Popup = SpecialBonus the cast holds for whichever is
        // left, and the count and the fade decide.
        const auto popups = pilot.findAll<SpecialBonus>();
        return popups.size() == 1 && dynamic_cast<Popup*>(popups[0]) && !popups[0]->isFading();
    }

    std::string entryText(std::string_view entry) {
        return dynamic_cast<Label&>(*pilot.waitFor<Node>(entry).findChild("_leftTimeLabel")).text();
    }
};

TEST_F(SpecialBonuses, TheWheelOfLuckPaysWhereItRestsAndThenWaits) {
    openHub();
    pilot.waitFor([this] { return entryText("btnWheelOfLuck") == "SPIN NOW"; }, "the wheel to be ready");
    pilot.wait(0.5);
    shot("special-hub");
    pilot.tap("wheelOfLuck");
    waitForSpecial<WheelOfLuck>();
    const Chips before = server.balance();
    server.script(server::ForcedLuck{4});
    pilot.tap("spin");
    const Ref<Node> turning{&pilot.waitFor<Node>("wheel")};
    // A wheel that has not started has no actions either, so the rotation must also have left zero
    // before this counts as stopped.
    pilot.waitFor([&] { return !turning->hasActions() && turning->rotation() > 0; }, "the wheel to stop");
    // fmod takes off the full turns, which leaves the angle of the segment that the forced luck
    // picked.
    EXPECT_NEAR(std::fmod(turning->rotation(), 360.0f), 4 * WheelOfLuck::kSegmentDegrees, 0.01);
    shot("wheel-of-luck-4");
    EXPECT_EQ(server.balance() - before, rules::luckWin(10'000, 4) - 10'000);
    // This is a raw touch on the button's place, as the button is spent by now; the single request
    // below shows that it did nothing.
    pilot.tapAt(screen::centerOf(pilot.waitFor<Node>("spin")));
    expectBalancesAreTheServers();
    EXPECT_EQ(server.requests("special", "wheel_of_luck").size(), 1U);
    pilot.waitToSee("You won " + moneyString(rules::luckWin(10'000, 4)) + " chips!");
    EXPECT_TRUE(pilot.sees("Next spin in 05:59:")) << "the grey SPIN says why";
    shot("wheel-of-luck-spent");

    pilot.tap("back");
    waitForSpecial<SpecialBonus>();
    EXPECT_TRUE(entryText("btnWheelOfLuck").starts_with("05:59:"));
    EXPECT_FALSE(pilot.find<Button>("wheelOfLuck")->isEnabled());
}

TEST_F(SpecialBonuses, RedOrBlueResumesAHalfPlayedGame) {
    openHub();
    pilot.tap("redOrBlue");
    waitForSpecial<RedOrBlue>();
    // Both cards are queued before the first guess and are used up in order. Card 0 is red, so red
    // wins the first round and blue loses the second.
    server.script(server::ForcedCard{0});
    server.script(server::ForcedCard{0});
    pilot.tap("red");  // right
    pilot.waitFor<Node>("secondCardEffect");
    pilot.tap("blue");  // wrong
    pilot.waitFor<Node>("thirdCardEffect");
    pilot.tap("close");
    pilot.waitUntilGone<RedOrBlue>();

    openHub();
    pilot.tap("redOrBlue");
    waitForSpecial<RedOrBlue>();
    pilot.waitFor<Node>("thirdCardEffect");
    // A corvel marks a right guess: the first round has one, the lost second round has none.
    EXPECT_TRUE(pilot.find<Node>("firstCorvel") != nullptr);
    EXPECT_EQ(pilot.find<Node>("secondCorvel"), nullptr);
    const auto redFace = create<Sprite>("res/RedOrBlue/card_red.png");
    const auto blueFace = create<Sprite>("res/RedOrBlue/card_blue.png");
    EXPECT_EQ(pilot.find<Sprite>("firstCard")->frame().texture, redFace->frame().texture);
    EXPECT_EQ(pilot.find<Sprite>("secondCard")->frame().texture, redFace->frame().texture);
    // The third card is still to be guessed, so the blue face it will turn up must not be showing
    // yet.
    EXPECT_NE(pilot.find<Sprite>("thirdCard")->frame().texture, blueFace->frame().texture);
    shot("red-or-blue-resumed");

    const Chips before = server.balance();
    server.script(server::ForcedCard{1});
    pilot.tap("blue");
    pilot.waitFor<Node>("payoutBMLabel");
    pilot.wait(0.6);
    shot("red-or-blue-win");
    pilot.wait(4);
    // Rounds one and three were right, and two right guesses pay entry 2.
    EXPECT_TRUE(pilot.sees("You won " + moneyString(rules::kRedOrBlueWins[2]) + " chips!"));
    EXPECT_TRUE(pilot.sees("Next game in 02:59:")) << "the grey buttons say why";
    shot("red-or-blue-over");
    EXPECT_EQ(server.balance() - before, rules::kRedOrBlueWins[2]);
    expectBalancesAreTheServers();
    // A clock at 02:59:00 still has 10,740 seconds to go, so 10,000 leaves room for the time the
    // test itself takes.
    EXPECT_GT(GameInfo::getRedOrBlueLeftTime(), 10'000);
}

TEST_F(SpecialBonuses, ACardOfNoColourIsAFailedGuessThatCanBeTriedAgain) {
    openHub();
    pilot.tap("redOrBlue");
    waitForSpecial<RedOrBlue>();
    server.rewriteAnswers([](Json& answer) { answer["response"]["card_kind"] = "5"; },
                          {.action = "special", .kind = "red_or_blue"});
    pilot.tap("red");
    // A failed guess adds no node to wait for, so a fixed second gives an unwanted effect the time
    // to appear.
    pilot.wait(1);
    EXPECT_EQ(pilot.find<Node>("secondCardEffect"), nullptr);
    pilot.tap("blue");
    pilot.waitFor<Node>("secondCardEffect");
    EXPECT_EQ(server.requests("special", "red_or_blue").size(), 3U);
}

TEST_F(SpecialBonuses, AStampADayAndNoMore) {
    openHub();
    pilot.tap("stampCard");
    waitForSpecial<PlayDailyWin>();
    // This is set while the card is open; going back and opening it again brings up the card with
    // the value in place.
    GameInfo::set("daily_stamp", 1);
    pilot.tap("back");
    waitForSpecial<SpecialBonus>();
    pilot.tap("stampCard");
    waitForSpecial<PlayDailyWin>();
    const Chips before = server.balance();
    pilot.tap("collect");
    pilot.wait(1);
    shot("stamp-card");
    EXPECT_EQ(server.balance() - before, rules::kStampRewards[0]);
    expectBalancesAreTheServers();
    EXPECT_TRUE(server.requests("receive", "daily_stamp").size() == 1);
    EXPECT_NE(pilot.find<Node>("claimSprite1"), nullptr);
    EXPECT_TRUE(pilot.find("_nextStampNote")) << "an empty band where the button was";

    pilot.tap("help");
    pilot.wait(0.5);
    shot("stamp-card-help");
    const Rect box = pilot.waitFor<Node>("helpMessageNode").children().front()->worldBounds();
    for (int day = 1; day <= rules::kStampDays; ++day) {
        const Rect cell = pilot.waitFor<Node>("claimBtn" + std::to_string(day)).worldBounds();
        // With upright rectangles, two opposite corners inside the box put the whole cell inside
        // it.
        EXPECT_TRUE(box.contains(cell.origin) && box.contains({cell.right(), cell.top()}))
            << "day " << day << " shows under the help";
    }
}

}  // namespace
}  // namespace vorpa
