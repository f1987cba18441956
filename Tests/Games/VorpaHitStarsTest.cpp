/*
 * Plays the star slot through a scripted machine and checks its jackpots, tall wilds, reel timing,
 * free spins and sounds against the rules and the server's seat. A test forces or queues an
 * outcome, or rewrites the server's answer, and then runs time in fixed steps. Many tests record
 * the show in a log, rebase the times on one moment such as a landing or the result, and compare
 * the whole list. Reels 0 to 3 carry symbols and kWildReel carries the tall wilds, which land by
 * rules of their own. The fixture enters the machine before the test body, so a log made there
 * starts after the entry.
 */
#include <set>

#include <fmt/format.h>

#include "Classes/Core/Events.h"
#include "Classes/Core/GameInfo.h"
#include "Classes/Core/ZvAudioEngine.h"
#include "Classes/Games/VorpaHitStars/VorpaHitStars.h"
#include "Classes/Games/VorpaHitStars/VorpaHitStarsJackpotPopup.h"
#include "Classes/Games/VorpaHitStars/VorpaHitStarsReels.h"
#include "Classes/Games/Wins/BigWin.h"
#include "Classes/Social/Share5Kind.h"
#include "Classes/Social/StickerPopup.h"
#include "Classes/Widgets/BasePayoutMoney.h"
#include "Classes/Widgets/CollectChipEffect.h"
#include "Classes/Widgets/MessageBox.h"
#include "Classes/Widgets/MiniPopup.h"
#include "Engine/Nodes/Button.h"
#include "Engine/Platform/SocialPlugin.h"
#include "Rules/Machines/VorpaHitStars.h"
#include "Server/Machines/Machine.h"
#include "Tests/Support/MachineTest.h"
#include "Tests/Support/ShowClock.h"
#include "Tests/Support/SoundTest.h"

namespace vorpa {
namespace {

using server::ForcedSpin;

/// Reels 1 to 3 each on their three stars.
const ForcedSpin kNineStars{.stops = {56, 74, 102, 0, 0}};
// The playing sounds are listed by path, so the counter's file is matched by its end, whatever
// folder stands before it.
bool isCounterHeard() {
    return std::ranges::any_of(soundsUnderWay(),
                               [](const std::string& path) { return path.ends_with("ZHS_jackpot.mp3"); });
}
/// Three stars on the first reel alone.
const ForcedSpin kThreeStarsFirst{.stops = {56, 0, 0, 0, 0}};

/// Stops that show this many stars on the first three reels, and no scatters.
struct StarStops {
    // The stars add up over the reels. Stop 56 puts three on the first reel and 74 three on the
    // second, while stop 0 shows none; so {56, 74, 8} is 3 + 3 + 1 = 7.
    int stars;
    rules::Stops stops;
};
const StarStops kStarCounts[]{{5, {56, 10, 0, 0, 0}}, {7, {56, 74, 8, 0, 0}}, {8, {56, 74, 46, 0, 0}}};

/// A free spin that wins, with a run across all five reels that takes the tall wilds' factor, or without.
ForcedSpin freeSpinWin(bool multiplied) {
    // `multiplied` is captured by value since the predicate outlives this call. The member is 1
    // when the factor was applied and 0 when not, so one predicate serves both.
    return {.outcomeClass = server::OutcomeClass::GoodWin, .where = [multiplied](const server::Outcome& outcome) {
                return outcome.member("isMultiHit") == (multiplied ? 1 : 0);
            }};
}

// Enters the machine for each test, with level-ups switched off beforehand so that they add
// nothing to the shows. Its accessors look the slot up anew on each call, so they still work after
// a restart, while a reference kept from before must not be used.
class StarSlot : public MachineTest {
protected:
    void SetUp() override {
        withoutLevelUps();
        machine.enter(SlotKind::VorpaHitStars);
    }

    // Throws std::bad_cast if another slot is on, so that a wrong entry fails at its cause.
    VorpaHitStars& stars() { return dynamic_cast<VorpaHitStars&>(machine.slot()); }
    VorpaHitStarsReels& reels() { return stars().starReels(); }

    std::string shownLabel(int count) {
        return pilot.find<BasePayoutMoney>(fmt::format("_jackpotLabel{}", count))->text();
    }

    /// For each reel, the steps from the tap on spin until it stands.
    std::vector<int> stepsToLand(const ForcedSpin& spin) {
        // The outcome is queued before the tap so that this very spin takes it. Waiting for the
        // turn keeps the idle reels from counting as landed, and waiting for idle at the end lets
        // the next call start from rest.
        machine.next(spin);
        pilot.tap("spin");
        pilot.waitFor([&] { return reels().state() != ReelState::Idle; }, "the reels to turn");
        const std::vector<int> steps = stepsToStop();
        machine.waitUntilIdle();
        return steps;
    }
};

TEST_F(StarSlot, NineStarsLightTheirJackpotWhoseLabelIsWhatThePopupAndTheServerPay) {
    // On entry the labels count up from nothing for kCountDuration, and their text is the final
    // amount only after that.
    pilot.wait(CountJackpotLabels::kCountDuration + 0.5);
    // The bet and the pool are read before the spin, because the spin itself feeds the pool.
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
    // The spin pays from the pool that it has already fed, so the amount is the label at pool +
    // fed, not the one shown before the tap.
    EXPECT_EQ(told.members.at("jackpot_money"), jackpots.label(9, bet, pool + fed));
    // The popup's kind counts from seven stars: 9 - 7 = 2.
    EXPECT_EQ(popup.jackpotKind, 2);
    // The popup shows one sum, the win of the lines and the jackpot, which the server tells apart.
    EXPECT_EQ(popup.jackpotMoney, told.win + told.members.at("jackpot_money"));
    pilot.wait(1);
    shot("VorpaHitStars-jackpot");
    // Left alone it flies off as it shrinks, and leaves a sticker.
    pilot.waitFor([&] { return popup.isClosing(); }, "the popup to go", 4);
    expectFlightAway(popup);
    EXPECT_TRUE(pilot.find<StickerPopup>());
    machine.waitUntilIdle();
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(StarSlot, FiveToEightStarsLightTheirJackpotPayItsLabelAndFromSevenOpenThePopupOfTheirKind) {
    for (const auto& [count, stops] : kStarCounts) {
        SCOPED_TRACE(count);
        const Chips bet = machine.slot().totalBet();
        // Read again for each count, since the spin before has raised the pool.
        const Chips pool = stars().jackpots().pool();
        machine.spin({.stops = stops});
        machine.waitForResult();
        // The counter comes on the step after the result.
        pilot.step();
        EXPECT_EQ(stars().starCount(), count);
        EXPECT_TRUE(pilot.find(fmt::format("_jackpotLight{}", count)));
        // Filled on a step that finds the popup open, and left empty if none ever opens, so that
        // 'no popup' can be told from kind 0.
        std::optional<int> popupKind;
        machine.playUntil([&] {
            if (const auto* popup = pilot.find<VorpaHitStarsJackpotPopup>()) popupKind = popup->jackpotKind;
            return !machine.slot().isSpinning();
        });
        const Chips fed = server::SharedPool{}.feedOf(bet);
        EXPECT_EQ(seat().lastSpin.members.at("jackpot_money"),
                  rules::kVorpaHitStarsJackpots.label(count, bet, pool + fed));
        // Seven stars give kind 0 and eight give kind 1; five light their jackpot and pay it but
        // open nothing.
        EXPECT_EQ(popupKind, count >= 7 ? std::optional(count - 7) : std::nullopt);
        EXPECT_TRUE(restsOnTheServersBalance());
    }
}

TEST_F(StarSlot, InSuperFastPlayAJackpotAndItsLinesReachTheShownBalance) {
    machine.chooseSpeed(SpinSpeed::SuperFast);
    machine.spin({.stops = kStarCounts[0].stops});
    machine.waitUntilIdle();
    // Makes sure that a jackpot was paid at all; the balance would agree just as well after a spin
    // without one.
    EXPECT_GT(seat().lastSpin.members.at("jackpot_money"), 0);
    EXPECT_TRUE(restsOnTheServersBalance());
    // A second spin on top shows that the jackpot was neither lost from the shown balance nor
    // counted twice when the next result comes in.
    machine.spin(spins::win());
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(StarSlot, ASharedStarJackpotPostsItsAmountIsRewardedAndLeavesNoSticker) {
    machine.spin(kNineStars);
    machine.playUntil([&] { return pilot.find<VorpaHitStarsJackpotPopup>() != nullptr; }, "the star popup");
    // Copied now, as the popup is closed by the time that the shared text is compared.
    const Chips money = pilot.find<VorpaHitStarsJackpotPopup>()->jackpotMoney;
    socialPlugin().login();
    pilot.wait(1);
    GameInfo::setFBKey("someone");
    const Chips before = server.balance();
    ShowLog log(pilot);
    log.recordWhole();
    pilot.tap("share");
    // The network answers later; the reward goes to the guest that played.
    GameInfo::setFBKey("");
    log.runUntil("closes VorpaHitStarsJackpotPopup", 10);
    log.run(0.5);
    // The tap waits on the network with the busy indicator; its answer asks for the reward, whose chips fly as the
    // popup closes with the button's sound and the music's volume back; the balance counts them in.
    const Seconds tap = kStep;
    const Seconds answer = log.timeOf("posts receive bonus_chip") - tap;
    std::vector<ShowEntry> record{
        {0, "share disabled"},
        {answer, "posts receive bonus_chip"},
        {answer + kStep, "sound eff_btn"},
        {answer + kStep, "music ZHS_bgm_normal volume 1"},
        {answer + 0.267, "closes VorpaHitStarsJackpotPopup"},
    };
    // The coins' times are taken from the log itself. The record therefore holds the other moments
    // to their times and only lets the coins through.
    std::ranges::copy(log.momentsWith("eff_coin_short", tap), std::back_inserter(record));
    log.expectRecord(tap, record,
                     {ShowKind::Sound, ShowKind::Music, ShowKind::Request, ShowKind::Popup, ShowKind::Button});
    ASSERT_FALSE(pilot.socialNetwork().shares().empty());
    EXPECT_THAT(pilot.socialNetwork().shares().back().text, testing::HasSubstr("$" + moneyString(money, false)));
    // The reward is the one change to the server's balance here; the jackpot was in it before the
    // share.
    EXPECT_EQ(server.balance(), before + BasePopup::kShareReward);
    EXPECT_FALSE(pilot.find<StickerPopup>());
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(StarSlot, ThreeStarsSlowTheReelsThatFollowButNotInFastMode) {
    machine.spin(kThreeStarsFirst);
    // The second reel is marked only once the first has landed with its three stars, so the marks
    // cannot be read earlier.
    pilot.waitFor([&] { return reels()[0].motion.stopped; }, "the first reel to land");
    EXPECT_TRUE(reels()[1].motion.isExpected);
    EXPECT_FALSE(reels()[1].motion.blurOn);
    pilot.waitFor([&] { return reels()[1].motion.stopped; }, "the second reel to land", 20);
    EXPECT_TRUE(reels()[2].motion.isExpected);
    // The suspense runs on from reel to reel but is not yet on the tall wilds' reel when the third
    // is marked.
    EXPECT_FALSE(reels()[VorpaHitStarsReels::kWildReel].motion.isExpected);
    machine.waitUntilIdle();
    EXPECT_TRUE(restsOnTheServersBalance());

    machine.chooseSpeed(SpinSpeed::Fast);
    // The same stops again at the fast pace, so that a missing mark can only come from the pace.
    machine.spin(kThreeStarsFirst);
    pilot.waitFor([&] { return reels()[0].motion.stopped; }, "the first reel to land");
    EXPECT_FALSE(reels()[1].motion.isExpected);
    machine.waitUntilIdle();
}

TEST_F(StarSlot, EachReelThatTheStarsSlowRingsItsSuspenseAndTakesTheEffectOverIt) {
    ShowLog log(pilot);
    log.recordWhole();
    // Leaves out the symbols' own animations below this node, so that the timelines compared are
    // those of the machine and its effect.
    log.ignoreBelow(*stars().cabinet().iconsNode);
    const BaseAnimationNode& effect = *stars().cabinet().scatterEffect1;
    std::vector<float> effectAt;
    // Serves as a look at every step rather than as a moment: it notes the effect's place when
    // that has changed and returns false, so the watch itself never comes true.
    log.watchWhen("the effect moves", [&] {
        if (effectAt.empty() || effectAt.back() != effect.position().x) effectAt.push_back(effect.position().x);
        return false;
    });
    machine.spin(kThreeStarsFirst);
    log.runUntil("sound ZHS_effect_wild_stomp", 30);
    const std::vector<ShowEntry> stops = log.momentsWith("sound ZHS_reel_stop");
    // The four reels of symbols give this sound. The tall wilds have the stomp instead, which is
    // why the count is four and not five.
    ASSERT_EQ(std::ssize(stops), 4) << log.print();
    // The first reel's three stars ring as it lands, and each of the next three reels is slowed in turn as the one
    // before it lands, under the effect.
    std::vector<ShowEntry> record{{0, "sound ZHS_special_hit"}};
    for (int column = 0; column < 4; ++column) {
        record.push_back({stops[column].at - stops[0].at, "sound ZHS_reel_stop"});
        // The fourth reel is the last that can be slowed, so its landing starts neither another
        // suspense nor another move of the effect. The loop so gives four stops and three suspense
        // sounds.
        if (column == 3) continue;
        record.push_back({stops[column].at - stops[0].at, "sound ZHS_spin_slow"});
        record.push_back({stops[column].at - stops[0].at, "_scatterEffect1 eff_star_scatter"});
    }
    const Seconds stomp = log.timeOf("sound ZHS_effect_wild_stomp");
    record.push_back({stomp - stops[0].at, "sound ZHS_effect_wild_stomp"});
    log.expectRecord(stops[0].at, record, {ShowKind::Sound, ShowKind::Music, ShowKind::Timeline});
    // The first value is where the effect stood when the log began; the other three are its places
    // over the second, third and fourth reels, as it moves once for each of them.
    const std::vector<float> overTheReels{-356, -175, 1, 179};
    EXPECT_EQ(effectAt, overTheReels);
    EXPECT_EQ(effect.position().y, -90);
    machine.waitUntilIdle();
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(StarSlot, AWinThroughTheTallWildsSoundsThemOnceForEachOfTheirCellsThatItCrossesAndPlaysThem) {
    // A run across all five reels, which the tall wilds finish.
    auto wildCells = std::make_shared<std::set<int>>();
    const ForcedSpin throughTheWilds{.outcomeClass = server::OutcomeClass::GoodWin,
                                     .where = [wildCells](const server::Outcome& outcome) {
                                         // The predicate is tried on one outcome after another.
                                         // Clearing first leaves the set with the cells of the
                                         // outcome that was accepted, not those of outcomes turned
                                         // down.
                                         wildCells->clear();
                                         for (const rules::LineResult& win : outcome.lines.wins) {
                                             const rules::PayLine& line = rules::kVorpaHitStars.lines.at(win.line);
                                             // A run as long as its line has reached the fifth
                                             // reel, and the line's last cell tells the row in
                                             // which it crossed the tall wilds. A set counts a row
                                             // once: runs ending in rows 0, 0 and 2 give two
                                             // sounds.
                                             if (win.run.length == std::ssize(line)) wildCells->insert(line.back().row);
                                         }
                                         return !wildCells->empty();
                                     }};
    ShowLog log(pilot);
    log.recordWhole();
    machine.spin(throughTheWilds);
    log.runUntil("sound ZHS_effect_hit", 30);
    const Seconds shown = log.timeOf("sound ZHS_effect_hit");
    log.run(0.3F);
    std::vector<ShowEntry> record{{0, "sound ZHS_effect_hit"}};
    // One sound for each distinct cell, all at the moment of the hit sound, however many lines
    // cross there.
    for (std::size_t cell = 0; cell < wildCells->size(); ++cell) {
        record.push_back({0, "sound ZHS_effect_wild_multi"});
    }
    log.expectRecord(shown, record, {ShowKind::Sound, ShowKind::Music});
    for (const Ref<BaseIcon>& wild : reels().tallWilds()) {
        ASSERT_TRUE(wild->animation());
        EXPECT_EQ(wild->animation()->timelines().playing(), "loop");
    }
    machine.waitUntilIdle();
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(StarSlot, FreeSpinsWonWithNothingElsePlayTheirScattersSilentlyAndDimTheRestTheTallWildsToo) {
    ShowLog log(pilot);
    log.recordWhole();
    log.ignoreBelow(*stars().cabinet().iconsNode);
    machine.spin({.outcomeClass = server::OutcomeClass::FreeSpins, .where = [](const server::Outcome& outcome) {
                      // Three stars or more would start the star counter, and a pay would play its
                      // symbols; both are kept out so that the scatters are alone.
                      return outcome.pay == 0 && outcome.member("countJackpot") < 3;
                  }});
    log.runUntil("sound ZHS_effect_wild_stomp", 30);
    const Seconds stomped = log.timeOf("sound ZHS_effect_wild_stomp");
    log.run(0.9F);
    // Only the scatters play; the symbols that won nothing and the tall wilds are dimmed, and no hit sounds.
    for (BaseIcon* icon : reels().visibleIcons()) {
        // The same test decides both checks: a scatter has an animation and its full colour, and
        // another symbol has neither.
        const bool isScatter = rules::kVorpaHitStars.scatters.contains(icon->value);
        EXPECT_EQ(icon->animation() != nullptr, isScatter) << icon->value;
        EXPECT_EQ(icon->color() == kWhite, isScatter) << icon->value;
    }
    for (const Ref<BaseIcon>& wild : reels().tallWilds()) {
        EXPECT_NE(wild->color(), kWhite);
    }
    log.expectRecord(stomped, {{0, "sound ZHS_effect_wild_stomp"}}, {ShowKind::Sound, ShowKind::Music});
    machine.waitUntilIdle();
}

TEST_F(StarSlot, TheFastPacesLandTheFourReelsTogetherAndTheTallWildsAfterThem) {
    // The slowest reel at the normal pace is the measure for both quicker ones.
    const int normal = std::ranges::max(stepsToLand(spins::loss()));
    for (const SpinSpeed speed : {SpinSpeed::Fast, SpinSpeed::SuperFast}) {
        machine.chooseSpeed(speed);
        const std::vector<int> steps = stepsToLand(spins::loss());
        EXPECT_LT(std::ranges::max(steps), normal);
        // The four reels of symbols may differ by a single step, while the tall wilds must not
        // come before the fourth.
        EXPECT_NEAR(steps[0], steps[3], 1);
        EXPECT_GE(steps[VorpaHitStarsReels::kWildReel], steps[3]);
    }
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(StarSlot, EveryPaceAndTheStopButtonLandTheReelsOnTheServersWindow) {
    // Both ends of the strips, and stars that slow the reels after them.
    const rules::Stops kStops[]{{0, 0, 0, 0, 0}, {119, 119, 119, 119, 119}, {56, 10, 0, 1, 118}};
    expectTheServersWindowAtEveryPace(kStops);
    // The free spins' strips.
    machine.spin(spins::freeSpins());
    // The scatters' spin still runs on the normal strips; the free spins' strips are on once the
    // slot is in its bonus mode.
    machine.playUntil([&] { return machine.slot().freeSpins().isBonusMode(); }, "the free spins");
    machine.waitForReels();
    EXPECT_TRUE(seat().lastSpin.wasFree);
    EXPECT_EQ(machine.shownSymbols(), serversWindow());
    machine.waitUntilIdle();
}

TEST_F(StarSlot, InFreeSpinsTheTallWildsLandOnTheServersFactorOrThePlainWildForAnother) {
    machine.spin(spins::freeSpins());
    machine.playUntil([&] { return machine.slot().freeSpins().isBonusMode(); }, "the free spins");
    for (int spin = 0; spin < 3; ++spin) {
        machine.waitForResult();
        // The factor is read from the server's last spin, and the tall wilds on the screen have to
        // be the kind that stands for it, not the plain one.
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

TEST_F(StarSlot, AMultipliedRunInFreeSpinsSwellsItsFigureOnceWhichShowsWhatTheServerPaid) {
    machine.spin(spins::freeSpins());
    machine.playUntil([&] { return machine.slot().freeSpins().isBonusMode(); }, "the free spins");
    machine.next(freeSpinWin(true));
    machine.waitForResult();
    const Chips paid = seat().lastSpin.win;
    // Read at the result, while the win is still shown as its own figure and has not been added,
    // so that the increase below is just this spin's pay.
    const Chips totalBefore = machine.slot().freeSpins().totalWin();
    const BasePayoutMoney& figure = *machine.slot().cabinet().winMoneyBigDrawer;
    pilot.waitFor([&] { return figure.scale().x >= 2; }, "the figure to swell", 2);
    EXPECT_EQ(figure.text(), moneyString(paid, true));
    shot("VorpaHitStars-multiplied");
    float largest = 0;
    // The comma first raises the largest size seen and then gives the condition. So the size is
    // sampled at every step of the wait and the peak is not missed.
    pilot.waitFor([&] { return (largest = std::max(largest, figure.scale().x)), !figure.isVisible(); },
                  "the figure to drop into the total", 5);
    // The figure goes to twice its size and no further, up to the step on which it disappears.
    EXPECT_FLOAT_EQ(largest, 2);
    EXPECT_EQ(machine.slot().freeSpins().totalWin(), totalBefore + paid);

    // A win that takes no factor does not swell.
    machine.next(freeSpinWin(false));
    machine.waitForResult();
    largest = 0;
    pilot.waitFor([&] { return (largest = std::max(largest, figure.scale().x)), !figure.isVisible(); },
                  "the figure to drop into the total", 5);
    // Without a factor the peak stays at the plain size, which tells the two kinds of win apart.
    EXPECT_FLOAT_EQ(largest, 1);
    machine.waitUntilIdle();
}

TEST_F(StarSlot, TheStarCounterPlaysAfterTheResultAndTheWinAndPopupsWaitForIt) {
    // One star count with the time that it holds the popups back: none for no stars, 1.5 s for
    // three, which light no jackpot, and 3 s for five or more.
    struct Show {
        ForcedSpin spin;
        int stars;
        /// From the result.
        Seconds popupsAfter;
    };
    const Show kShows[]{{{.stops = {0, 0, 0, 0, 0}}, 0, 0},
                        {kThreeStarsFirst, 3, 1.5},
                        {{.stops = kStarCounts[0].stops}, 5, 3},
                        {{.stops = kStarCounts[1].stops}, 7, 3}};
    for (const Show& show : kShows) {
        SCOPED_TRACE(show.stars);
        bool popupsRun = false;
        // The subscription is an object whose life is that of the loop's pass, so each count hears
        // the event of its own spin.
        const Subscription popups = subscribe(events::kShowInGamePopupList, [&] { popupsRun = true; });
        machine.spin(show.spin);
        machine.waitForResult();
        ASSERT_EQ(stars().starCount(), show.stars);
        const auto isLit = [&] { return pilot.find(fmt::format("_jackpotLight{}", show.stars)) != nullptr; };
        ShowTable moments{{"the popups", show.popupsAfter, [&] { return popupsRun; }}};
        // The moments depend on the count: three stars are heard but light nothing, and five light
        // their jackpot as well. With no stars just the popups are looked for, at the result
        // itself.
        if (show.stars >= 3) moments.push_back({"the counter's sound", kStep, isCounterHeard});
        if (show.stars >= 5) moments.push_back({"the light of the count", kStep, isLit});
        expectShow(moments);
        // A spin that won nothing, not even a jackpot, leaves its stars as they are.
        if (show.stars < VorpaHitStars::kLowestJackpot && seat().lastSpin.win == 0) {
            for (BaseIcon* icon : reels().visibleIcons()) {
                EXPECT_FALSE(icon->isPlayAnimate());
            }
        }
        EXPECT_TRUE(restsOnTheServersBalance());
    }
}

TEST_F(StarSlot, TurningSymbolsLeaveTheWindowWholeAndAfterTheStopTheTallWildsStillLandLast) {
    machine.next(spins::loss());
    pilot.tap("spin");
    // The lowest symbol of a reel comes in at the top only once it is half a row below its rest.
    const Reel& first = reels()[0];
    float lowest = 0;
    // The reels go to Stopping when the server's answer is in; before that there are no stops to
    // head for.
    pilot.waitFor([&] { return reels().state() == ReelState::Stopping; }, "the answer");
    while (!first.motion.stopped) {
        // How far the lowest symbol is below its rest, as a negative number. The least value over
        // all steps until the landing is kept.
        lowest = std::min(lowest, first.icons.front()->position().y - first.homes.front().y);
        pilot.step();
    }
    // A row is 80 units, so a symbol must get past half a row, 40, and may go at most one further
    // row below that, to 120. Leaving sooner would open a gap at the bottom of the window.
    EXPECT_LT(lowest, -40);
    EXPECT_GE(lowest, -40 - 80);
    machine.waitUntilIdle();

    // The stop hurries the four reels of symbols; the tall wilds follow the fourth a hundred and fifty units later.
    machine.next(spins::loss());
    pilot.tap("spin");
    pilot.waitFor([&] { return reels().state() == ReelState::Stopping; }, "the answer");
    pilot.tap("spinStop");
    const std::vector<int> steps = stepsToStop();
    EXPECT_NEAR(steps[0], steps[3], 2);
    // A hundred and fifty units at ten a step are fifteen steps.
    EXPECT_GE(steps[VorpaHitStarsReels::kWildReel] - steps[3], 15);
    EXPECT_EQ(machine.shownSymbols(), serversWindow());
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(StarSlot, AStopTapHurriesTheFourReelsTogetherAndTheTallWildsStampAQuarterSecondAfterTheFourth) {
    ShowLog log(pilot);
    log.recordWhole();
    log.ignoreBelow(*machine.slot().cabinet().iconsNode);
    const Reels& reelsNow = machine.slot().reels();
    // The reels may still be marked as stopped from before the spin. With this flag a landing
    // counts only after the stop was tapped.
    bool tapped = false;
    log.watchWhen("the answer", [&] { return reelsNow.state() == ReelState::Stopping; });
    // All five reels are watched, the tall wilds as reel 4, and the column is captured by value
    // since the loop's variable is gone when the watch is asked.
    for (int column = 0; column < reelsNow.columns(); ++column) {
        log.watchWhen(fmt::format("reel {} lands", column),
                      [&, column] { return tapped && reelsNow[column].motion.stopped; });
    }
    machine.next({.stops = {0, 0, 0, 0, 0}});
    pilot.tap("spin");
    log.runUntil("the answer", 5);
    tapped = true;
    pilot.tap("spinStop");
    // The tap is taken up in the next step.
    const Seconds tap = log.now() + kStep;
    log.runUntil("reel 4 lands", 5);
    // Runs on past the last landing so that a late or doubled sound would show up in the record.
    log.run(1.5);
    // At fifty times a step each reel of symbols runs out its last five rows in well under a fifth of a second.
    for (int column = 0; column < VorpaHitStarsReels::kWildReel; ++column) {
        EXPECT_LE(log.timeOf(fmt::format("reel {} lands", column)) - tap, 0.2) << column;
    }
    const Seconds fourth = log.timeOf("reel 3 lands") - tap;
    const Seconds wilds = log.timeOf("reel 4 lands") - tap;
    // The small allowance is for rounding in the sums of steps; the gap is at least fifteen steps
    // and, by the next line, at most twenty.
    EXPECT_GE(wilds - fourth, 15 * kStep - 1e-6);
    EXPECT_LE(wilds - fourth, 20 * kStep);
    std::vector<ShowEntry> record{{0, "sound eff_btn"}, {0, "spinStop disabled"}};
    // The landings' own times are put into the record, so what it proves is that each reel gives
    // one sound at just the step on which it stands.
    for (int column = 0; column < VorpaHitStarsReels::kWildReel; ++column) {
        record.push_back({log.timeOf(fmt::format("reel {} lands", column)) - tap, "sound ZHS_reel_stop"});
    }
    record.push_back({wilds, "sound ZHS_effect_wild_stomp"});
    log.expectRecord(tap, record, {ShowKind::Sound, ShowKind::Music, ShowKind::Timeline, ShowKind::Button});
    machine.waitUntilIdle();
    EXPECT_EQ(machine.shownSymbols(), serversWindow());
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(StarSlot, AtTheFastPacesTheTallWildsStampAsTheFirstOfThemComesHomeAfterTheFourthReel) {
    for (const SpinSpeed speed : {SpinSpeed::Fast, SpinSpeed::SuperFast}) {
        SCOPED_TRACE(static_cast<int>(speed));
        machine.chooseSpeed(speed);
        ShowLog log(pilot);
        log.recordWhole();
        log.ignoreBelow(*machine.slot().cabinet().iconsNode);
        // Set before the tap, so that the log can give the landing time of each reel by name.
        watchEachReelLand(log);
        machine.next({.stops = {0, 0, 0, 0, 0}});
        pilot.tap("spin");
        log.runUntil("reel 4 lands", 10);
        log.run(0.5);
        // The pair comes by a wild every five or six steps; no time after the fourth reel holds it back.
        const Seconds fourth = log.timeOf("reel 3 lands");
        const Seconds wilds = log.timeOf("reel 4 lands");
        // The tall wilds may land in the same step as the fourth reel, since one of them may just
        // be coming home, but not before it.
        EXPECT_GE(wilds, fourth) << log.print();
        // A wild passes by at the latest every six steps, which is the longest that the pair can
        // be waited for.
        EXPECT_LE(wilds - fourth, 6 * kStep + 1e-6) << log.print();
        std::vector<ShowEntry> record{{0, "sound eff_btn"}, {0, "posts game"}};
        for (int column = 0; column < VorpaHitStarsReels::kWildReel; ++column) {
            record.push_back({log.timeOf(fmt::format("reel {} lands", column)), "sound ZHS_reel_stop"});
        }
        record.push_back({wilds, "sound ZHS_effect_wild_stomp"});
        // The top bar ticks as it takes the bet.
        std::ranges::copy(log.momentsWith("sound eff_coin_short"), std::back_inserter(record));
        log.expectRecord(0, record, {ShowKind::Sound, ShowKind::Music, ShowKind::Timeline, ShowKind::Request});
        machine.waitUntilIdle();
        EXPECT_EQ(machine.shownSymbols(), serversWindow());
    }
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(StarSlot, AFreshEntryPlaysTheNormalMusicLightsTheNormalBacklightAndRefreshesTheBalance) {
    ShowLog log(pilot);
    const Seconds entry = enterAfterALogin(log, SlotKind::VorpaHitStars, 3.5);
    // The top bar's count of the balance after the login goes with every entry.
    std::vector<ShowEntry> record = theEntrysFrame("VorpaHitStars", "ZHS_bgm_normal", WayIn::FromALogin);
    record.insert(record.end(), {{0, "_backgroundAnimationNode idle"}, {0, "backlight normal"}});
    std::ranges::copy(log.momentsWith("eff_coin_short", entry), std::back_inserter(record));
    log.expectRecord(entry, record, {ShowKind::Sound, ShowKind::Music, ShowKind::Timeline});
}

TEST_F(StarSlot, RestsBeforeItsFirstSpinOnThreeStarsAboveAndBelowABlankWhichPayNothing) {
    machine.waitUntilIdle();
    const rules::Window shown = machine.shownSymbols();
    for (int column = 0; column < VorpaHitStarsReels::kWildReel; ++column) {
        // The top and bottom rows hold the triple stars and the middle row the blank, on each of
        // the four reels of symbols.
        EXPECT_EQ(shown.column(column)[0], rules::kVorpaHitStarsThreeStars) << column;
        EXPECT_EQ(shown.column(column)[1], rules::kVorpaHitStarsBlank) << column;
        EXPECT_EQ(shown.column(column)[2], rules::kVorpaHitStarsThreeStars) << column;
    }
    for (const Ref<BaseIcon>& wild : reels().tallWilds()) {
        EXPECT_EQ(wild->value, rules::kVorpaHitStarsTallWild);
    }
    // Seen as a spin's result this window would have nine stars and more; the check is that the
    // lines of it pay nothing, with a factor of 0 given to the rules.
    EXPECT_EQ(rules::evaluate(rules::kVorpaHitStars, shown, 0).total, 0);
}

TEST_F(StarSlot, AMultipliedFreeSpinKeepsTheTallWildsTurningTwoThousandUnitsAfterTheFourthReelAtTheNormalPaceOnly) {
    struct Case {
        SpinSpeed speed;
        bool multiplied;
        /// From the fourth reel's landing, in steps of ten units: at the fast paces no time holds the tall wilds, which
        /// land with the first of theirs that comes home showing the factor.
        int leastSteps;
        int mostSteps;
    };
    // At ten units a step, 2000 units are 200 steps, and the 400 units of an unmultiplied spin are
    // 40. The upper bounds leave twenty steps more for the wild to come home. At the fast paces
    // the range starts at 0, and twelve steps are two wilds going by instead of one.
    const Case kCases[]{{SpinSpeed::Normal, true, 200, 220},
                        {SpinSpeed::Normal, false, 40, 60},
                        {SpinSpeed::Fast, true, 0, 12},
                        {SpinSpeed::SuperFast, true, 0, 12},
                        {SpinSpeed::Fast, false, 0, 6}};
    for (const Case& test : kCases) {
        SCOPED_TRACE(fmt::format("pace {}, multiplied {}", static_cast<int>(test.speed), test.multiplied));
        machine.chooseSpeed(test.speed);
        machine.spin(spins::freeSpins());
        machine.playUntil([&] { return machine.slot().freeSpins().isBonusMode(); }, "the free spins");
        // The first free spin starts on its own.
        machine.next(freeSpinWin(test.multiplied));
        // The scatters' spin has ended with the reels at rest, so the wait for them to turn puts
        // the count of steps on the free spin.
        pilot.waitFor([&] { return reels().state() != ReelState::Idle; }, "the free spin", 10);
        const std::vector<int> steps = stepsToStop();
        // The bounds mean something only if the server really gave the kind of win that this row
        // asks for.
        ASSERT_EQ(seat().lastSpin.members.at("isMultiHit"), test.multiplied ? 1 : 0);
        // The reel before the tall wilds is the fourth, so this is the time from its landing to
        // theirs.
        const int gap = steps[VorpaHitStarsReels::kWildReel] - steps[VorpaHitStarsReels::kWildReel - 1];
        EXPECT_GE(gap, test.leastSteps);
        EXPECT_LE(gap, test.mostSteps);
        machine.waitUntilIdle();
    }
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(StarSlot, TheJackpotLabelsCountUpFromNothingOnEntryAndFollowTheBetAndThePoolOnlyWithTheResult) {
    // Looks the label up on each call, by the star count in its name, so no pointer is kept over
    // the changes of the bet.
    const auto label = [&](int count) -> const BasePayoutMoney& {
        return *pilot.find<BasePayoutMoney>(fmt::format("_jackpotLabel{}", count));
    };
    // On entry each counts up from nothing.
    for (int count = VorpaHitStars::kHighestJackpot; count >= VorpaHitStars::kLowestJackpot; --count) {
        EXPECT_TRUE(label(count).isCounting()) << count;
        // The target is the final amount from the start; just the shown value is on its way up to
        // it, as the next check holds.
        EXPECT_EQ(label(count).targetValue(), stars().jackpots().amountOf(count)) << count;
        EXPECT_LT(label(count).currentValue(), label(count).targetValue()) << count;
    }
    // The count-up is waited out in two halves, to take a picture in the middle of it. After the
    // second the labels stand, so the new bet starts them afresh.
    pilot.wait(CountJackpotLabels::kCountDuration / 2);
    shot("VorpaHitStars-labels-counting");
    pilot.wait(CountJackpotLabels::kCountDuration / 2);

    // A new bet: all five count to their new amounts over three seconds.
    pilot.tap("bet");
    pilot.tap("betUp");
    pilot.tap("betDone");
    ShowTable moments;
    for (int count = VorpaHitStars::kHighestJackpot; count >= VorpaHitStars::kLowestJackpot; --count) {
        const Chips amount = stars().jackpots().amountOf(count);
        // If a label already stood at its new amount, the three seconds below would be met without
        // any counting.
        ASSERT_NE(label(count).currentValue(), amount);
        moments.push_back(
            {fmt::format("{} stands at its new amount", count), CountJackpotLabels::kCountDuration,
             [&, count, amount] { return !label(count).isCounting() && label(count).currentValue() == amount; }});
    }
    expectShow(moments);

    // The pool that a spin feeds shows only with its result.
    const BasePayoutMoney& nine = label(9);
    const Chips before = nine.currentValue();
    machine.next(spins::loss());
    pilot.tap("spin");
    machine.waitForReels();
    // The spin has fed the pool by now, but the label neither moves nor starts to count while the
    // result is still to come.
    EXPECT_EQ(nine.currentValue(), before);
    EXPECT_FALSE(nine.isCounting());
    machine.waitForResultOfStoppedReels();
    EXPECT_TRUE(nine.isCounting());
    // At the result the label heads for the amount of the pool as fed, which is above the old one
    // though the spin lost.
    EXPECT_EQ(nine.targetValue(), stars().jackpots().amountOf(9));
    EXPECT_GT(nine.targetValue(), before);
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(StarSlot, TheEntryAndTheEndOfFreeSpinsSoundAsEffectsWithTheMusicOff) {
    // With the music off, the sounds of entry and end must still be heard, which shows that they
    // are played as effects.
    ZvAudioEngine::getInstance().setBgmOn(false);
    ShowLog log(pilot);
    log.watchWhen("the free spins", [&] { return machine.slot().freeSpins().isBonusMode(); });
    machine.spin(spins::freeSpins());
    log.runUntil("sound ZHS_bonus_in", 30);
    // Taken at the entry's sound, after the scatters' own post, so the next post to raise it is
    // the first free spin's.
    const int posted = spinsPosted();
    log.watchWhen("the first free spin", [&] { return spinsPosted() > posted; });
    // A run that won something ends with its total.
    machine.next(freeSpinWin(false));
    log.runUntil("the first free spin", 10);
    // From the entry: its award text and sound, the reels in free spins, the first free spin.
    log.expectTable(log.timeOf("sound ZHS_bonus_in"), {{2, "the free spins"}, {5, "the first free spin"}});
    machine.playUntil([&] { return !machine.slot().freeSpins().isBonusMode(); }, "the end of the free spins");
    log.runUntil("sound ZHS_bonus_out", 30);
    machine.waitUntilIdle();
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(StarSlot, TurningReelsShowTheirBlurredPicturesAndLandSharp) {
    machine.next(spins::loss());
    pilot.tap("spin");
    pilot.waitFor([&] { return reels().state() != ReelState::Idle; }, "the reels to turn");
    pilot.wait(0.3);
    const auto expectPictures = [&](bool blurred) {
        for (BaseIcon* icon : reels().visibleIcons()) {
            // The blank, value 0, keeps the same picture whether it turns or stands, so it is
            // expected sharp in both states.
            const bool isBlank = icon->value == 0;
            EXPECT_EQ(icon->image().ends_with("_blur.png"), blurred && !isBlank) << icon->image();
        }
        for (BaseIcon* wild : reels().tallWilds()) {
            EXPECT_EQ(wild->image().ends_with("_blur.png"), blurred) << wild->image();
        }
    };
    expectPictures(true);
    shot("VorpaHitStars-turning");
    machine.waitForReels();
    expectPictures(false);
    machine.waitUntilIdle();
}

TEST_F(StarSlot, ALandingReelDipsARowRisesPastItsRestAndSettlesBack) {
    machine.next(spins::loss());
    pilot.tap("spin");
    const Reel& first = reels()[0];
    pilot.waitFor([&] { return first.motion.stopped; }, "the first reel to land");
    // One symbol stands for its reel: a landing moves the reel's symbols together, and its home is
    // the place where it must end.
    const BaseIcon& icon = *first.icons[2];
    const float home = first.homes[2].y;
    float lowest = 0;
    float highest = 0;
    for (int step = 0; step < 12; ++step) {
        lowest = std::min(lowest, icon.position().y - home);
        highest = std::max(highest, icon.position().y - home);
        pilot.step();
    }
    // Two landings of 40 down, 50 up and 10 down run together.
    EXPECT_NEAR(lowest, -80, 2);
    EXPECT_NEAR(highest, 20, 2);
    EXPECT_NEAR(icon.position().y, home, 0.01);
    machine.waitUntilIdle();
}

TEST_F(StarSlot, FiveOfAKindOnALineOpensNoPopupOfItsOwn) {
    // Stops that show one symbol across the middle row, the fifth reel's strip under its tall wilds among them.
    const rules::StripSet& strips = rules::kVorpaHitStars.strips[rules::kNormalStrips];
    std::optional<rules::Stops> fiveInARow;
    // Tries the symbols one after another, up to the wild, and stops at the first that each of the
    // strips has.
    for (rules::Symbol symbol = 1; symbol <= rules::kVorpaHitStarsWild && !fiveInARow; ++symbol) {
        rules::Stops stops;
        for (const rules::Strip& strip : strips) {
            const auto at = std::ranges::find(strip, symbol);
            if (at == strip.end()) break;
            // A stop names the cell in the top row, so the middle row is one further on and the
            // stop is one less than the symbol's place. Wrapping covers the start of the strip:
            // place 0 on a strip of 120 gives stop 119.
            stops.push_back(static_cast<int>(rules::wrap(static_cast<int>(at - strip.begin()) - 1, std::ssize(strip))));
        }
        // The loop above breaks off at a strip without the symbol and leaves the stops too short,
        // so only a full set is taken.
        if (std::ssize(stops) == std::ssize(strips)) fiveInARow = stops;
    }
    ASSERT_TRUE(fiveInARow);
    // Makes sure that the rules do see five of a kind here; without it the missing popup would
    // prove nothing.
    ASSERT_NE(rules::evaluate(rules::kVorpaHitStars, rules::Window(strips, *fiveInARow, 3), 0).fiveOfAKind,
              rules::kNoSymbol);
    bool celebrated = false;
    machine.spin({.stops = *fiveInARow});
    machine.playUntil([&] {
        // Looked for on every step and then kept, so a popup that opened and closed before the
        // spin ended would still be noticed.
        celebrated = celebrated || pilot.find<Share5Kind>() != nullptr;
        return !machine.slot().isSpinning();
    });
    EXPECT_FALSE(celebrated);
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(StarSlot, AStarCountBeyondTheJackpotsIsHeardAndWaitedForButLightsAndOpensNoJackpot) {
    // The answer tells the client of twelve stars although the window of this losing spin does not
    // show them, so the count that is checked is the one taken from the answer.
    server.rewriteAnswers([](Json& answer) { answer["response"]["countJackpot"] = "12"; }, {.action = "game"});
    bool popupsRun = false;
    const Subscription popups = subscribe(events::kShowInGamePopupList, [&] { popupsRun = true; });
    machine.spin(spins::loss());
    machine.waitForResult();
    EXPECT_EQ(stars().starCount(), 12);
    // The popups wait the same three seconds as for a count that has a jackpot, and the counter
    // sounds one step after the result.
    expectShow({{"the counter's sound", kStep, isCounterHeard}, {"the popups", 3, [&] { return popupsRun; }}});
    pilot.wait(1);
    EXPECT_FALSE(pilot.find<VorpaHitStarsJackpotPopup>());
    // The lights of the whole range are looked for, as a count above it must not fall back on the
    // highest one either.
    for (int count = VorpaHitStars::kLowestJackpot; count <= VorpaHitStars::kHighestJackpot; ++count) {
        EXPECT_FALSE(pilot.find(fmt::format("_jackpotLight{}", count))) << count;
    }
    machine.waitUntilIdle();
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(StarSlot, TheStarChanceGivesTheStopButtonBackFourSecondsOnWhateverTheReelsDo) {
    machine.chooseSpeed(SpinSpeed::SuperFast);
    ShowLog log(pilot);
    const auto& reelsNow = reels();
    log.watchWhen("the reels stand", [&] {
        // timeOf() is negative for a moment that has not come. The reels are idle before the spin
        // too, so their rest counts only after the chance's sound.
        return log.timeOf("sound ZHS_effect_prepare_in") >= 0 && reelsNow.state() == ReelState::Idle;
    });
    log.watchWhen("the stop is given back", [&] {
        const auto* stop = pilot.find<Button>("spinStop");
        // The button is on before the spin as well; asking for the reels' rest first keeps that
        // from being taken for the moment that it is given back.
        return log.timeOf("the reels stand") >= 0 && stop && stop->isEnabled();
    });
    machine.spin({.outcomeClass = server::OutcomeClass::Loss, .members = {{"star_chance_roll", 1}}});
    log.runUntil("sound ZHS_effect_prepare_in", 20);
    const Seconds chance = log.timeOf("sound ZHS_effect_prepare_in");
    log.runUntil("the stop is given back", 10);
    // The reels are at rest before the four seconds are over, so it is the time and not their
    // landing that gives the button back.
    EXPECT_LT(log.timeOf("the reels stand") - chance, 4);
    log.expectTable(chance, {{4, "the stop is given back"}});
    machine.waitUntilIdle();
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(StarSlot, TheStarChanceRingsItsAlarmOverItsOwnMusicAndShowsItsSign) {
    ShowLog log(pilot);
    log.recordWhole();
    log.ignoreBelow(*machine.slot().cabinet().iconsNode);
    machine.spin({.outcomeClass = server::OutcomeClass::Loss, .members = {{"star_chance_roll", 1}}});
    log.runUntil("sound ZHS_effect_prepare_in", 20);
    const Seconds chance = log.timeOf("sound ZHS_effect_prepare_in");
    // Until before the first reel lands.
    log.run(1.5);
    // The times are relative to the alarm's sound, and the tap's sound, the coin of the bet and
    // the change of music fall together with it.
    log.expectRecord(chance,
                     {
                         {0, "sound eff_btn"},
                         {0, "sound eff_coin_short"},
                         {0, "music ZHS_bgm_normal stops"},
                         {0, "music ZHS_bgm_prepare"},
                         {0, "sound ZHS_effect_prepare_in"},
                         {0, "superBonusAlarm loop"},
                         {0, "Node once"},
                     },
                     {ShowKind::Sound, ShowKind::Music, ShowKind::Timeline, ShowKind::Button});
    machine.waitUntilIdle();
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(StarSlot, EachReelSoundsOneStopAsItLandsAndTheTallWildsStampTheirs) {
    // Stops of 0 show no stars, so no suspense or star sound mixes with those of the landings.
    expectOneStopSoundAsEachReelLands({.stops = {0, 0, 0, 0, 0}}, [](int column) {
        return column == VorpaHitStarsReels::kWildReel ? "ZHS_effect_wild_stomp" : "ZHS_reel_stop";
    });
}

TEST_F(StarSlot, FreeSpinsTakenUpOnEntryPlayTheirMusicAtOnceAndTakeTheirModeAsTheySpinOnTwoSecondsLater) {
    machine.spin(spins::freeSpins());
    machine.playUntil([&] { return machine.slot().freeSpins().isBonusMode(); }, "the free spins");
    machine.waitForResult();
    pilot.restartGame();
    machine.enter(SlotKind::VorpaHitStars);
    // The log begins after the entry is done, so what had changed by then is checked directly
    // below and not by the record.
    ShowLog log(pilot);
    log.recordWhole();
    log.ignoreBelow(*machine.slot().cabinet().iconsNode);
    // At the entry the run's music has taken the machine's place, and its counter and the light of free spins show.
    const ZvAudioEngine& audio = ZvAudioEngine::getInstance();
    EXPECT_TRUE(audio.isBgmPlaying("VorpaHitStars/sound/ZHS_bgm_bonus.mp3"));
    EXPECT_FALSE(audio.isBgmPlaying("VorpaHitStars/sound/ZHS_bgm_normal.mp3"));
    EXPECT_TRUE(machine.slot().cabinet().bonusIndicator->isVisible());
    // The backlight's state is read from the timeline that it plays; in a run taken up again it is
    // on 'bonus' from the start.
    EXPECT_EQ(pilot.find("backlight")->timelines().playing(), "bonus");
    log.run(2.2);
    // The top bar draws the balance again for the entry, which counts it with its coin.
    log.expectRecord(0, {{0, "sound eff_coin_short"}, {2, "superBonusAlarm none"}, {2, "posts game"}},
                     {ShowKind::Sound, ShowKind::Music, ShowKind::Timeline, ShowKind::Request});
    machine.waitUntilIdle();
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(StarSlot, ARetriggerAnnouncesItsSpinsOverSilenceAndTheRunSpinsOnToItsMusicFiveSecondsLater) {
    machine.spin(spins::freeSpins());
    machine.playUntil([&] { return machine.slot().freeSpins().isBonusMode(); }, "the free spins");
    machine.waitForResult();
    // Queued for a spin of the run itself, so these scatters add to a run that is already going.
    machine.next(spins::freeSpins());
    ShowLog log(pilot);
    log.recordWhole();
    log.ignoreBelow(*machine.slot().cabinet().iconsNode);
    log.runUntil("sound ZHS_bonus_in", 60);
    const Seconds award = log.timeOf("sound ZHS_bonus_in");
    log.run(5.2);
    // The run's own music stops for the announcement and comes back with the next spin five
    // seconds later; the award's text ends its alarm after two.
    log.expectRecord(award,
                     {{0, "music ZHS_bgm_bonus stops"},
                      {0, "sound ZHS_bonus_in"},
                      {0, "freeSpinText once"},
                      {2, "superBonusAlarm none"},
                      {5, "posts game"},
                      {5, "music ZHS_bgm_bonus"}},
                     {ShowKind::Sound, ShowKind::Music, ShowKind::Timeline, ShowKind::Request});
    machine.waitUntilIdle();
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(StarSlot, TheCountOfFreeSpinsWonBeatsTwiceUnderItsBannerAndShrinksAwayOnTheThird) {
    machine.next(spins::freeSpins());
    ShowLog log(pilot);
    // Set by the watch below as soon as the label is seen with a size above zero. It is a bare
    // pointer, good only until the label leaves the scene.
    BasePayoutMoney* count = nullptr;
    log.watchWhen("beats", [&] {
        count = pilot.find<BasePayoutMoney>("freeSpinLabel");
        return count && count->scale().x > 0;
    });
    pilot.tap("spin");
    log.runUntil("beats");
    // Held by a reference count, so the label can still be asked for its size at 2.5 s, when it
    // may already have been taken from the scene.
    const Ref<BasePayoutMoney> beating = count;
    // Up to 1.1 and back to 1 in twice 0.132 s, again after 0.726 s, and after 0.957 s once more up and away. It was
    // first seen a step after it began.
    const Seconds began = log.timeOf("beats") - kStep;
    for (const auto& [at, scale] : std::vector<std::pair<Seconds, float>>{
             {0.132, 1.1f}, {0.264, 1}, {0.9, 1}, {1.122, 1.1f}, {1.254, 1}, {2.343, 1.1f}, {2.5, 0}}) {
        // The table's times count from the start of the beat, so each pass runs just the time
        // still missing: from 0.132 to 0.264 that is 0.132 s.
        log.run(at - (log.now() - began));
        EXPECT_NEAR(beating->scale().x, scale, 0.08f) << at;
        if (scale > 1) shot("VorpaHitStars-free-spin-count");
    }
    machine.waitUntilIdle();
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(StarSlot, ARunThatWonNothingEndsTwoSecondsOnWithoutItsPanelAndPlaysOnToTheNormalMusicASecondLater) {
    machine.spin(spins::freeSpins());
    machine.playUntil([&] { return machine.slot().freeSpins().isBonusMode(); }, "the free spins");
    // Queues losses for the free spins that remain, more than enough to keep later ones from
    // drawing a win of their own; the run's total stays nothing.
    for (int spin = 0; spin < 30; ++spin) {
        machine.next(spins::loss());
    }
    ShowLog log(pilot);
    log.recordWhole();
    log.ignoreBelow(*machine.slot().cabinet().iconsNode);
    log.watchWhen("the run ends", [&] { return !machine.slot().freeSpins().inBonusRun(); });
    log.runUntil("the run ends", 120);
    const Seconds end = log.timeOf("the run ends");
    log.run(3.2);
    // Counted from the end of the run: the light changes after two seconds, and a second later one
    // tune gives way to the other. No panel or closing sound is in the list, so one would break
    // it.
    log.expectRecord(end, {{2, "backlight normal"}, {3, "music ZHS_bgm_normal"}, {3, "music ZHS_bgm_bonus stops"}},
                     {ShowKind::Sound, ShowKind::Music, ShowKind::Timeline, ShowKind::Request});
    EXPECT_FALSE(machine.slot().cabinet().bonusIndicator->isVisible());
    machine.waitUntilIdle();
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(StarSlot, AtSuperFastPaceAWinSoundsItsHitWithNeitherItsFigureNorTheMusicLowered) {
    machine.chooseSpeed(SpinSpeed::SuperFast);
    machine.next(spins::win());
    ShowLog log(pilot);
    log.recordWhole();
    // The reels are idle before the tap too. The first tenth of a second is left out so that the
    // watch does not come true at once.
    log.watchWhen("the reels stand", [&] { return reels().state() == ReelState::Idle && log.now() > 0.1; });
    log.watchWhen("the four land", [&] { return reels()[VorpaHitStarsReels::kWildReel - 1].motion.stopped; });
    pilot.tap("spin");
    log.runUntil("the reels stand", 20);
    const Seconds four = log.timeOf("the four land");
    // The tall wilds' landing relative to the four reels, which is zero when they come home in the
    // same step.
    const Seconds stand = log.timeOf("the reels stand") - four;
    // Until the balance that the top bar fetches counts with its coin.
    log.run(0.83);
    // The four reels of symbols land together, and the tall wilds stamp as the first of them comes home.
    std::vector<ShowEntry> record{{stand, "sound ZHS_effect_wild_stomp"}, {stand + 0.8, "sound ZHS_effect_hit"}};
    for (int column = 0; column < VorpaHitStarsReels::kWildReel; ++column) {
        record.push_back({0, "sound ZHS_reel_stop"});
    }
    log.expectRecord(four, record, {ShowKind::Sound, ShowKind::Music, ShowKind::Timeline});
    EXPECT_FALSE(machine.slot().cabinet().winMoneyBigDrawer->isVisible());
    machine.waitUntilIdle();
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(StarSlot, AGuestsShareOfAStarJackpotAsksForTheLoginAndClosesThePopupWithNoRewardOrSticker) {
    machine.spin(kNineStars);
    machine.playUntil([&] { return pilot.find<VorpaHitStarsJackpotPopup>() != nullptr; }, "the star popup");
    // Gives the popup time to open before its button is tapped.
    pilot.wait(1);
    ShowLog log(pilot);
    log.recordWhole();
    pilot.tap("share");
    log.run(1);
    // It is gone once it has shrunk away.
    log.expectRecord(0, {{0, "opens MiniPopup"}, {0.233, "closes VorpaHitStarsJackpotPopup"}},
                     {ShowKind::Popup, ShowKind::Request});
    ASSERT_TRUE(pilot.find<MiniPopup>());
    EXPECT_EQ(pilot.find<MiniPopup>()->message, messages::kLoginToShare);
    EXPECT_FALSE(pilot.find<StickerPopup>());
    EXPECT_TRUE(pilot.socialNetwork().shares().empty());
    // The box is answered so that the spin can run to its end; the balance is compared only then.
    pilot.find<MiniPopup>()->touchMenu1();
    machine.waitUntilIdle();
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(StarSlot, ARunThatWonFliesItsTotalAtOnceShowsItsPanelTwoSecondsOnAndPlaysOnASecondAfterThePanel) {
    machine.spin(spins::freeSpins());
    machine.playUntil([&] { return machine.slot().freeSpins().isBonusMode(); }, "the free spins");
    // The win is queued first and so falls on the next free spin; the losses after it keep the
    // total at what that one spin won.
    machine.next(spins::win());
    for (int spin = 0; spin < 30; ++spin) {
        machine.next(spins::loss());
    }
    ShowLog log(pilot);
    log.recordWhole();
    log.ignoreBelow(*machine.slot().cabinet().iconsNode);
    Node& panel = *machine.slot().cabinet().bonusOut;
    log.watchWhen("the run ends", [&] { return !machine.slot().freeSpins().inBonusRun(); });
    log.watchWhen("the panel ends", [&] { return panel.timelines().completed() == "once"; });
    // The coins are watched from the start of the log, so their first flight is the one noted, and
    // the check below holds it to the end of the run.
    log.watchWhen("the coins fly", [&] { return pilot.find<CollectChipEffect>() != nullptr; });
    log.runUntil("the panel ends", 150);
    const Seconds end = log.timeOf("the run ends");
    log.run(1.2);
    ASSERT_GT(machine.slot().freeSpins().endedTotal(), 0);
    EXPECT_NEAR(log.timeOf("the coins fly"), end, kShowLeeway);
    // From when the coins have reached the balance and it has counted them.
    const Seconds counted = end + 1.5;
    // The music is due a second after the panel has finished. How long the panel lasts is taken
    // from the log, and the time is rebased on `counted`.
    const Seconds playsOn = log.timeOf("the panel ends") + 1 - counted;
    log.expectRecord(counted,
                     {{0.5, "music ZHS_bgm_bonus stops"},
                      {0.5, "sound ZHS_bonus_out"},
                      {0.5, "_bonusOut once"},
                      {0.5, "backlight normal"},
                      {playsOn, "music ZHS_bgm_normal"}},
                     {ShowKind::Sound, ShowKind::Music, ShowKind::Timeline, ShowKind::Request});
    machine.waitUntilIdle();
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(StarSlot, ARunOfABigTotalCelebratesItFirstAndFliesItAfterwardsThenShowsItsPanelFourSecondsOn) {
    machine.spin(spins::freeSpins());
    machine.playUntil([&] { return machine.slot().freeSpins().isBonusMode(); }, "the free spins");
    // The big win goes to one free spin, and the losses that follow leave it as the whole total,
    // which is then celebrated at the end of the run.
    machine.next({.outcomeClass = server::OutcomeClass::BigWin});
    for (int spin = 0; spin < 30; ++spin) {
        machine.next(spins::loss());
    }
    ShowLog log(pilot);
    log.recordWhole();
    log.ignoreBelow(*machine.slot().cabinet().iconsNode);
    log.watchWhen("the celebration", [&] { return pilot.find<BigWin>() != nullptr; });
    log.watchWhen("the celebration goes",
                  [&] { return log.timeOf("the celebration") >= 0 && pilot.find<BigWin>() == nullptr; });
    log.watchWhen("the coins fly",
                  [&] { return log.timeOf("the celebration") >= 0 && pilot.find<CollectChipEffect>() != nullptr; });
    log.runUntil("the celebration", 150);
    // Still in the run: its counter and its music are on.
    EXPECT_TRUE(machine.slot().freeSpins().inBonusRun());
    log.runUntil("the celebration goes", 60);
    const Seconds coins = log.timeOf("the coins fly");
    // As the celebration shrinks away.
    EXPECT_GE(coins, 0);
    // The flight starts while the popup is still closing, so it comes before the step on which the
    // popup is gone.
    EXPECT_LE(coins, log.timeOf("the celebration goes"));
    log.run(4.2);
    // From when the coins have reached the balance and it has counted them.
    const Seconds counted = coins + 1.5;
    log.expectRecord(counted,
                     {{2.5, "music ZHS_bgm_bonus stops"},
                      {2.5, "sound ZHS_bonus_out"},
                      {2.5, "_bonusOut once"},
                      {2.5, "backlight normal"}},
                     {ShowKind::Sound, ShowKind::Music, ShowKind::Timeline, ShowKind::Request});
    machine.waitUntilIdle();
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(StarSlot, AStarCountOfALosingSpinSoundsTheCounterANextStepAndTheSpinEndsAfterItsShowAndPause) {
    // One count told by the server, the time at which the spin is over, and what the count shows
    // beyond its sound.
    struct Count {
        int stars;
        /// The counter's show, and the pause after a spin that won nothing.
        Seconds idleAt;
        std::vector<ShowEntry> shown;
    };
    // The first part of the sum is the counter's show and the second the pause after a loss: three
    // stars end the spin at 2 s, and five or twelve at 3.5 s.
    const Count kCounts[]{{3, 1.5 + 0.5, {}},
                          {5, 3 + 0.5, {{kStep, "Node 5_jackpot"}}},
                          // Beyond the jackpots: heard and waited for as theirs are, with nothing to light or open.
                          {12, 3 + 0.5, {}}};
    for (const Count& count : kCounts) {
        SCOPED_TRACE(count.stars);
        // The answer is rewritten and not the outcome, so the spin stays a loss and the stars are
        // just what the client is told.
        server.rewriteAnswers([&](Json& answer) { answer["response"]["countJackpot"] = std::to_string(count.stars); },
                              {.action = "game"});
        machine.next(spins::loss());
        ShowLog log(pilot);
        log.recordWhole();
        log.ignoreBelow(*machine.slot().cabinet().iconsNode);
        // The slot is not spinning before the tap either, so the end counts only once the result
        // has come.
        log.watchWhen("the spin ends", [&] { return log.timeOf("the result") >= 0 && !machine.slot().isSpinning(); });
        const Seconds shown = log.tapUntilResult();
        log.run(count.idleAt + 0.3);
        std::vector<ShowEntry> table{{kStep, "sound ZHS_jackpot"}};
        std::ranges::copy(count.shown, std::back_inserter(table));
        log.expectRecord(shown, table, {ShowKind::Sound, ShowKind::Music, ShowKind::Timeline});
        EXPECT_NEAR(log.timeOf("the spin ends") - shown, count.idleAt, kShowLeeway);
        // Of the three counts five alone has a light here; twelve is heard and waited for but must
        // not light the fifth.
        EXPECT_EQ(pilot.find("_jackpotLight5") != nullptr, count.stars == 5);
        machine.waitUntilIdle();
    }
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(StarSlot, FreeSpinsWonAtSuperFastPaceAreAnnouncedFiveSecondsAfterTheResultAndSpinFiveSecondsLater) {
    machine.chooseSpeed(SpinSpeed::SuperFast);
    machine.next(spins::freeSpins());
    ShowLog log(pilot);
    log.recordWhole();
    log.ignoreBelow(*machine.slot().cabinet().iconsNode);
    const Seconds shown = log.tapUntilResult();
    // The scatters win only the free spins.
    ASSERT_EQ(seat().lastSpin.win, 0);
    log.run(10.2);
    // The announcement comes 5 s after the result; the alarm ends 2 s after that and the first
    // free spin is posted 5 s after it, at 7 s and 10 s.
    log.expectRecord(shown,
                     {{5, "music ZHS_bgm_normal stops"},
                      {5, "sound ZHS_bonus_in"},
                      {5, "backlight bonus"},
                      {5, "freeSpinText once"},
                      {7, "superBonusAlarm none"},
                      {10, "posts game"},
                      {10, "music ZHS_bgm_bonus"}},
                     {ShowKind::Sound, ShowKind::Music, ShowKind::Timeline, ShowKind::Request});
    machine.waitUntilIdle();
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(StarSlot, AutoPlaySpinsOnAfterAPauseOfItsPaceLongerAfterAWin) {
    // The time from a result to the next post at one pace, after a loss and after a win.
    struct Pace {
        SpinSpeed speed;
        Seconds afterLoss;
        Seconds afterWin;
    };
    const Pace kPaces[]{{SpinSpeed::Normal, 0.5, 4}, {SpinSpeed::Fast, 0.5, 3}, {SpinSpeed::SuperFast, 0.3, 0.5}};
    // Neither a star count nor a popup to wait for.
    const auto fewStars = [](server::ForcedSpin spin) {
        // The old predicate is copied into the new one before it is overwritten, so both
        // conditions hold. The spin handed in must therefore already carry a predicate.
        spin.where = [fits = spin.where](const server::Outcome& outcome) {
            return fits(outcome) && outcome.member("countJackpot") < 3;
        };
        return spin;
    };
    for (const Pace& pace : kPaces) {
        SCOPED_TRACE(static_cast<int>(pace.speed));
        machine.chooseSpeed(pace.speed);
        // A loss, a win and another loss: the third is there for the spin that auto play starts
        // after the win, before it is stopped.
        machine.next(fewStars(spins::loss()));
        machine.next(fewStars(spins::win()));
        machine.next(fewStars(spins::loss()));
        ShowLog log(pilot);
        int results = 0;
        // The event is raised with a result, so counting it tells the first result of this pass
        // from the second.
        const Subscription result = subscribe(events::kRefreshGameTournamentUi, [&] { ++results; });
        log.watchWhen("the loss", [&] { return results >= 1; });
        log.watchWhen("the win", [&] { return results >= 2; });
        log.recordWhole();
        pilot.tap("auto");
        pilot.tap("auto10");
        log.runUntil("the win", 30);
        // Runs just past the pause after the win, so that the next post is in the log before auto
        // play is stopped.
        log.run(pace.afterWin + 0.2);
        pilot.tap("autoStop");
        const Seconds loss = log.timeOf("the loss");
        const Seconds win = log.timeOf("the win");
        // Looks for the first post after the given moment, and so skips the one that started the
        // spin itself.
        EXPECT_NEAR(log.timeOf("posts game", loss), loss + pace.afterLoss, kShowLeeway);
        EXPECT_NEAR(log.timeOf("posts game", win), win + pace.afterWin, kShowLeeway);
        machine.waitUntilIdle();
    }
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(StarSlot, ARunTakenUpOnEntryWithOneSpinLeftShowsItInTheSingular) {
    machine.spin(spins::freeSpins());
    // Losses for the rest of the run, so that no new scatters raise the count while it goes down
    // to one.
    for (int spin = 0; spin < 30; ++spin) {
        machine.next(spins::loss());
    }
    machine.playUntil([&] { return machine.slot().freeSpins().isBonusMode(); }, "the free spins");
    machine.playUntil([&] { return machine.slot().freeSpins().spinsLeft() == 1; }, "the last free spin but one");
    // The spin that leaves one is played to its result before the game is left, so the server has
    // it and the entry finds a single spin to come.
    machine.waitForResult();
    pilot.restartGame();
    machine.enter(SlotKind::VorpaHitStars);
    const auto* count = pilot.find<BasePayoutMoney>("spinNum");
    ASSERT_TRUE(count);
    EXPECT_EQ(count->text(), "1");
    // Two pictures exist for the words beside the number, and exactly the one for a single spin
    // has to be there.
    EXPECT_TRUE(pilot.find("_spinLeftText"));
    EXPECT_FALSE(pilot.find("_spinsLeftText"));
    shot("VorpaHitStars-one-spin-left");
    machine.waitUntilIdle();
    EXPECT_TRUE(restsOnTheServersBalance());
}

// Enters the machine and then starts the record, in this order, so that the sounds and requests of
// the entry are not part of what is compared.
class StarSlotRecord : public MachineRecordTest {
protected:
    StarSlotRecord() {
        machine.enter(SlotKind::VorpaHitStars);
        startRecord();
    }
};

TEST_F(StarSlotRecord, ASpinThatGetsNoAnswerIsPostedThreeTimesAndThenOnceMoreFromTheConnectionBox) {
    watchEachReelLand(log);
    // Sends the spin into a silent server and takes the retries up to the box's post; the time
    // returned is the base for the times below.
    const Seconds tap = tapASpinThatGetsNoAnswer({.stops = {0, 0, 0, 0, 0}});
    log.run(2);
    // The reels turn on under the box. The first reel's time ran out long before the answer to the box's post, so it
    // heads for its stop at once; the others follow it as each stands, and the tall wilds stamp 400 units after the
    // fourth.
    const Seconds first = log.timeOf("reel 0 lands") - tap;
    // The answer comes with the box's post, at kBoxPost after the tap, and the first reel needs at
    // most a quarter of a second from there.
    EXPECT_LE(first - kBoxPost, 0.25) << log.print(tap);
    std::vector<ShowEntry> record;
    for (int column = 0; column < VorpaHitStarsReels::kWildReel; ++column) {
        record.push_back({log.timeOf(fmt::format("reel {} lands", column)) - tap, "sound ZHS_reel_stop"});
    }
    const Seconds fourth = log.timeOf("reel 3 lands") - tap;
    const Seconds wilds = log.timeOf("reel 4 lands") - tap;
    // Four hundred units at ten a step are forty steps; six more are left for the next tall wild
    // to come home.
    EXPECT_GE(wilds - fourth, 40 * kStep - 1e-6);
    EXPECT_LE(wilds - fourth, 46 * kStep);
    record.insert(record.end(), {{wilds, "sound ZHS_effect_wild_stomp"}, {wilds, "spinStop disabled"}});
    // The coins are taken over from the log at their own times, so the ticking of the top bar
    // neither passes for an error nor is held to a moment.
    std::ranges::copy(log.momentsWith("sound eff_coin_short", tap), std::back_inserter(record));
    expectTheSpinThatGotNoAnswer(tap, record);
}

}  // namespace
}  // namespace vorpa
