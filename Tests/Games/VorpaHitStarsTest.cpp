#include <fmt/format.h>

#include "Classes/Core/GameInfo.h"
#include "Classes/Games/VorpaHitStars/VorpaHitStars.h"
#include "Classes/Games/VorpaHitStars/VorpaHitStarsJackpotPopup.h"
#include "Classes/Games/VorpaHitStars/VorpaHitStarsReels.h"
#include "Classes/Social/StickerPopup.h"
#include "Classes/Widgets/BasePayoutMoney.h"
#include "Engine/Platform/SocialPlugin.h"
#include "Rules/Machines/VorpaHitStars.h"
#include "Server/Machines/Machine.h"
#include "Tests/Support/MachineTest.h"

namespace vorpa {
namespace {

using server::ForcedSpin;

/// Reels 1 to 3 each on their three stars.
const ForcedSpin kNineStars{.stops = {56, 74, 102, 0, 0}};
/// Three stars on the first reel alone.
const ForcedSpin kThreeStarsFirst{.stops = {56, 0, 0, 0, 0}};

class StarSlot : public MachineTest {
protected:
    void SetUp() override {
        withoutLevelUps();
        machine.enter(SlotKind::VorpaHitStars);
    }

    VorpaHitStars& stars() { return dynamic_cast<VorpaHitStars&>(machine.slot()); }
    VorpaHitStarsReels& reels() { return stars().starReels(); }

    std::string shownLabel(int count) {
        return pilot.find<BasePayoutMoney>(fmt::format("_jackpotLabel{}", count))->text();
    }

    /// For each reel, the steps from the tap on spin until it stands.
    std::vector<int> stepsToLand(const ForcedSpin& spin) {
        machine.next(spin);
        pilot.tap("spin");
        pilot.waitFor([&] { return reels().state() != ReelState::Idle; }, "the reels to turn");
        const std::vector<int> steps = stepsToStop();
        machine.waitUntilIdle();
        return steps;
    }
};

TEST_F(StarSlot, NineStarsLightTheirJackpotWhoseLabelIsWhatThePopupAndTheServerPay) {
    pilot.wait(CountJackpotLabels::kCountDuration + 0.5);
    const Chips bet = machine.slot().totalBet();
    const Chips pool = stars().jackpots().pool();
    const rules::CountJackpots& jackpots = rules::kVorpaHitStarsJackpots;
    EXPECT_EQ(shownLabel(9), moneyString(jackpots.label(9, bet, pool), false));

    machine.spin(kNineStars);
    // After the big win's.
    machine.playUntil([&] { return pilot.find<VorpaHitStarsJackpotPopup>() != nullptr; }, "the star popup");
    auto& popup = *pilot.find<VorpaHitStarsJackpotPopup>();
    EXPECT_EQ(stars().starCount(), 9);
    EXPECT_TRUE(pilot.find("_jackpotLight9"));
    const server::ToldSpin told = seat().lastSpin;
    // The label at the pool that this spin has fed.
    const Chips fed = server::SharedPool{}.feedOf(bet);
    EXPECT_EQ(told.members.at("jackpot_money"), jackpots.label(9, bet, pool + fed));
    EXPECT_EQ(popup.jackpotKind, 2);
    EXPECT_EQ(popup.jackpotMoney, told.win + told.members.at("jackpot_money"));
    pilot.wait(1);
    shot("VorpaHitStars-jackpot");
    // Left alone it goes and leaves a sticker.
    pilot.waitUntilGone<VorpaHitStarsJackpotPopup>({}, 6);
    EXPECT_TRUE(pilot.find<StickerPopup>());
    machine.waitUntilIdle();
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(StarSlot, ASharedStarJackpotPostsItsAmountIsRewardedAndLeavesNoSticker) {
    machine.spin(kNineStars);
    machine.playUntil([&] { return pilot.find<VorpaHitStarsJackpotPopup>() != nullptr; }, "the star popup");
    const Chips money = pilot.find<VorpaHitStarsJackpotPopup>()->jackpotMoney;
    socialPlugin().login();
    pilot.wait(1);
    GameInfo::setFBKey("someone");
    const Chips before = server.balance();
    pilot.tap("share");
    // The network answers later; the reward goes to the guest that played.
    GameInfo::setFBKey("");
    pilot.waitUntilGone<VorpaHitStarsJackpotPopup>({}, 10);
    ASSERT_FALSE(pilot.socialNetwork().shares().empty());
    EXPECT_THAT(pilot.socialNetwork().shares().back().text, testing::HasSubstr("$" + moneyString(money, false)));
    EXPECT_EQ(server.balance(), before + BasePopup::kShareReward);
    EXPECT_FALSE(pilot.find<StickerPopup>());
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(StarSlot, ThreeStarsSlowTheReelsThatFollowButNotInFastMode) {
    machine.spin(kThreeStarsFirst);
    pilot.waitFor([&] { return reels()[0].motion.stopped; }, "the first reel to land");
    EXPECT_TRUE(reels()[1].motion.isExpected);
    EXPECT_FALSE(reels()[1].motion.blurOn);
    pilot.waitFor([&] { return reels()[1].motion.stopped; }, "the second reel to land", 20);
    EXPECT_TRUE(reels()[2].motion.isExpected);
    EXPECT_FALSE(reels()[VorpaHitStarsReels::kWildReel].motion.isExpected);
    machine.waitUntilIdle();
    EXPECT_TRUE(restsOnTheServersBalance());

    machine.chooseSpeed(SpinSpeed::Fast);
    machine.spin(kThreeStarsFirst);
    pilot.waitFor([&] { return reels()[0].motion.stopped; }, "the first reel to land");
    EXPECT_FALSE(reels()[1].motion.isExpected);
    machine.waitUntilIdle();
}

TEST_F(StarSlot, TheFastPacesLandTheFourReelsTogetherAndTheTallWildsAfterThem) {
    const int normal = std::ranges::max(stepsToLand(spins::loss()));
    for (const SpinSpeed speed : {SpinSpeed::Fast, SpinSpeed::SuperFast}) {
        machine.chooseSpeed(speed);
        const std::vector<int> steps = stepsToLand(spins::loss());
        EXPECT_LT(std::ranges::max(steps), normal);
        EXPECT_NEAR(steps[0], steps[3], 1);
        EXPECT_GT(steps[VorpaHitStarsReels::kWildReel], steps[3]);
    }
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(StarSlot, InFreeSpinsTheTallWildsLandOnTheServersFactorOrThePlainWildForAnother) {
    machine.spin(spins::freeSpins());
    machine.playUntil([&] { return machine.slot().freeSpins().isBonusMode(); }, "the free spins");
    for (int spin = 0; spin < 3; ++spin) {
        machine.waitForResult();
        const int factor = static_cast<int>(seat().lastSpin.members.at("multiply"));
        for (BaseIcon* wild : reels().tallWilds()) {
            EXPECT_EQ(wild->value, rules::vorpaHitStarsTallWildOf(factor));
            EXPECT_NE(wild->value, rules::kVorpaHitStarsTallWild);
        }
    }
    shot("VorpaHitStars-multiplier");
    // A factor that no tall wild shows lands on the plain one, and play goes on.
    server.rewriteAnswers([](Json& answer) { answer["response"]["multiply"] = "7"; }, {.action = "game"});
    machine.waitForResult();
    for (BaseIcon* wild : reels().tallWilds()) {
        EXPECT_EQ(wild->value, rules::kVorpaHitStarsTallWild);
    }
    machine.waitUntilIdle();
}

TEST_F(StarSlot, AStarCountBeyondTheJackpotsShowsNothingAndPlayGoesOn) {
    server.rewriteAnswers([](Json& answer) { answer["response"]["countJackpot"] = "12"; }, {.action = "game"});
    machine.spin(spins::loss());
    machine.waitUntilIdle();
    EXPECT_EQ(stars().starCount(), 0);
    EXPECT_FALSE(pilot.find("_jackpotLight9"));
    EXPECT_TRUE(restsOnTheServersBalance());
}

}  // namespace
}  // namespace vorpa
