#include <set>

#include "Classes/Core/GameInfo.h"
#include "Classes/Core/Text.h"
#include "Classes/Games/BaseBonusOut.h"
#include "Classes/Games/ViridiReDazovir/ViridiReDazovir.h"
#include "Classes/Games/ViridiReDazovir/ViridiReDazovirReels.h"
#include "Classes/Lobby/LobbyScene.h"
#include "Classes/Widgets/BaseAnimationNode.h"
#include "Classes/Widgets/BasePayoutMoney.h"
#include "Classes/Widgets/MiniPopup.h"
#include "Rules/Levels.h"
#include "Rules/Machines/ViridiReDazovir.h"
#include "Tests/Support/MachineTest.h"
#include "Tests/Support/ShowClock.h"
#include "Tests/Support/SoundTest.h"

namespace vorpa {
namespace {

using server::ForcedRound;
using server::RoundOutcome;

/// A turn of the wheel that pays what `where` asks of its code.
ForcedRound turnOnto(std::function<bool(int code)> where) {
    return {
        [where = std::move(where)](const RoundOutcome& step) { return where(step.members.value("wheel_value", -1)); }};
}

const ForcedRound kCoins = turnOnto([](int code) { return code > 0 && code < rules::kViridiReDazovirJackpotCode; });
const ForcedRound kJackpot = turnOnto([](int code) { return code == rules::kViridiReDazovirJackpotCode; });
const ForcedRound kFreeSpins = turnOnto([](int code) { return code == rules::kViridiReDazovirSpinsCode; });

/// By the tier of the turn that pays it.
constexpr const char* kRaisedJackpotSounds[]{
    "ViridiReDazovir/sound/ZOD_eff_jackpot_other.mp3", "ViridiReDazovir/sound/ZOD_eff_jackpot_other.mp3",
    "ViridiReDazovir/sound/ZOD_eff_jackpot_other.mp3", "ViridiReDazovir/sound/ZOD_eff_jackpot_super.mp3",
    "ViridiReDazovir/sound/ZOD_eff_jackpot_grand.mp3"};

class JadeWyrm : public MachineTest {
protected:
    void SetUp() override {
        server.edit([](server::Player& player) {
            player.level = rules::kMaxLevel;
            player.exp = rules::kLevelStarts[rules::kMaxLevel];
        });
        machine.enter(SlotKind::ViridiReDazovir);
        machine.waitUntilIdle();
    }

    int spinsLeft() { return machine.slot().freeSpins().spinsLeft(); }
    ViridiReDazovir& jade() { return dynamic_cast<ViridiReDazovir&>(machine.slot()); }
    const TieredWheel& wheel() { return jade().wheel(); }

    /// Three pearls on the centre row, and the turns that the wheel is to make.
    void openTheWheel(std::initializer_list<ForcedRound> turns) {
        for (const ForcedRound& turn : turns) {
            server.script(turn);
        }
        machine.spin(spins::freeSpins());
    }

    /// Until the wheel rests after a turn, counting the shakes before it.
    int waitForTheWheelToRest() {
        machine.playUntil([&] { return wheel().isTurning() && wheel().isArmed(); }, "the wheel's answer");
        int shakes = 0;
        bool wasShaking = false;
        while (wheel().isTurning()) {
            const bool shaking = std::ranges::any_of(
                soundsUnderWay(), [](const std::string& path) { return path.ends_with("ZOD_eff_wheel_stop.mp3"); });
            shakes += shaking && !wasShaking;
            wasShaking = shaking;
            pilot.step();
        }
        return shakes;
    }

    /// What the last turn told, read from the server's record of it.
    int toldIndex() { return static_cast<int>(numberOf(seat().lastRound.members.at("wheel_index"))); }

    static std::int64_t numberOf(const Json& value) {
        return value.is_string() ? std::stoll(value.get<std::string>()) : value.get<std::int64_t>();
    }
};

TEST_F(JadeWyrm, EveryReelOpensOnAPearlBetweenTwoSymbols) {
    // From the hidden cell below the window up to the hidden one above it, the same in each column.
    const std::vector<rules::Symbol> column{1, 0, rules::kViridiReDazovirScatter, 1, 2};
    const Reels& reels = machine.slot().reels();
    for (int reel = 0; reel < reels.columns(); ++reel) {
        for (int row = -1; row <= 3; ++row) {
            const BaseIcon* icon = reels.iconAt({row, reel});
            ASSERT_TRUE(icon) << row << "," << reel;
            EXPECT_EQ(icon->value, column[row + 1]) << row << "," << reel;
        }
    }
    shot("ViridiReDazovir-opening-reels");
}

TEST_F(JadeWyrm, ThePearlsThatOpenTheWheelLightWithTheResultAndOnlyStandOutAtSuperFastPace) {
    for (const SpinSpeed speed : {SpinSpeed::Normal, SpinSpeed::SuperFast}) {
        SCOPED_TRACE(speed == SpinSpeed::Normal ? "at the normal pace" : "at super-fast pace");
        machine.chooseSpeed(speed);
        openTheWheel({kCoins});
        machine.waitForResult();
        shot(fmt::format("ViridiReDazovir-wheel-pearls-{}", speed == SpinSpeed::Normal ? "normal" : "super-fast"));
        // At the result, and still a second later, once its popups have come and gone.
        for (const Seconds wait : {0.0, 1.0}) {
            pilot.wait(wait);
            for (int column = 0; column < 3; ++column) {
                const BaseIcon& pearl = machine.slot().reels().at({1, column});
                ASSERT_EQ(pearl.value, rules::kViridiReDazovirScatter);
                EXPECT_EQ(pearl.isPlayAnimate(), speed == SpinSpeed::Normal) << wait << " s, column " << column;
            }
        }
        machine.waitUntilIdle();
    }
}

TEST_F(JadeWyrm, TwoCentrePearlsMakeTheThirdReelCreepAndTheWheelShakesOntoTheServersCell) {
    openTheWheel({kCoins});
    bool crept = false;
    machine.playUntil([&] {
        const Reel& third = machine.slot().reels()[2];
        crept = crept || (third.motion.isExpected && third.motion.speed == ViridiReDazovirReels::kCreepingSpeed);
        return machine.slot().reels().state() == ReelState::Idle;
    });
    EXPECT_TRUE(crept);

    const int shakes = waitForTheWheelToRest();
    EXPECT_GE(shakes, 2);
    EXPECT_LE(shakes, 5);
    const int index = toldIndex();
    EXPECT_EQ(wheel().middle().stripIndex, index);
    const int code = rules::kViridiReDazovirWheel[0][index];
    EXPECT_EQ(wheel().middle().code(), code);
    const Chips coins = rules::viridiReDazovirChips(0, code, machine.slot().totalBet());
    EXPECT_EQ(seat().lastRound.win, coins);
    EXPECT_EQ(wheel().middle().amountLabel().text(), moneyString(coins, false, true, true));
    shot("ViridiReDazovir-wheel-mini");

    machine.playUntil([&] { return pilot.find<BaseBonusOut>() != nullptr; }, "the round's total");
    EXPECT_EQ(jade().shownScreen(), 0);
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(JadeWyrm, TurningReelsShowTheirBlurredPicturesAndLandSharp) {
    machine.next(spins::loss());
    pilot.tap("spin");
    pilot.waitFor([&] { return machine.slot().reels().state() != ReelState::Idle; }, "the reels to turn");
    pilot.wait(0.3);
    for (const BaseIcon* icon : machine.slot().reels().visibleIcons()) {
        EXPECT_TRUE(icon->image().ends_with("_blur.png")) << icon->image();
    }
    machine.waitUntilIdle();
    for (const BaseIcon* icon : machine.slot().reels().visibleIcons()) {
        EXPECT_FALSE(icon->image().ends_with("_blur.png")) << icon->image();
    }
}

TEST_F(JadeWyrm, EachJackpotRaisesTheTierAndGrandsAtTheTopBetEndsTheRound) {
    const Chips bet = machine.slot().cabinet().gameUI->enableMaxTotalBet();
    machine.slot().cabinet().gameUI->setTotalBet(bet);
    // On entry the label shows the pool as the entry tells it; after a spin, as the machine keeps it of the answer.
    const Chips pool = GameInfo::getll("ViridiReDazovirJackpotPrizePool");
    EXPECT_EQ(pool, GameInfo::getJSON("lastGameInfo")["jackpot_prize_pool"].toChips());
    pilot.wait(3.1);  // it rolls there
    EXPECT_EQ(jade().grandLabel().text(), moneyString(rules::viridiReDazovirJackpotLabel(pool, bet)));
    std::string shownGrand;

    openTheWheel({kJackpot, kJackpot, kJackpot, kJackpot, kJackpot});
    const Chips before = server.balance();
    Chips paid = 0;
    for (int tier = 0; tier < rules::kViridiReDazovirWheelTiers; ++tier) {
        waitForTheWheelToRest();
        shownGrand = jade().grandLabel().text();
        EXPECT_EQ(wheel().middle().code(), rules::kViridiReDazovirJackpotCode) << tier;
        paid += seat().lastRound.members.at("jackpot_money").get<Chips>();
        EXPECT_EQ(jade().wheelTier(), std::min(tier + 1, 4));
        shot(fmt::format("ViridiReDazovir-wheel-{}", wheel().tierWord(tier)));
        // Each raises the tier, and sounds by the tier it has raised the wheel to.
        pilot.wait(1.6 + kStep);
        EXPECT_TRUE(isUnderWay(kRaisedJackpotSounds[tier])) << tier;
        if (tier == 2) {
            pilot.wait(1.4);
            shot("ViridiReDazovir-jackpot");
            // Within the round the jackpots wait in its total.
            EXPECT_EQ(machine.shownBalance() + machine.slot().freeSpins().totalWin(), server.balance());
        }
    }
    // Grand pays what its label showed as the wheel came to rest.
    EXPECT_EQ(moneyString(seat().lastRound.members.at("jackpot_money").get<Chips>()), shownGrand);
    EXPECT_EQ(server.balance(), before + paid);
    EXPECT_EQ(seat().roundOwed, 0);
    // The doors that close are the grand wheel's, which no further tier follows.
    const auto& doors = dynamic_cast<const BaseAnimationNode&>(*machine.slot().findChild("wheelDoors"));
    machine.playUntil([&] { return doors.sequenceName().ends_with("_close"); }, "the wheel's doors to close");
    EXPECT_EQ(doors.sequenceName(), "grand_close");
    machine.playUntil([&] { return pilot.find<BaseBonusOut>() != nullptr; }, "the round's total");
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(JadeWyrm, ASignedTriggerHoldsTheReelsWhileTheDragonFliesAndOpensTheWheel) {
    server::ForcedSpin announced = spins::freeSpins();
    announced.members = {{"sign", 1}};
    server.script(kCoins);
    machine.spin(announced);
    pilot.waitFor<Node>("signSpins");
    pilot.wait(0.5);
    EXPECT_FALSE(machine.slot().reels()[0].motion.stopped) << "the first reel lands once the dragon has flown";
    shot("ViridiReDazovir-sign");
    waitForTheWheelToRest();
    EXPECT_EQ(jade().shownScreen(), 1);
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(JadeWyrm, ASignsDragonHasItsWholeRecordWhileTheReelsAreHeld) {
    server::ForcedSpin announced = spins::freeSpins();
    announced.members = {{"sign", 1}};
    server.script(kCoins);
    ShowLog log(pilot);
    log.recordWhole();
    log.ignoreBelow(*machine.slot().cabinet().iconsNode);
    machine.spin(announced);
    log.run(6.1);
    // The answer comes as the spin is asked for, and the bar counts the bet off. The frame starts the sign and its
    // loop, the title, the dragon with its cry and the count of spins come one after another, and no reel lands while
    // they play.
    const Seconds answer = log.timeOf("posts game");
    std::vector<ShowEntry> record{{0, "sound eff_btn"},
                                  {0, "posts game"},
                                  {0, "reelDoors sign_start"},
                                  {0.2, "ViridiReDazovirSlot/BaseAnimationNode once"},
                                  {0.5, "reelDoors sign_loop"},
                                  {0.6, "ViridiReDazovirSlot/BaseAnimationNode dragon"},
                                  {0.6, "sound ZOD_eff_dragon_appear"},
                                  {2.5, "signSpins once"}};
    for (Seconds coin = log.timeOf("sound eff_coin_short"); coin >= 0 && coin < 1;
         coin = log.timeOf("sound eff_coin_short", coin + kStep)) {
        record.push_back({coin - answer, "sound eff_coin_short"});
    }
    log.expectRecord(answer, record, {ShowKind::Sound, ShowKind::Music, ShowKind::Timeline, ShowKind::Request});
    waitForTheWheelToRest();
    machine.waitUntilIdle();
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(JadeWyrm, ATestBuildsMenuOpensWhileTheReelsTurnAndAsksForTheMinorWheelsFreeSpins) {
    const TestBuild testBuild;
    machine.enter(SlotKind::ViridiReDazovir);
    machine.waitUntilIdle();
    pilot.tap("testSpinMenu");
    pilot.tap("testSpin5");
    EXPECT_TRUE(jade().isSpinning());
    pilot.tap("testSpinMenu");
    EXPECT_NE(pilot.find<Node>("testSpins"), nullptr) << "the menu opens while the reels turn";
    pilot.tap("testSpinMenu");

    waitForTheWheelToRest();
    EXPECT_EQ(numberOf(seat().lastRound.members.at("wheel_value")), rules::kViridiReDazovirJackpotCode);
    waitForTheWheelToRest();
    EXPECT_EQ(numberOf(seat().lastRound.members.at("wheel_value")), rules::kViridiReDazovirSpinsCode);
    EXPECT_EQ(wheel().middle().code(), rules::kViridiReDazovirSpinsCode);
}

TEST_F(JadeWyrm, LeavingInTheWheelOrItsFreeSpinsResumesThemAtTheRoundsBet) {
    const Chips lowest = machine.slot().totalBet();
    const Chips bet = machine.slot().cabinet().gameUI->enableMaxTotalBet();
    ASSERT_NE(bet, lowest);
    machine.slot().cabinet().gameUI->setTotalBet(bet);
    openTheWheel({kJackpot});
    waitForTheWheelToRest();
    machine.slot().cabinet().gameUI->setTotalBet(lowest);

    pilot.restartGame();
    server.script(kFreeSpins);
    machine.enter(SlotKind::ViridiReDazovir);
    EXPECT_FALSE(isUnderWay("ViridiReDazovir/sound/zod_game_start.mp3")) << "no gong for a round taken up";
    EXPECT_EQ(machine.slot().totalBet(), bet);
    EXPECT_EQ(jade().shownScreen(), 1);
    EXPECT_EQ(jade().wheelTier(), 1);
    waitForTheWheelToRest();
    EXPECT_EQ(wheel().middle().code(), rules::kViridiReDazovirSpinsCode);
    machine.playUntil([&] { return machine.slot().freeSpins().isBonusMode() && spinsLeft() < 10; }, "the free spins");

    pilot.restartGame();
    machine.enter(SlotKind::ViridiReDazovir);
    EXPECT_EQ(machine.slot().totalBet(), bet);
    machine.playUntil([&] { return pilot.find<BaseBonusOut>() != nullptr; }, "the run's total");
    EXPECT_EQ(seat().freeSpins, 0);
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(JadeWyrm, AFreeSpinsLoneDragonDropsIntoTheTotalWhichMakesWayOnlyAsItFalls) {
    openTheWheel({kFreeSpins});
    machine.playUntil([&] { return machine.slot().freeSpins().isBonusMode(); }, "the free spins");
    const auto loneDragon = [](const server::Outcome& outcome) {
        return outcome.lines.total > 0 && outcome.window[{1, 0}] == 0 && outcome.window[{1, 1}] != 0;
    };
    machine.next(server::ForcedSpin{.where = loneDragon});
    machine.playUntil([&] { return machine.slot().reels().state() != ReelState::Idle; }, "the free spin");
    machine.waitForResult();
    const auto& total = pilot.waitFor<BasePayoutMoney>("_labelTotalWinMoney");
    Seconds blank = 0;
    for (Seconds passed = 0; passed < 2.5; passed += kStep) {
        if (!total.isVisible()) blank += kStep;
        if (std::abs(passed - 0.5) < kStep / 2) shot("ViridiReDazovir-free-spin-lone-dragon");
        pilot.step();
    }
    EXPECT_LE(blank, 0.8 + kStep) << "the box is blank only while the win drops into it";
    EXPECT_EQ(total.currentValue(), machine.slot().freeSpins().totalWin());
    EXPECT_EQ(total.currentValue(), machine.slot().totalBet()) << "a lone dragon pays the bet back";
}

TEST_F(JadeWyrm, TheTempleSoundsItsGongAsThePlayerEnters) {
    pilot.restartGame();
    machine.enter(SlotKind::ViridiReDazovir);
    EXPECT_TRUE(isUnderWay("ViridiReDazovir/sound/zod_game_start.mp3"));
    EXPECT_EQ(machine.slot().parent()->name(), "ViridiReDazovirSlot");
}

/// A jackpot sounds by the tier that it raises the wheel to, none when the answer leaves it on the minis: the wheel
/// rests on its third pearl's sound, the result is checked 1.6 s later and the jackpot's popup opens with its sound;
/// 2 s on its effect plays the tier's timeline, and none on the minis. Each jackpot raises the wheel a tier, so that
/// the fourth raises it to the huge and the fifth, which ends the round, to the grand.
struct JackpotSound {
    std::string_view name;
    /// The jackpots in a row before the one heard.
    int jackpotsBefore;
    /// What the answer of the one heard says in its place, if anything.
    const char* tierIncrease;
    std::vector<ShowEntry> record;
    std::string_view timeline;
};

class JadeWyrmJackpotSound : public JadeWyrm, public testing::WithParamInterface<JackpotSound> {};

TEST_P(JadeWyrmJackpotSound, IsTheRaisedTiers) {
    const JackpotSound& row = GetParam();
    for (int jackpot = 0; jackpot <= row.jackpotsBefore; ++jackpot) {
        server.script(kJackpot);
    }
    openTheWheel({kCoins});
    machine.playUntil([&] { return pilot.find<Node>("_bonusIn") != nullptr; }, "the wheel's entry");
    const std::size_t posted = server.requests("game").size();
    for (int jackpot = 0; jackpot < row.jackpotsBefore; ++jackpot) {
        waitForTheWheelToRest();
    }
    if (row.tierIncrease) {
        server.rewriteAnswers([&](Json& answer) { answer["response"]["is_tier_increase"] = row.tierIncrease; },
                              {"game"});
    }
    machine.playUntil(
        [&] {
            return server.requests("game").size() > posted + row.jackpotsBefore && wheel().isTurning() &&
                   wheel().isArmed();
        },
        "the wheel's answer");
    ShowLog log(pilot);
    log.recordWhole();
    log.ignoreBelow(*machine.slot().cabinet().iconsNode);
    pilot.waitFor([&] { return !wheel().isTurning(); }, "the wheel to rest", 60);
    const Seconds rest = log.now();
    log.run(1.6 + 2 + 0.5);
    shot("ViridiReDazovir-jackpot-" + std::string(row.name));
    std::vector<ShowEntry> record{{0, "sound ZOD_eff_scatter_03"}};
    std::ranges::copy(row.record, std::back_inserter(record));
    log.expectRecord(rest, record, {ShowKind::Sound, ShowKind::Music, ShowKind::Popup});
    EXPECT_NEAR(log.timeOf("shows jackpotEffect") - rest, 1.6 + 2, kShowLeeway) << log.print();
    for (const std::string_view timeline : {"mini", "minor", "major", "huge", "grand"}) {
        const Seconds at = log.timeOf("jackpotEffect " + std::string(timeline));
        EXPECT_NEAR(at < 0 ? at : at - rest, timeline == row.timeline ? 1.6 + 2 : -1, kShowLeeway) << timeline;
    }
    machine.playUntil([&] { return pilot.find<BaseBonusOut>() != nullptr; }, "the round's total");
}

INSTANTIATE_TEST_SUITE_P(
    , JadeWyrmJackpotSound,
    testing::Values(JackpotSound{"RaisedToTheMinors", 0, nullptr, {{1.6, "sound ZOD_eff_jackpot_other"}}, "mini"},
                    JackpotSound{"LeftOnTheMinis", 0, "0", {}},
                    JackpotSound{"RaisedToTheHuge", 3, nullptr, {{1.6, "sound ZOD_eff_jackpot_super"}}, "huge"},
                    JackpotSound{"RaisedToTheGrand", 4, nullptr, {{1.6, "sound ZOD_eff_jackpot_grand"}}, "grand"}),
    [](const auto& row) { return std::string(row.param.name); });

/// Answers that a server should not send: the machine comes to rest all the same.
struct RewrittenAnswer {
    std::string_view name;
    std::function<void(Json&)> rewrite;
    /// The turn that is rewritten, after as many jackpots; none rewrites the spin that opens the wheel.
    std::optional<int> afterJackpots = 0;
};

class JadeWyrmRewritten : public JadeWyrm, public testing::WithParamInterface<RewrittenAnswer> {};

TEST_P(JadeWyrmRewritten, EndsAtRest) {
    const RewrittenAnswer& answer = GetParam();
    if (!answer.afterJackpots) server.rewriteAnswers(answer.rewrite, {"game"});
    const int jackpots = answer.afterJackpots.value_or(0);
    for (int turn = 0; turn < jackpots; ++turn) {
        server.script(kJackpot);
    }
    openTheWheel({kCoins});
    if (answer.afterJackpots) {
        machine.playUntil([&] { return jade().wheelTier() == jackpots && !wheel().isTurning(); }, "the tier");
        server.rewriteAnswers(answer.rewrite, {"game"});
    }
    machine.playUntil([&] { return pilot.find<BaseBonusOut>() || LobbyScene::live(); }, "the round's end");
    if (LobbyScene::live()) {
        // The server refuses a turn that it does not owe, and the player leaves once its box is read.
        EXPECT_EQ(machine.shownBalance(), server.balance());
        return;
    }
    EXPECT_TRUE(restsOnTheServersBalance());
}

INSTANTIATE_TEST_SUITE_P(
    , JadeWyrmRewritten,
    testing::Values(
        RewrittenAnswer{
            "AbsentKeys",
            [](Json& answer) {
                for (const char* key : {"jackpot_money", "bonus_money", "is_tier_increase", "wheel_value"}) {
                    answer["response"].erase(key);
                }
            }},
        RewrittenAnswer{"IndexBeyondTheWheel", [](Json& answer) { answer["response"]["wheel_index"] = "150"; }},
        RewrittenAnswer{"StopBeyondTheStrip", [](Json& answer) { answer["response"]["reel_index_list"] = "60,60,160"; },
                        std::nullopt},
        RewrittenAnswer{"ARiseBeyondGrand",
                        [](Json& answer) {
                            answer["response"]["enter_bonus"] = "2";
                            answer["response"]["is_tier_increase"] = "1";
                        },
                        4}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace vorpa
