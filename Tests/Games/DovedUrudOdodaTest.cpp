#include <set>

#include "Classes/Core/Events.h"
#include "Classes/Core/GameInfo.h"
#include "Classes/Core/Text.h"
#include "Classes/Games/DovedUrudOdoda/DovedUrudOdoda.h"
#include "Classes/Games/DovedUrudOdoda/DovedUrudOdodaJackpot.h"
#include "Classes/Social/StickerPopup.h"
#include "Classes/Widgets/Indicator.h"
#include "Engine/Nodes/Label.h"
#include "Engine/Platform/SocialPlugin.h"
#include "Rules/Levels.h"
#include "Rules/Machines/DovedUrudOdoda.h"
#include "Tests/Support/MachineTest.h"

namespace vorpa {
namespace {

using server::ForcedSpin;

/// Seven mirror balls on reels 2 to 4, and eight.
const ForcedSpin kSevenJackpots{.stops = {0, 22, 22, 20, 0}};
const ForcedSpin kEightJackpots{.stops = {0, 22, 22, 23, 0}};

class Mirrorball : public MachineTest {
protected:
    void SetUp() override { machine.enter(SlotKind::DovedUrudOdoda); }

    DovedUrudOdoda& mirrorball() { return dynamic_cast<DovedUrudOdoda&>(machine.slot()); }
    DovedUrudOdodaSelectMode& board() { return mirrorball().selectMode(); }

    int openCards() {
        int open = 0;
        for (int card = 1; card <= board().itemCount(); ++card) {
            open += board().item(card).isOpen ? 1 : 0;
        }
        return open;
    }

    void waitForTap() {
        pilot.waitFor([&] { return board().waitsForTap(); }, "the board to take a tap", 30);
    }

    /// Opens the first card face down and waits for the board to take the next tap.
    void openACard() {
        waitForTap();
        pilot.tap(*machine.waitingPickItem());
        pilot.waitFor([&] { return !board().waitsForTap(); }, "the board to ask");
        pilot.waitFor([&] { return board().waitsForTap() || board().isFinished(); }, "the answer's show", 30);
    }

    std::string shownLabel(int count) {
        return std::string(pilot.find<Label>(fmt::format("_jackpot_x{}_Label", count))->text());
    }
};

TEST_F(Mirrorball, BeforeTheFirstSpinTheBallsStandBetweenTheWildAndTheHighSymbol) {
    const rules::Window rest = machine.shownSymbols();
    const rules::Symbol columns[]{7, 9, 9, 9, 6};
    for (int column = 0; column < rest.columns(); ++column) {
        EXPECT_THAT(rest.column(column), testing::Each(columns[column])) << "reel " << column;
    }
}

TEST_F(Mirrorball, ThePickOpensThreeSecondsAfterTheBonusSymbolsAndItsBoardComesUnderTheShow) {
    machine.spin(spins::freeSpins());
    machine.waitForResultOfStoppedReels();
    expectShow({
        {"the show", 3, [&] { return pilot.find("_selectIn") && plays("_selectIn", "once")(); }},
        {"the board", 3.333, [&] { return board().isVisible(); }},
    });
}

TEST_F(Mirrorball, LeavingMidPickComesBackToTheSameBoardWithTheSpinAndTheBetHeld) {
    machine.spin(spins::freeSpins());
    openACard();
    openACard();
    shot("DovedUrudOdoda-pick");
    const int opened = openCards();
    ASSERT_EQ(opened, 2);
    const Chips bet = machine.slot().totalBet();

    pilot.restartGame();
    machine.enter(SlotKind::DovedUrudOdoda);
    waitForTap();
    EXPECT_EQ(openCards(), opened);
    EXPECT_TRUE(machine.slot().isSpinning());
    EXPECT_TRUE(machine.slot().cabinet().gameUI->isBetLocked);
    EXPECT_EQ(machine.slot().totalBet(), bet);

    const Chips before = server.balance();
    machine.playUntil([&] { return machine.slot().freeSpins().isBonusMode(); }, "the free spins");
    EXPECT_EQ(machine.slot().freeSpins().spinsLeft(), 5);
    const int factor = static_cast<int>(seat().round.at("factor"));
    EXPECT_TRUE(std::ranges::find(rules::kDovedUrudOdodaFactors, factor) != rules::kDovedUrudOdodaFactors.end());
    EXPECT_EQ(board().multiply(), factor);
    machine.waitUntilIdle();
    EXPECT_GE(server.balance(), before);
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(Mirrorball, TheLabelsFollowTheBetAndThePool) {
    constexpr Chips kSeed = 5'000'000;
    pilot.wait(CountJackpotLabels::kInterval + 0.2);
    const auto expected = [&](int count) {
        const Chips pool = mirrorball().jackpots().pool();
        return moneyString(rules::kDovedUrudOdodaJackpots.label(count, machine.slot().totalBet(), pool), true);
    };
    EXPECT_EQ(mirrorball().jackpots().pool(), kSeed);
    EXPECT_EQ(shownLabel(9), expected(9));
    const Chips bet = 25 * 5'000;
    machine.slot().cabinet().gameUI->setTotalBet(bet);
    machine.spin(spins::loss());
    machine.waitUntilIdle();
    EXPECT_EQ(mirrorball().jackpots().pool(), kSeed + bet / 100);
    pilot.wait(CountJackpotLabels::kInterval);
    EXPECT_EQ(shownLabel(9), expected(9));
    // The pages turn: the others are shown two at a time.
    std::set<int> seen;
    for (int turn = 0; turn < 3; ++turn) {
        for (int count = 3; count <= 8; ++count) {
            if (pilot.find<Label>(fmt::format("_jackpot_x{}_Label", count))) {
                seen.insert(count);
                EXPECT_EQ(shownLabel(count), expected(count));
            }
        }
        pilot.wait(CountJackpotLabels::kInterval);
    }
    EXPECT_EQ(seen, (std::set<int>{3, 4, 5, 6, 7, 8}));
}

TEST_F(Mirrorball, SevenJackpotSymbolsOpenThePopupWhichLeavesAStickerWhenLeftAlone) {
    withoutLevelUps();
    machine.spin(kSevenJackpots);
    auto& popup = pilot.waitFor<DovedUrudOdodaJackpot>({}, 10);
    EXPECT_EQ(mirrorball().jackpotCount(), 7);
    EXPECT_EQ(popup.jackpotKind, 0);
    const server::ToldSpin told = seat().lastSpin;
    EXPECT_EQ(popup.jackpotMoney, told.win + told.members.at("bonus_money") + told.members.at("jackpot_money"));
    pilot.wait(2);
    shot("DovedUrudOdoda-jackpot");
    EXPECT_FALSE(pilot.find("close"));
    pilot.wait(2.2);
    EXPECT_TRUE(pilot.find("close"));
    pilot.waitUntilGone<DovedUrudOdodaJackpot>({}, 8);
    EXPECT_TRUE(pilot.find<StickerPopup>());
    machine.waitUntilIdle();
    EXPECT_TRUE(restsOnTheServersBalance());

    // Closed by the player, it leaves none, and play goes on once.
    machine.spin(kEightJackpots);
    auto& second = pilot.waitFor<DovedUrudOdodaJackpot>({}, 10);
    EXPECT_EQ(second.jackpotKind, 1);
    const int stickers = static_cast<int>(pilot.findAll<StickerPopup>().size());
    const auto ownClose = [&]() -> Node* {
        for (Node* close : pilot.findAll("close")) {
            for (Node* above = close; above; above = above->parent()) {
                if (above == &second) return close;
            }
        }
        return nullptr;
    };
    pilot.waitFor([&] { return ownClose() != nullptr; }, "its close button", 12);
    pilot.tap(*ownClose());
    pilot.waitUntilGone<DovedUrudOdodaJackpot>();
    EXPECT_EQ(pilot.findAll<StickerPopup>().size(), stickers);
    machine.waitUntilIdle();
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(Mirrorball, ASharedJackpotWaitsForTheShareIsRewardedAndGoesOnOnce) {
    withoutLevelUps();
    machine.spin(kSevenJackpots);
    const Ref<DovedUrudOdodaJackpot> popup = &pilot.waitFor<DovedUrudOdodaJackpot>({}, 10);
    // Shared from a social account, whose reward the server pays to the guest that played.
    socialPlugin().login();
    pilot.wait(1);
    GameInfo::setFBKey("someone");
    int queueSteps = 0;
    const Subscription counted = subscribe(events::kShowInGamePopupList, [&] { ++queueSteps; });
    pilot.tap("share");
    // The network takes its time: its answer goes to somebody else, and ours comes by hand.
    SocialListener nobody;
    const Subscription diverted = socialPlugin().setListener(nobody);
    pilot.wait(20);
    ASSERT_FALSE(popup->isClosing()) << "no automatic close while the share is out";

    GameInfo::setFBKey("");
    const Chips before = server.balance();
    popup->onSharedFailed("");
    pilot.waitUntilGone<DovedUrudOdodaJackpot>();
    EXPECT_FALSE(Indicator::isShown());
    EXPECT_EQ(server.balance(), before + 2000);
    EXPECT_EQ(queueSteps, 1);
    EXPECT_FALSE(pilot.find<StickerPopup>());
    machine.waitUntilIdle();
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(Mirrorball, ABoardTooLongOrACardOpenedOnNothingKnownStillTakesTheNextTap) {
    machine.spin(spins::freeSpins());
    waitForTap();
    // Twenty-five numbers, of which the first card opened on something that no card holds.
    server.rewriteAnswers(
        [](Json& answer) {
            answer["response"]["select_arr_idx_list"] = "15,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,12,12,12,12,12";
        },
        {.action = "game"});
    pilot.tap(*machine.waitingPickItem());
    pilot.waitFor([&] { return !board().waitsForTap(); }, "the board to ask");
    waitForTap();
    EXPECT_TRUE(board().item(1).isOpen);
    EXPECT_EQ(openCards(), 1);
    EXPECT_FALSE(pilot.find("_selectResultCard"));

    openACard();
    // The result card is whole again for the next find.
    EXPECT_EQ(board().resultCard().opacity(), 255);
    EXPECT_FALSE(board().resultCard().isVisible());
    machine.waitUntilIdle();
    EXPECT_TRUE(restsOnTheServersBalance());
}

}  // namespace
}  // namespace vorpa
