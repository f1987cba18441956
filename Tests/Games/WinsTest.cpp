/*
 * Opens win popups and the level-up box on a bare stage and watches their figures, closing and
 * server requests over time. The fixture counts the events that move the popup queue on, which
 * shows whether a closed popup lets the next one through. The last test needs no popup: it
 * compares the server's rules with the client's descriptions for every built machine.
 */
#include "Classes/Core/Events.h"
#include "Classes/Games/MachineDescription.h"
#include "Classes/Games/MachineScenes.h"
#include "Classes/Games/PopupQueue.h"
#include "Classes/Games/Wins/BigWin.h"
#include "Classes/Games/Wins/LevelUp.h"
#include "Classes/Widgets/BasePayoutMoney.h"
#include "Classes/Widgets/Indicator.h"
#include "Classes/Widgets/OpenPopup.h"
#include "Rules/Levels.h"
#include "Rules/MachineCatalogue.h"
#include "Server/Machines/Machine.h"
#include "Server/Machines/MachineRegistry.h"
#include "Server/Player.h"
#include "Server/Shares.h"
#include "Tests/Support/StageTest.h"

namespace vorpa {
namespace {

class Wins : public StageTest {
protected:
    Wins() {
        scene().listen(events::kShowInGamePopupList, [this] { ++queueSteps; });
    }

    // The callback fills in the kind, the sum and the slot name while the popup is being opened.
    // The returned reference keeps the popup alive, so a test can still question it after it has
    // left the stage.
    static Ref<BigWin> celebrate(const char* tier, BigWinKind kind) {
        return openPopup<BigWin>(fmt::format("res/WinEff/{}_win_renew.lytb", tier), {}, [kind](BigWin& popup) {
            popup.bigWinKind = kind;
            popup.bigWinMoney = 5'000'000'000;
            popup.slotName = "Classic";
        });
    }
    std::string figure(const char* name) { return pilot.find<BasePayoutMoney>(name)->text(); }

    int queueSteps = 0;
};

TEST_F(Wins, LeftAloneEachTierCountsToTheWinAndGoes) {
    for (const auto& [tier, kind, countTime] : {std::tuple{"big", BigWinKind::Big, 8},
                                                {"vorpa", BigWinKind::Vorpa, 15},
                                                {"ultra", BigWinKind::Ultra, 23},
                                                {"grand", BigWinKind::Grand, 35}}) {
        const Ref<BigWin> popup = celebrate(tier, kind);
        // The waits add up from the opening. For the big tier with its 8 seconds, the figure is
        // still short of the win at 7.5, complete with the popup open at 16.75, and the popup is
        // gone at 17.5.
        pilot.wait(countTime - 0.5);
        EXPECT_NE(figure("_winBMLabel"), "5,000,000,000");
        pilot.wait(9.25);
        EXPECT_EQ(figure("_winBMLabel"), "5,000,000,000");
        shot(tier);
        EXPECT_FALSE(popup->isClosing());
        pilot.wait(0.75);
        EXPECT_FALSE(popup->isOnStage());
    }
    // One step for each of the four popups: closing unaided must move the queue on exactly once.
    EXPECT_EQ(queueSteps, 4);
}

TEST_F(Wins, SkippingShowsTheWinAndAGuestCannotShare) {
    celebrate("ultra", BigWinKind::Ultra);
    pilot.tap("skip");
    // One second is far less than the 23 that this tier's count takes, so the full figure can only
    // come from the skip.
    pilot.wait(1);
    EXPECT_EQ(figure("_winBMLabel"), "5,000,000,000");
    EXPECT_TRUE(pilot.find("close"));
    pilot.tap("share");
    pilot.waitUntilGone<BigWin>();
    EXPECT_TRUE(pilot.sees("To share your achievement"));
    EXPECT_THAT(server.requests("receive"), testing::IsEmpty());
}

TEST_F(Wins, TheLargestFigureStaysWithinItsPlate) {
    celebrate("grand", BigWinKind::Grand);
    pilot.tap("skip");
    pilot.wait(0.5);
    shot("grand-skipped");
    const Rect figure = pilot.find<BasePayoutMoney>("_winBMLabel")->worldBounds();
    // The plate reaches 330 to either side of x = 568, so the figure has to lie between 238 and
    // 898.
    EXPECT_GE(figure.left(), 568 - 330);
    EXPECT_LE(figure.right(), 568 + 330);
}

TEST_F(Wins, EveryFigureOfTheCountStaysWithinThePlateAtOneSize) {
    // Ones are narrow: on the way to 1,781,362 the count shows wider figures than the win itself.
    openPopup<BigWin>("res/WinEff/grand_win_renew.lytb", {}, [](BigWin& popup) {
        popup.bigWinKind = BigWinKind::Grand;
        popup.bigWinMoney = 1'781'362;
        popup.slotName = "Classic";
    });
    const Ref<BasePayoutMoney> label{pilot.find<BasePayoutMoney>("_winBMLabel")};
    const float height = label->contentSize().height;
    // Takes 144 samples a quarter of a second apart. They span 36 seconds, one more than the grand
    // tier's count, so the last ones see the finished figure. The assertions end the test at the
    // first bad figure and name it.
    for (Seconds shown = 0; shown < 36; shown += 0.25) {
        pilot.wait(0.25);
        const Rect bounds = label->worldBounds();
        ASSERT_TRUE(bounds.left() >= 568 - 330 && bounds.right() <= 568 + 330)
            << label->text() << " spills from " << bounds.left() << " to " << bounds.right();
        // Staying within the plate by shrinking is not allowed: the height measured at the start
        // must hold for every figure.
        ASSERT_EQ(label->contentSize().height, height) << label->text() << " changed its size";
    }
    EXPECT_EQ(label->text(), "1,781,362");
}

TEST_F(Wins, AShareHoldsOffTheAutomaticClose) {
    socialPlugin().login();
    pilot.wait(2);
    GameInfo::setFBKey("someone");
    server.edit([](server::Player& player) { server::offerShare(player); });  // as the spin that won it
    const Ref<BigWin> popup = celebrate("big", BigWinKind::Big);
    pilot.tap("share");
    // The network takes its time: its answer goes to somebody else, and ours comes by hand.
    SocialListener nobody;
    // The subscription has to live through the wait, or the popup could get the network's answer.
    // Declared after its listener, it is also destroyed before it.
    const Subscription diverted = socialPlugin().setListener(nobody);
    // Left alone, this tier is gone after 17.5 seconds, so 30 show that the pending share is what
    // keeps it open.
    pilot.wait(30);
    ASSERT_FALSE(popup->isClosing());

    GameInfo::setFBKey("");
    const Chips before = server.balance();
    // Stands in for the network's answer. Even a cancelled share brings the 2,000 chips, closes
    // the popup and moves the queue on once.
    popup->onSharedCancel();
    pilot.waitUntilGone<BigWin>();
    EXPECT_FALSE(Indicator::isShown());
    EXPECT_EQ(server.balance(), before + 2000);
    EXPECT_EQ(queueSteps, 1);
}

TEST_F(Wins, ALevelUpIsClaimedOnceAndShown) {
    LevelUp* levelUp = scene().addChild(readLayout<LevelUp>(LevelUp::kLayout));
    levelUp->listen(events::kRefreshTopMenuInfo, &LevelUp::postLevelUpInfo);
    // Sent before there is any level to claim; the single request counted at the end shows that
    // this one claims nothing.
    dispatch(events::kRefreshTopMenuInfo);
    server.edit([](server::Player& player) { player.gainExperience(rules::kLevelStarts[2]); });
    GameInfo::setJSON("userInfo", ServerValue{}.with("levelup", ServerValue::ofNumber(1)));
    dispatch(events::kRefreshTopMenuInfo);
    // The repeat comes at once, before any time passes on the stage, and must not claim the same
    // level again.
    dispatch(events::kRefreshTopMenuInfo);
    pilot.wait(0.6);
    shot("level-up");
    EXPECT_EQ(figure("_levelBMLabel"), "2");
    EXPECT_EQ(figure("_bonusBMLabel"), "50,000");
    EXPECT_EQ(GameInfo::getBalance(), server.balance());
    pilot.wait(1.6);
    EXPECT_FALSE(pilot.find("_levelUpBox"));
    EXPECT_EQ(server.requests("receive").size(), 1);
}

TEST_F(Wins, EveryMachineCelebratesTheBigWinsThatItsServerDraws) {
    // A bet that every machine's lines divide.
    constexpr Chips kBet = 1'200'000;
    for (const SlotKind kind : server::builtMachines()) {
        const auto factory = director().service<MachineScenes>().factories.find(kind);
        // Stops here if the client has no scene for a machine the server offers, since the next
        // line reads through the iterator.
        ASSERT_NE(factory, director().service<MachineScenes>().factories.end()) << toInt(kind);
        const MachineDescription& description = *factory->second.description;
        const rules::MachineRules& rules = server::findMachine(kind)->rules();
        // The client measures wins either in total bets or in line bets. With 25 lines, for
        // example, the line unit would be 1,200,000 / 25 = 48,000.
        const Chips unit = description.bigWins.unit == rules::PayUnit::TotalBet ? kBet : kBet / rules.lineCount();
        // The win is computed with the server's unit and judged with the client's, so a machine
        // whose two sides disagree on the unit or the threshold can fail here, named by its title.
        EXPECT_TRUE(bigWin(rules.bigWinPay * rules.unitOf(kBet), unit, description.bigWins))
            << rules::machineEntry(kind).title;
    }
}

}  // namespace
}  // namespace vorpa
