#include <ranges>

#include "Classes/Core/ZvAudioEngine.h"
#include "Classes/Games/FreeSpinRun.h"
#include "Classes/Games/VevurAzedo/VevurAzedo.h"
#include "Classes/Games/Wins/BigWin.h"
#include "Engine/Nodes/ClipNode.h"
#include "Engine/Nodes/Label.h"
#include "Rules/Machines/VevurAzedo.h"
#include "Tests/Support/MachineTest.h"
#include "Tests/Support/ShowClock.h"
#include "Tests/Support/SoundTest.h"

namespace vorpa {
namespace {

using server::ForcedSpin;

constexpr Chips kBet = 25'000;

class SevenSparks : public MachineTest {
protected:
    SevenSparks() { machine.enter(SlotKind::VevurAzedo); }

    VevurAzedo& sevens() { return dynamic_cast<VevurAzedo&>(machine.slot()); }
};

TEST_F(SevenSparks, TheLineButtonPlaysTwiceAndThriceTheBetAndComesRoundAgain) {
    for (const int lines : {2, 3, 1, 2}) {
        pilot.tap("lineMenu");
        EXPECT_EQ(sevens().lineCount(), lines);
        EXPECT_EQ(machine.slot().totalBet(), lines * kBet);
    }
    EXPECT_TRUE(pilot.find("_line2Sprite"));
    EXPECT_FALSE(pilot.find("_line3Sprite"));

    const Chips before = server.balance();
    machine.spin(spins::loss());
    EXPECT_TRUE(restsOnTheServersBalance());
    EXPECT_EQ(server.balance(), before - 2 * kBet);
    shot("two-lines");

    // A win is paid in bets of all that is played.
    machine.spin({.stops = {15, 16, 17}});
    machine.waitForResult();
    EXPECT_EQ(seat().lastSpin.win, 111 * 2 * kBet) << "three sevens in the middle row";
    // They play, and nothing is dimmed or drawn over them.
    EXPECT_EQ(machine.litCells().size(), 9u);
    EXPECT_THAT(machine.shownLines(), testing::IsEmpty());
    for (int column = 0; column < 3; ++column) {
        EXPECT_TRUE(machine.slot().reels().at({1, column}).isPlayAnimate());
    }
    EXPECT_EQ(pilot.waitFor<BigWin>().bigWinKind, BigWinKind::Vorpa);
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(SevenSparks, ReelsLandOnTheServersStopsOneAfterAnotherOrTogetherWhenHurried) {
    machine.spin({.stops = {24, 0, 12}});
    dispatch(events::kTouchSpin);
    const std::vector<int> steps = stepsToStop();
    EXPECT_GT(steps[1], steps[0]);
    EXPECT_GT(steps[2], steps[1]);
    EXPECT_EQ(machine.shownSymbols(), serversWindow());
    EXPECT_EQ(machine.shownSymbols(), rules::Window::fromRows({{0, 0, 4}, {0, 0, 4}, {10, 0, 3}}));
    EXPECT_TRUE(restsOnTheServersBalance());

    machine.spin({.stops = {3, 9, 21}});
    machine.playUntil([&] { return machine.slot().reels().state() == ReelState::Stopping; }, "the answer");
    pilot.tap("spinStop");
    const std::vector<int> hurried = stepsToStop();
    EXPECT_EQ(hurried[0], hurried[2]);
    EXPECT_LE(hurried[2], 20);
    EXPECT_EQ(machine.shownSymbols(), serversWindow());
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(SevenSparks, ASymbolPlaysItsOwnAnimationInAClipWiderThanItsCellAndOnlyOneAtATime) {
    BaseIcon& icon = machine.slot().reels().at({1, 0});
    for (const rules::Symbol symbol : {2, 6, 9, 10}) {
        icon.changeIcon(symbol);
        EXPECT_EQ(icon.image(), VevurAzedo::kDescription.symbols.at(symbol).picture) << symbol;
        icon.animate();
        icon.animate();
        ASSERT_TRUE(icon.animation()) << symbol;
        const auto& clip = dynamic_cast<const ClipNode&>(*icon.animation()->parent());
        EXPECT_EQ(clip.children().size(), 1u) << symbol;
        EXPECT_EQ(clip.clipRect(), (Rect{{}, {200, 200}})) << symbol;
        EXPECT_EQ(icon.animation()->position(), icon.contentSize().center()) << symbol;
        icon.stopAnimate();
    }
}

/// What each reel did, in steps from the answer: when it headed for its stop and when it landed, how deep its lowest
/// icon dipped under its rest and when, and when it was back; and when the result came.
struct LandingLog {
    static constexpr std::array<int, 3> kNever{-1, -1, -1};
    std::array<int, 3> headsForStop = kNever, lands = kNever, dipStep = kNever, backStep = kNever;
    std::array<float, 3> dip{};
    int result = -1;
    /// Of the landings, in their order.
    std::vector<std::string> sounds;
    /// The widest that the window showed uncovered above or below a reel's icons.
    float widestGap = 0;
};

TEST_F(SevenSparks, EachReelHeadsForItsStopAtItsTimeLandsFiveSymbolsOnAndDipsTwiceAsDeep) {
    constexpr int kAny = -1;
    struct Case {
        std::string_view what;
        SpinSpeed speed;
        rules::Stops stops;
        /// In steps: the first reel's from the answer, each other's from the landing before it (from the answer
        /// when `together`).
        std::array<int, 3> waits;
        bool together = false;
        /// The stop button is pressed as the first reel lands.
        bool hurried;
        /// The first reel sounds only in the scatter step, the others also as they land.
        std::vector<std::string> sounds;
    };
    const std::string stop = "eff_reel_stop";
    const Case cases[]{
        {"one after another", SpinSpeed::Normal, {24, 0, 12}, {100, 10, 10}, false, false, {5, stop}},
        {"the last reel turns on for the scatters",
         SpinSpeed::Normal,
         {19, 19, 0},
         {100, 10, 200},
         false,
         false,
         {"eff_seven_scatter_01", stop, "eff_seven_scatter_02", "eff_scatter_particle", stop, stop}},
        {"together at the fast pace", SpinSpeed::Fast, {3, 9, 21}, {100, 100, 100}, true, false, {5, stop}},
        {"together at the fastest pace", SpinSpeed::SuperFast, {19, 19, 0}, {100, 100, 100}, true, false, {4, stop}},
        {"hurried after the first", SpinSpeed::Normal, {5, 6, 7}, {100, kAny, kAny}, false, true, {5, stop}},
    };
    const Reels& reels = machine.slot().reels();
    for (const Case& spin : cases) {
        SCOPED_TRACE(spin.what);
        machine.chooseSpeed(spin.speed);
        machine.spin({.stops = spin.stops});
        machine.playUntil([&] { return reels.state() == ReelState::Stopping; }, "the answer");

        LandingLog log;
        int lastSound = 0;
        for (const Audio::Playback& playback : audio().playbacks()) {
            lastSound = std::max(lastSound, playback.id);
        }
        const Subscription result = subscribe(events::kRefreshGameTournamentUi, [&] { log.result = 0; });
        for (int step = 0; log.result < 0 && step < 1200; ++step) {
            for (int column = 0; column < 3; ++column) {
                const Reel& reel = reels[column];
                const auto [lowest, highest] = std::ranges::minmax(
                    reel.icons | std::views::transform([](const BaseIcon* icon) { return icon->position().y; }));
                log.widestGap = std::max(
                    {log.widestGap, lowest - reels.homeOf({0, column}).y, reels.homeOf({2, column}).y - highest});
                if (log.headsForStop[column] < 0 && reel.motion.stopIndexFixed) log.headsForStop[column] = step;
                if (log.lands[column] < 0 && reel.motion.stopped) log.lands[column] = step;
                if (log.lands[column] < 0 || log.backStep[column] >= 0) continue;
                const float below = reel.homes.front().y - reel.icons.front()->position().y;
                if (below > log.dip[column] + 0.01f) {
                    log.dip[column] = below;
                    log.dipStep[column] = step - log.lands[column];
                }
                if (log.dip[column] > 0 && below <= 0) log.backStep[column] = step - log.lands[column];
            }
            if (spin.hurried && log.lands[0] == step) dispatch(events::kTouchSpinStop);
            pilot.step();
            if (log.result == 0) log.result = step + 1;
            for (const Audio::Playback& playback : audio().playbacks()) {
                if (playback.id <= lastSound) continue;
                lastSound = playback.id;
                const std::string sound = std::filesystem::path(playback.path).stem().string();
                if (log.result < 0 && !sound.starts_with("bgm")) log.sounds.push_back(sound);
            }
        }

        for (int column = 0; column < 3; ++column) {
            SCOPED_TRACE(column);
            const int from = column == 0 || spin.together ? 0 : log.lands[column - 1];
            if (spin.waits[column] != kAny) {
                EXPECT_NEAR(log.headsForStop[column] - from, spin.waits[column], 1);
            }
            // Five symbols come in at 64 px a step, or at 80 once hurried.
            const int landing = log.lands[column] - log.headsForStop[column];
            EXPECT_THAT(landing, spin.hurried && column > 0 ? testing::AllOf(testing::Ge(9), testing::Le(11))
                                                            : testing::AllOf(testing::Ge(12), testing::Le(15)));
            // The two bounces of each icon add up: 80 px down in 0.1 s, and home again 0.4 s later.
            EXPECT_NEAR(log.dip[column], 80, 0.5);
            EXPECT_NEAR(log.dipStep[column], 6, 1);
            EXPECT_NEAR(log.backStep[column], 30, 1);
        }
        if (spin.hurried) {
            EXPECT_EQ(log.lands[1], log.lands[2]);
            EXPECT_LT(log.lands[0], log.lands[1]) << "the first reel stands";
        }
        if (spin.together) {
            EXPECT_THAT(log.lands, testing::Each(log.lands[0]));
        }
        EXPECT_EQ(log.sounds, spin.sounds);
        EXPECT_LE(log.widestGap, 0) << "icons cover the window as the reels turn and dip";
        EXPECT_NEAR(log.result - log.lands[2], 48, 1) << "the result comes 0.8 s after the last landing";
        EXPECT_EQ(machine.shownSymbols(), serversWindow());
        machine.waitUntilIdle();
    }
}

TEST_F(SevenSparks, ARunThatWonNothingPlaysItsEndUnseenAndGoesOnWhenItEnds) {
    machine.spin(spins::freeSpins());
    for (int spin = 0; spin < 10; ++spin) {
        machine.next(spins::loss());
    }
    const FreeSpinRun& run = machine.slot().freeSpins();
    machine.playUntil(
        [&] { return run.isBonusMode() && run.spinsLeft() == 0 && machine.slot().reels().state() == ReelState::Idle; },
        "the last free spin");
    machine.waitForResultOfStoppedReels();
    // From the last free spin's result, which a loss leaves for half a second.
    expectShow({
        {"the normal frame", 0.8333, plays("_uiFrame", "normal")},
        {"the end screen's timeline, unseen", 2.5,
         [&] { return plays("_bonusOut", "once")() && !pilot.find("_bonusOut"); }},
    });
    EXPECT_FALSE(machine.slot().freeSpins().isBonusMode());
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(SevenSparks, FreeSpinsBeginWithTheirSoundOverTheMusicWhichPlaysOnAtItsFullVolume) {
    constexpr std::string_view kMusic = "VevurAzedo_v2/sound/bgm_seven.mp3";
    const ZvAudioEngine& sound = ZvAudioEngine::getInstance();
    ShowLog log(pilot);
    log.watch({"_uiFrame"});
    log.watchWhen("the free-spin counter shows", [&] { return machine.slot().cabinet().bonusIndicator->isVisible(); });
    const auto isQuiet = [&] { return sound.getBackgroundMusicVolume() < 1 || !isUnderWay(kMusic); };
    log.watchWhen("the music is lowered or stops", isQuiet);
    machine.next(spins::freeSpins());
    pilot.tap("spin");
    log.runUntil("sound bonus_seven");
    const Seconds entry = log.timeOf("sound bonus_seven");
    log.watchWhen("the first free spin turns", [&] { return machine.slot().reels().state() != ReelState::Idle; });
    log.run(1);
    shot("free-spins-entry");
    log.run(1.5);
    log.expectTable(entry, {
                               {0, "_uiFrame bonus"},
                               {0.3333, "the free-spin counter shows"},
                               {2, "the first free spin turns"},
                           });
    EXPECT_FALSE(sound.isBgmPlaying("VevurAzedo_v2/sound/bonus_seven.mp3")) << "the entry's sound is an effect";
    EXPECT_EQ(log.timeOf("the music is lowered or stops"), -1);
    int quietSteps = 0;
    const FreeSpinRun& run = machine.slot().freeSpins();
    machine.playUntil(
        [&] {
            quietSteps += isQuiet() ? 1 : 0;
            return !machine.slot().isSpinning() && !run.isUnderWay();
        },
        "the end of the free spins");
    EXPECT_EQ(quietSteps, 0) << "through the free spins and their end";
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(SevenSparks, TwoScattersInTheMiddleRowKeepTheLastReelTurning) {
    machine.spin({.stops = {19, 19, 0}});
    pilot.waitFor<Node>("_scatterEffect1");
    shot("expectation");
    const std::vector<int> steps = stepsToStop();
    EXPECT_GT(steps[2] - steps[1], 150);
    EXPECT_TRUE(restsOnTheServersBalance());
}

/// The whole record of each branch of the machine's show.
class SevenSparksRecord : public MachineRecordTest {
protected:
    /// Two cherries from the first reel on the middle row: once the bet.
    inline static const rules::Stops kTwoCherries{0, 0, 10};
    inline static const rules::Stops kLoss{3, 0, 12};

    SevenSparksRecord() {
        machine.enter(SlotKind::VevurAzedo);
        startRecord();
    }

    /// Records until `what`, which comes as a spin is posted without a tap, and on for `seconds`; the anchor is a step
    /// before the post, as it is before a tap.
    Seconds postOf(std::string_view what, Seconds seconds) {
        const Seconds from = log.now();
        log.runUntil(what);
        const Seconds post = log.timeOf(what, from);
        log.run(seconds);
        return post - kStep;
    }

    /// A free spin that starts by itself: posted with the count, landing a step later than one that is tapped.
    static std::vector<ShowEntry> freeSpinLandings(std::string count) {
        const std::string stop = "sound eff_reel_stop";
        return {{0.017, "posts game"}, {0.017, std::move(count)},
                {1.917, stop},         {2.283, stop},
                {2.283, stop},         {2.667, stop},
                {2.667, stop}};
    }
    static std::vector<ShowEntry> theEmptyRunsEnd();

    /// At `speed`, enters a run and records its first free spin, which wins once the bet, for `seconds` from a step
    /// before its post, which it returns.
    Seconds aFreeSpinsWinAt(SpinSpeed speed, Seconds seconds) {
        machine.chooseSpeed(speed);
        log.run(0.5);
        play({.stops = {19, 19, 20}}, 1);
        machine.next({.stops = {0, 0, 0}});
        return postOf("_spinCount reads 4", seconds);
    }

    /// The first free spin at a fast pace: its three reels land together, with five stop sounds.
    static std::vector<ShowEntry> aFirstFreeSpinLandingTogether() {
        std::vector<ShowEntry> record{{0.017, "posts game"}, {0.017, "_spinCount reads 4"}};
        record.insert(record.end(), 5, {1.917, "sound eff_reel_stop"});
        return record;
    }
};

/// The end of a run: the panel shows the win again in place of the total.
std::vector<ShowEntry> backToTheWinField(Seconds at) {
    return {{at, "shows _nodeWinMoney"},
            {at, "shows _labelWinMoney"},
            {at, "hides _nodeTotalWinMoney"},
            {at, "hides _labelTotalWinMoney"}};
}

/// The end of a run that won nothing, from its last free spin's post: its caption is plural again, the hidden end
/// screen's figure is reset, a third of a second on the normal frame comes back, two seconds later the end screen's
/// timeline plays unseen, and the panel shows the win again.
std::vector<ShowEntry> SevenSparksRecord::theEmptyRunsEnd() {
    std::vector<ShowEntry> end = freeSpinLandings("_spinCount reads 0");
    end.insert(end.end(), {
                              {0.017, "hides _spinLeftText"},
                              {0.017, "shows _spinsLeftText"},
                              {3.967, "hides totalWinMoneyDrawer"},
                              {4.3, "_uiFrame normal"},
                              {4.3, "hides _bonusIndicator"},
                              {5.967, "_bonusOut once"},
                          });
    std::ranges::copy(backToTheWinField(10.867), std::back_inserter(end));
    return end;
}

/// Scatters in the middle of the first two reels: each sounds, and the last reel is waited for with its effect.
std::vector<ShowEntry> twoScattersWaitForTheThird() {
    return {{0.017, "sound eff_btn"},
            {0.017, "posts game"},
            {1.883, "sound eff_seven_scatter_01"},
            {2.25, "sound eff_reel_stop"},
            {2.25, "sound eff_seven_scatter_02"},
            {2.25, "sound eff_scatter_particle"},
            {2.25, "_scatterEffect1 eff_fever_scatter"},
            {2.25, "shows _scatterEffect1"}};
}

/// The reels land from the left: the first with one stop sound, from the scatter step, the others with two.
std::vector<ShowEntry> oneAfterAnother() {
    const std::string stop = "sound eff_reel_stop";
    return {{0.017, "sound eff_btn"},
            {0.017, "posts game"},
            {1.883, stop},
            {2.25, stop},
            {2.25, stop},
            {2.633, stop},
            {2.633, stop}};
}

TEST_F(SevenSparksRecord, ALossAndAWinAtEachPace) {
    const std::string stop = "sound eff_reel_stop";
    const std::vector<ShowEntry> landings = oneAfterAnother();
    std::vector<ShowEntry> normalWin = landings;
    normalWin.insert(normalWin.end(), {
                                          // The two cherries play, the figure counts and flies to the balance.
                                          {3.433, "sound eff_win"},
                                          {3.433, "_iconsNode/Node loop"},
                                          {3.433, "_iconsNode/Node loop"},
                                          {3.433, "shows winCounter"},
                                          {3.433, "_labelWinMoney reads $25,000"},
                                          {4.133, "winCounter reads $25,000"},
                                          {5.033, "hides winCounter"},
                                          {7.433, "the spin is over"},
                                      });
    std::vector<ShowEntry> normalLoss = landings;
    normalLoss.push_back({3.933, "the spin is over"});
    // At the fast paces the three land together, with five stop sounds.
    std::vector<ShowEntry> together{{0.017, "sound eff_btn"}, {0.017, "posts game"}};
    together.insert(together.end(), 5, {1.883, stop});
    std::vector<ShowEntry> fastWin = together;
    fastWin.insert(fastWin.end(), {{2.683, "sound eff_win"},
                                   {2.683, "_iconsNode/Node loop"},
                                   {2.683, "_iconsNode/Node loop"},
                                   {2.683, "shows winCounter"},
                                   {2.683, "_labelWinMoney reads $25,000"},
                                   {4.283, "hides winCounter"},
                                   {5.683, "the spin is over"}});
    // The fastest pace counts nothing and animates nothing: the win goes to the panel with its own sound.
    std::vector<ShowEntry> superFastWin = together;
    superFastWin.insert(
        superFastWin.end(),
        {{2.683, "sound eff_superfastWin2"}, {2.683, "_labelWinMoney reads $25,000"}, {3.183, "the spin is over"}});
    std::vector<ShowEntry> superFastLoss = together;
    superFastLoss.push_back({2.983, "the spin is over"});
    const PacedSpin cases[]{
        {"a loss", SpinSpeed::Normal, kLoss, normalLoss},
        {"a win", SpinSpeed::Normal, kTwoCherries, normalWin},
        {"a win at the fast pace", SpinSpeed::Fast, kTwoCherries, fastWin},
        {"a win at the fastest pace", SpinSpeed::SuperFast, kTwoCherries, superFastWin},
        {"a loss at the fastest pace", SpinSpeed::SuperFast, kLoss, superFastLoss},
    };
    expectEachRecord(cases, 8);
}

TEST_F(SevenSparksRecord, ScattersSoundAndKeepTheLastReelTurningOnlyAtTheNormalPaceAndWithoutAStop) {
    const std::string stop = "sound eff_reel_stop";
    const Seconds normal = play({.stops = {19, 19, 0}}, 6);
    std::vector<ShowEntry> twoScatters = twoScattersWaitForTheThird();
    // 2000 step units more, and five symbols.
    twoScatters.insert(twoScatters.end(), {{5.8, stop}, {5.8, stop}, {5.8, "hides _scatterEffect1"}});
    expectRecord(normal, twoScatters);
    machine.waitUntilIdle();

    // A tap on stop as the answer comes: the reels land together, the first with its scatter's sound alone, and the
    // second scatter makes no sound of its own.
    machine.next({.stops = {19, 19, 0}});
    const Seconds hurried = log.now();
    pilot.tap("spin");
    log.run(0.05);
    pilot.tap("spinStop");
    log.run(4);
    const Seconds landed = log.timeOf("sound eff_seven_scatter_01", hurried) - hurried;
    expectRecord(hurried, {
                              {0.017, "sound eff_btn"},
                              {0.067, "sound eff_btn"},
                              {0.017, "posts game"},
                              {landed, "sound eff_seven_scatter_01"},
                              {landed, stop},
                              {landed, stop},
                              {landed, stop},
                          });
    machine.waitUntilIdle();

    // Three at the fastest pace: the first two land with a stop sound each, the last with its own and the third
    // scatter's.
    machine.chooseSpeed(SpinSpeed::SuperFast);
    log.run(0.5);
    machine.next(spins::freeSpins());
    const Seconds superFast = log.now();
    pilot.tap("spin");
    log.runUntil("sound eff_seven_scatter_03");
    const Seconds third = log.timeOf("sound eff_seven_scatter_03", superFast) - superFast;
    EXPECT_NEAR(third, 1.883, kShowLeeway);
    expectRecord(superFast, {{0.017, "sound eff_btn"},
                             {0.017, "posts game"},
                             {third, stop},
                             {third, stop},
                             {third, stop},
                             {third, "sound eff_seven_scatter_03"}});
}

TEST_F(SevenSparksRecord, ThreeScattersEnterFreeSpinsThatAreWonAgainWithinAndEndWithTheirTotal) {
    const std::string stop = "sound eff_reel_stop";
    const FreeSpinRun& run = machine.slot().freeSpins();
    const Seconds trigger = play({.stops = {19, 19, 20}}, 12);
    std::vector<ShowEntry> entry = twoScattersWaitForTheThird();
    entry.insert(entry.end(), {
                                  {5.8, stop},
                                  {5.8, "sound eff_seven_scatter_03"},
                                  {5.8, "hides _scatterEffect1"},
                                  // After the result, the three scatters play once.
                                  {6.6, "_iconsNode/Node once"},
                                  {6.6, "_iconsNode/Node once"},
                                  {6.6, "_iconsNode/Node once"},
                                  {8.1, "_iconsNode/Node none"},
                                  {8.1, "_iconsNode/Node none"},
                                  {8.1, "_iconsNode/Node none"},
                                  // Three seconds on, the entry: its sound over the music, the frame and the total.
                                  {9.6, "sound bonus_seven"},
                                  {9.6, "_uiFrame bonus"},
                                  {9.6, "hides _nodeWinMoney"},
                                  {9.6, "hides _labelWinMoney"},
                                  {9.6, "shows _nodeTotalWinMoney"},
                                  {9.6, "_labelTotalWinMoney reads $0"},
                                  // A third of a second on, the counter; the booth behind stays as it is.
                                  {9.933, "shows _bonusIndicator"},
                                  {9.933, "_spinCount reads 5"},
                                  {11.6, "posts game"},
                                  {11.6, "_spinCount reads 4"},
                              });
    expectRecord(trigger, entry);
    EXPECT_TRUE(run.isBonusMode());

    // A win of once the bet goes to the total, and its answer wins free spins again: the count is taken up anew, and
    // the run spins on when a first entry would, without a second.
    machine.next({.stops = {0, 0, 0}});
    for (int spin = 0; spin < 3; ++spin) {
        machine.next({.stops = {0, 3, 0}});
    }
    server.rewriteAnswers(
        [](Json& answer) {
            answer["response"]["enter_bonus"] = "1";
            answer["response"]["left_bonus_spin"] = "3";
        },
        {.action = "game"});
    const Seconds again = postOf("_spinCount reads 3", 9);
    std::vector<ShowEntry> freeLandings = freeSpinLandings("_spinCount reads 3");
    freeLandings.insert(freeLandings.end(), {
                                                {3.467, "sound eff_win"},
                                                {3.467, "_iconsNode/Node loop"},
                                                {3.467, "_iconsNode/Node loop"},
                                                {3.467, "shows winCounter"},
                                                {4.167, "winCounter reads $25,000"},
                                                {5.267, "hides winCounter"},
                                                {5.967, "_labelTotalWinMoney reads $25,000"},
                                                {8.467, "posts game"},
                                                {8.467, "_spinCount reads 2"},
                                            });
    expectRecord(again, freeLandings);
    EXPECT_EQ(run.spinsLeft(), 2);

    // The free spins that are left lose. Half a second after the last one's result the run's total flies to the
    // balance; two seconds on, the end screen counts it, and a second after its end the machine is the player's again.
    const Seconds last = postOf("_spinCount reads 0", 13);
    std::vector<ShowEntry> end = freeSpinLandings("_spinCount reads 0");
    end.insert(end.end(), {
                              // The counter's caption is plural again.
                              {0.017, "hides _spinLeftText"},
                              {0.017, "shows _spinsLeftText"},
                              {3.967, "hides totalWinMoneyDrawer"},
                              {4.683, "_labelTotalWinMoney reads $0"},
                              {5.967, "_uiFrame normal"},
                              {5.967, "hides _bonusIndicator"},
                              {5.967, "shows _bonusOut"},
                              {5.967, "_bonusOut once"},
                              {6.667, "shows totalWinMoneyDrawer"},
                              {7.367, "totalWinMoneyDrawer reads $25,000"},
                              {10.717, "hides totalWinMoneyDrawer"},
                              {10.867, "hides _bonusOut"},
                              {11.867, "the spin is over"},
                          });
    std::ranges::copy(backToTheWinField(10.867), std::back_inserter(end));
    expectRecord(last, end);
    EXPECT_FALSE(run.isUnderWay());
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(SevenSparks, AFreshEntryPlaysTheNormalMusicWithTheRunsAndTheLinesPartsHidden) {
    ShowLog log(pilot);
    const Seconds entry = enterAfterALogin(log, SlotKind::VevurAzedo, 3.5);
    // Nothing plays by itself: the music, and the machine waits for a tap.
    std::vector<ShowEntry> record = theEntrysFrame("VevurAzedo", "bgm_seven", WayIn::FromALogin);
    std::ranges::copy(theLoginsPosts(), std::back_inserter(record));
    log.expectRecord(entry, record, {ShowKind::Sound, ShowKind::Music, ShowKind::Timeline, ShowKind::Request});
    for (const std::string_view hidden : {"_bonusIndicator", "_scatterEffect1", "_bonusOut", "_line2BtnHighlight",
                                          "_line3BtnHighlight", "_line2Sprite", "_line3Sprite"}) {
        const Node* node = sevens().findChild(hidden);
        ASSERT_TRUE(node) << hidden;
        EXPECT_FALSE(node->isVisible()) << hidden;
    }
    EXPECT_EQ(sevens().lineCount(), 1);
    EXPECT_FALSE(machine.slot().freeSpins().isBonusMode());
}

TEST_F(SevenSparks, AFreeSpinRunTakenUpAtTheEntryShowsItsCounterAtOnceAndSpinsOnThreeSecondsLater) {
    machine.spin(spins::freeSpins());
    const FreeSpinRun& run = machine.slot().freeSpins();
    machine.playUntil([&] { return run.spinsLeft() == 3 && machine.slot().reels().state() == ReelState::Idle; },
                      "the second free spin");
    const Chips bet = machine.slot().totalBet();
    ShowLog log(pilot);
    const Seconds entry = enterAfterALogin(log, SlotKind::VevurAzedo, 3.5);
    // The normal music plays on through the run, whose frame and scenery stay as they are: only a run's entry
    // changes them.
    std::vector<ShowEntry> record = theEntrysFrame("VevurAzedo", "bgm_seven", WayIn::FromALogin);
    record.insert(record.end(), {{0.017, "sound eff_btn"}, {3, "posts game"}, {3, "_spinCount reads 2"}});
    log.expectRecord(entry, record, {ShowKind::Sound, ShowKind::Music, ShowKind::Timeline});
    const BaseSlot& slot = machine.slot();
    EXPECT_TRUE(slot.cabinet().bonusIndicator->isVisible());
    EXPECT_EQ(slot.totalBet(), bet);
    EXPECT_TRUE(slot.freeSpins().isBonusMode());
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(SevenSparksRecord, ARunOfThreeHundredLineBetsEndsWithItsBigWinBeforeItsTotalFlies) {
    play({.stops = {19, 19, 20}}, 1);
    machine.next({.stops = {17, 17, 0}});
    for (int spin = 0; spin < 4; ++spin) {
        machine.next({.stops = {0, 3, 0}});
    }
    log.runUntil("_spinCount reads 0", 30);
    log.runUntil("opens BigWin", 10);
    const Seconds popup = log.timeOf("opens BigWin");
    log.run(2);
    EXPECT_EQ(pilot.waitFor<BigWin>().bigWinKind, BigWinKind::Grand);
    const Seconds close = log.now();
    pilot.tap("close");
    log.runUntil("closes BigWin");
    log.run(12);
    // The total of 2,775 line bets opens the grand win, under which the music is silent.
    EXPECT_EQ(log.countOf("music bgm_seven volume 0", popup - kStep), 1) << log.print(popup);
    std::vector<ShowEntry> end{
        {0.017, "sound eff_btn"},
        // As the popup closes, the music is back and the total flies to the balance.
        {0.017, "music bgm_seven volume 1"},
        {0.233, "closes BigWin"},
        {0.233, "removes share"},
        {0.233, "removes skip"},
        {0.233, "removes _winBMLabel"},
        {0.233, "removes close"},
        {0.7, "_labelTotalWinMoney reads $0"},
        // Two seconds on, the run ends, and two more on its end screen counts the total.
        {2, "hides totalWinMoneyDrawer"},
        {4, "_uiFrame normal"},
        {4, "hides _bonusIndicator"},
        {4, "shows _bonusOut"},
        {4, "_bonusOut once"},
        {4.7, "shows totalWinMoneyDrawer"},
        {5.4, "totalWinMoneyDrawer reads $2,775,000"},
        {8.733, "hides totalWinMoneyDrawer"},
        {8.883, "hides _bonusOut"},
        {9.883, "the spin is over"},
    };
    std::ranges::copy(backToTheWinField(8.883), std::back_inserter(end));
    expectRecord(close, end);
}

TEST_F(SevenSparksRecord, ASpinThatGetsNoAnswerIsPostedThreeTimesAndThenOnceMoreFromTheConnectionBox) {
    const Seconds tap = tapASpinThatGetsNoAnswer({.stops = kLoss});
    log.run(5);
    // The reels turn on, without an answer, until the box's post is answered.
    const std::string stop = "sound eff_reel_stop";
    expectTheSpinThatGotNoAnswer(
        tap, {{4.883, stop}, {5.267, stop}, {5.267, stop}, {5.633, stop}, {5.633, stop}, {5.633, "spinStop disabled"}});
}

TEST_F(SevenSparks, AWinOpensTheBigWinOfTheTierThatItReachesInTotalBets) {
    struct Case {
        rules::Pay bets;
        std::optional<BigWinKind> kind;
    };
    const Case cases[]{
        {99, std::nullopt}, {100, BigWinKind::Vorpa}, {300, BigWinKind::Ultra}, {700, BigWinKind::Grand}};
    for (const Case& win : cases) {
        SCOPED_TRACE(win.bets);
        const Chips amount = win.bets * kBet;
        server.rewriteAnswers([amount](Json& answer) { answer["response"]["win_money"] = std::to_string(amount); },
                              {.action = "game"});
        machine.spin({.stops = {0, 0, 10}});
        machine.waitForResult();
        pilot.wait(0.1);
        const BigWin* popup = pilot.find<BigWin>();
        EXPECT_EQ(popup ? std::optional{popup->bigWinKind} : std::nullopt, win.kind);
        machine.waitUntilIdle();
    }
}

TEST_F(SevenSparksRecord, ARunThatWonNothingGoesBackToTheNormalFrameAndPlaysItsEndScreenUnseen) {
    play({.stops = {19, 19, 20}}, 1);
    for (int spin = 0; spin < 5; ++spin) {
        machine.next({.stops = {0, 3, 0}});
    }
    const Seconds last = postOf("_spinCount reads 0", 13);
    // Half a second after the last result the run ends with nothing to collect, and a second after its unseen end
    // screen the next spin may come.
    std::vector<ShowEntry> end = theEmptyRunsEnd();
    end.push_back({11.867, "the spin is over"});
    expectRecord(last, end);
}

TEST_F(SevenSparksRecord, AtTheFastestPaceAFreeSpinsWinGoesIntoTheTotalAtOnce) {
    const Seconds win = aFreeSpinsWinAt(SpinSpeed::SuperFast, 5);
    // The reels land together; the win counts nowhere but in the panel's total, nothing plays, and the next free
    // spin comes half a second on.
    std::vector<ShowEntry> record = aFirstFreeSpinLandingTogether();
    record.insert(record.end(), {{2.717, "sound eff_superfastWin2"},
                                 {3.417, "_labelTotalWinMoney reads $25,000"},
                                 {3.217, "posts game"},
                                 {3.217, "_spinCount reads 3"}});
    expectRecord(win, record);
}

TEST_F(SevenSparksRecord, AtTheFastPaceAFreeSpinsWinCountsUpAndTheNextFreeSpinWaitsThreeSeconds) {
    const Seconds win = aFreeSpinsWinAt(SpinSpeed::Fast, 6);
    // The reels land together; the win counts up over its cherries and drops into the total, as at the normal pace.
    std::vector<ShowEntry> record = aFirstFreeSpinLandingTogether();
    record.insert(record.end(), {{2.717, "sound eff_win"},
                                 {2.717, "_iconsNode/Node loop"},
                                 {2.717, "_iconsNode/Node loop"},
                                 {2.717, "shows winCounter"},
                                 {3.417, "winCounter reads $25,000"},
                                 {4.517, "hides winCounter"},
                                 {5.217, "_labelTotalWinMoney reads $25,000"},
                                 {5.717, "posts game"},
                                 {5.717, "_spinCount reads 3"}});
    expectRecord(win, record);
}

TEST_F(SevenSparksRecord, AStopTapInAFreeSpinLandsItsReelsTogetherFiveSymbolsOn) {
    play({.stops = {19, 19, 20}}, 1);
    machine.next({.stops = {0, 3, 0}});
    const Seconds free = postOf("_spinCount reads 4", 0);
    log.run(0.05 - (log.now() - free));
    pilot.tap("spinStop");
    log.run(2);
    // Tapped as its answer is in, the three reels land together five symbols on, two frames a symbol: the first with
    // its one stop sound, the others with two. The loss's result comes 0.8 s on, and the next free spin half a
    // second after it.
    std::vector<ShowEntry> record{{0.017, "posts game"}, {0.017, "_spinCount reads 4"}, {0.067, "sound eff_btn"}};
    record.insert(record.end(), 5, {0.25, "sound eff_reel_stop"});
    record.insert(record.end(), {{1.55, "posts game"}, {1.55, "_spinCount reads 3"}});
    expectRecord(free, record);
}

TEST_F(SevenSparksRecord, AutoPlayShowsItsCountAgainWhenAFreeSpinRunEndsAndPlaysOn) {
    machine.next({.stops = {19, 19, 20}});
    for (int spin = 0; spin < 6; ++spin) {
        machine.next({.stops = {0, 3, 0}});
    }
    dispatch(events::kTouchAutoSpinCount, 10);
    const Seconds last = postOf("_spinCount reads 0", 13);
    // As the normal frame comes back, so does the count of auto play, which spins on a second after the end screen.
    std::vector<ShowEntry> end = theEmptyRunsEnd();
    end.insert(end.end(), {{4.3, "shows _spinCountUI"}, {11.867, "posts game"}, {11.867, "_labelSpinCount reads 8"}});
    expectRecord(last, end);
}

}  // namespace
}  // namespace vorpa
