#include <algorithm>
#include <cmath>
#include <ranges>

#include "Classes/Core/Events.h"
#include "Classes/Core/GameInfo.h"
#include "Classes/Core/ZvAudioEngine.h"
#include "Classes/Games/DuveroveruzOrera/DuveroveruzOrera.h"
#include "Classes/Games/DuveroveruzOrera/DuveroveruzOreraBonusResult.h"
#include "Classes/Games/DuveroveruzOrera/DuveroveruzOreraPopups.h"
#include "Classes/Games/Wins/BigWin.h"
#include "Classes/Lobby/LobbyScene.h"
#include "Classes/Social/StickerPopup.h"
#include "Classes/Widgets/BasePayoutMoney.h"
#include "Classes/Widgets/CollectChipEffect.h"
#include "Classes/Widgets/MessageBox.h"
#include "Classes/Widgets/MiniPopup.h"
#include "Engine/Audio/Audio.h"
#include "Engine/Nodes/Button.h"
#include "Engine/Nodes/Label.h"
#include "Rules/Machines/DuveroveruzOrera.h"
#include "Server/Machines/MachineRegistry.h"
#include "Tests/Support/MachineTest.h"
#include "Tests/Support/ShowClock.h"
#include "Tests/Support/SoundTest.h"

namespace vorpa {

namespace server {
const Machine& duveroveruzOreraMachineOnTheTopPrize();
}

namespace {

constexpr SlotKind kKind = SlotKind::DuveroveruzOrera;
/// Each reel with its top hat on the middle row.
const rules::Stops kThreeHats{34, 14, 62};

/// Whether each reel's strip has a stop that shows what the window shows of that reel.
bool stripsCanShow(const rules::StripSet& strips, const rules::Window& window) {
    for (int column = 0; column < window.columns(); ++column) {
        const rules::Strip& strip = strips.at(column);
        const rules::Symbols shown = window.column(column);
        const auto showsAt = [&](int stop) {
            for (int row = 0; row < std::ssize(shown); ++row) {
                if (strip[rules::wrap(stop + row, std::ssize(strip))] != shown[row]) return false;
            }
            return true;
        };
        if (std::ranges::none_of(std::views::iota(0, std::ssize(strip)), showsAt)) return false;
    }
    return true;
}

/// Tycoon Turn as a player sees it: its jackpot, and the wheel that its spin symbols bring.
class TycoonTurn : public MachineTest {
protected:
    void SetUp() override { machine.enter(kKind); }

    DuveroveruzOrera& tycoon() { return dynamic_cast<DuveroveruzOrera&>(machine.slot()); }

    /// From a spin that brings the wheel to the tap on its button.
    void tapTheWheelsButton() {
        machine.spin(spins::freeSpins());
        pilot.waitFor([&] { return tycoon().waitingButton() != nullptr; }, "the wheel's button");
        pilot.tap(*tycoon().waitingButton());
    }

    int serversSegment() { return seat().lastRound.members.at("wheel_index").get<int>(); }
};

TEST_F(TycoonTurn, RestsBeforeItsFirstSpinOnAWindowOfItsStripsThatPaysNothing) {
    machine.waitUntilIdle();
    const rules::Window shown = machine.shownSymbols();
    EXPECT_TRUE(stripsCanShow(rules::kDuveroveruzOrera.strips[rules::kNormalStrips], shown));
    EXPECT_EQ(rules::evaluate(rules::kDuveroveruzOrera, shown, 0).total, 0);
    EXPECT_LT(shown.count({rules::kDuveroveruzOreraJackpot}), 3) << "it looks like the jackpot";
}

TEST_F(TycoonTurn, AFreshEntryPlaysTheNormalMusicAndRefreshesTheBalance) {
    ShowLog log(pilot);
    const Seconds entry = enterAfterALogin(log, kKind, 3.5);
    // The top bar's count of the balance after the login goes with every entry; the jackpot counts up without a coin.
    std::vector<ShowEntry> record =
        theEntrysFrame("DuveroveruzOrera", "millionaire_wheel_bgm_normal", WayIn::FromALogin);
    std::ranges::copy(log.momentsWith("eff_coin_short", entry), std::back_inserter(record));
    log.expectRecord(entry, record, {ShowKind::Sound, ShowKind::Music, ShowKind::Timeline});
}

TEST_F(TycoonTurn, EveryPaceAndTheStopButtonLandTheReelsOnTheServersWindow) {
    const rules::Stops kStops[]{{0, 0, 0}, {79, 79, 79}, kThreeHats};
    expectTheServersWindowAtEveryPace(kStops);
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(TycoonTurn, TheWheelRestsOnTheSegmentThatTheServerPaysAndItsWinFliesOnce) {
    tapTheWheelsButton();
    pilot.waitFor([&] { return tycoon().resultPanel().isVisible(); }, "the result of the wheel", 30);
    const int segment = serversSegment();
    EXPECT_EQ(tycoon().wheel().index(), segment);
    EXPECT_FALSE(tycoon().wheel().isSpinning());
    const float rotation = std::fmod(tycoon().wheel().disc()->rotation(), 360.f);
    EXPECT_NEAR(rotation, tycoon().wheel().restAngle(segment), 0.01);
    EXPECT_EQ(tycoon().resultPanel().segment(), segment);
    EXPECT_EQ(seat().lastRound.win, rules::kDuveroveruzOreraWheel.at(segment) * machine.slot().totalBet());
    pilot.wait(3);
    shot("DuveroveruzOrera-wheel");

    const Chips before = machine.shownBalance();
    machine.waitUntilIdle();
    EXPECT_EQ(machine.shownBalance(), before + seat().lastRound.win);
    EXPECT_TRUE(restsOnTheServersBalance());
    EXPECT_EQ(tycoon().wheel().disc()->rotation(), 0);
}

TEST_F(TycoonTurn, TheWheelsShowKeepsItsTimesFromTheTapToTheResultAndItsMusicPlaysOnce) {
    machine.spin(spins::freeSpins());
    pilot.waitFor([&] { return tycoon().waitingButton() != nullptr; }, "the wheel's button");
    const std::size_t asked = server.requests("game").size();
    const auto panelAt = [&](Vec2 place) { return [&, place] { return tycoon().machinePanel().position() == place; }; };
    const auto isResultShown = [&] { return tycoon().resultPanel().isVisible(); };
    bool wasShown = false;
    const ShowTable kMoments{
        {"the panel slid away", 2, panelAt({0, -690})},
        {"the turn asked", 3, [&] { return server.requests("game").size() > asked; }},
        // The answer comes a step later; the wheel turns for 10 s and rests 2 s before its result.
        {"the result", 3 + 10 + 2, isResultShown},
        {"the result gone", 3 + 10 + 2 + 10,
         [&] { return (wasShown = wasShown || isResultShown()) && !isResultShown(); }},
    };
    pilot.tap(*tycoon().waitingButton());
    const std::vector<Audio::Playback> playbacks = audio().playbacks();
    const auto music = std::ranges::find_if(playbacks, [](const Audio::Playback& playback) {
        return playback.path.ends_with("millionaire_wheel_bgm_bonus.mp3");
    });
    ASSERT_NE(music, playbacks.end());
    EXPECT_FALSE(music->loop);
    expectShow(kMoments);
    machine.waitUntilIdle();
    EXPECT_EQ(tycoon().machinePanel().position(), Vec2{});
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(TycoonTurn, TheSpinSymbolsLightWithTheResultThatBringsTheWheelAndLoopUntilItsButton) {
    machine.spin(spins::freeSpins());
    machine.waitForResult();
    std::vector<BaseIcon*> spinSymbols;
    for (BaseIcon* icon : machine.slot().reels().visibleIcons()) {
        if (icon->value == rules::kDuveroveruzOreraSpin) spinSymbols.push_back(icon);
    }
    ASSERT_FALSE(spinSymbols.empty());
    const auto allLoop = [&] {
        return std::ranges::all_of(spinSymbols, [](const BaseIcon* icon) {
            return icon->isHit && icon->animation() && icon->animation()->timelines().playing() == "loop";
        });
    };
    // They loop through the popups and the five seconds before the wheel's button, rather than once.
    const Seconds kButtonAfter = 5;
    bool loopedThrough = true;
    for (Seconds passed = 0; passed < kButtonAfter - 0.5; passed += kStep) {
        loopedThrough = loopedThrough && allLoop();
        pilot.step();
    }
    EXPECT_TRUE(loopedThrough);
    shot("DuveroveruzOrera-spin-symbols");
    pilot.waitFor([&] { return tycoon().waitingButton() != nullptr; }, "the wheel's button");
    pilot.tap(*tycoon().waitingButton());
    machine.waitUntilIdle();
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(TycoonTurn, TurningSymbolsShowTheirBlurredPicturesAndTheBlankItsOwn) {
    machine.next(spins::loss());
    pilot.tap("spin");
    pilot.waitFor([&] { return machine.slot().reels().state() != ReelState::Idle; }, "the reels to turn");
    pilot.wait(0.3);
    for (BaseIcon* icon : machine.slot().reels().visibleIcons()) {
        const std::string& shown = icon->image();
        EXPECT_EQ(shown.ends_with("_blur.png"), icon->value != rules::kDuveroveruzOreraBlank) << shown;
    }
    shot("DuveroveruzOrera-turning");
    machine.waitUntilIdle();

    BaseIcon& icon = *machine.slot().reels().visibleIcons().front();
    const struct {
        rules::Symbol symbol;
        std::string_view turning;
    } kCases[]{{rules::kDuveroveruzOreraBlank, "icon_milli_blank.png"},
               {rules::kDuveroveruzOreraSpin, "icon_milli_spin_blur.png"}};
    for (const auto& [symbol, turning] : kCases) {
        icon.changeBlurIcon(symbol);
        EXPECT_EQ(icon.image(), turning);
        EXPECT_EQ(icon.value, symbol);
    }
}

TEST_F(TycoonTurn, TheTopPrizeAtALargeBetPulsesItsFiguresAndLeavesThemWithinTheirFields) {
    tapTheWheelsButton();
    DuveroveruzOreraBonusResult& panel = tycoon().resultPanel();
    pilot.waitFor([&] { return panel.isVisible(); }, "the result of the wheel", 30);
    pilot.waitFor([&] { return !panel.isVisible(); }, "the result to go", 15);
    // The panel as the next wheel would show it, with the top prize of a large bet.
    panel.setVisible(true);
    panel.setBonusResultSceneInfo(0, 2'000'000, 1'000'000'000);
    const Node& win = *panel.findChild("_totalWinBMLabel");
    float widest = 0;
    for (Seconds passed = 0; passed < 7; passed += kStep) {
        widest = std::max(widest, win.worldBounds().size.width);
        pilot.step();
    }
    shot("DuveroveruzOrera-result-top-prize");
    // The figures' plaque, the picture under them.
    const float plaque = pilot.find("_resultBaseNode")->children().front()->worldBounds().size.width;
    EXPECT_LE(widest, plaque);
    EXPECT_LE(win.worldBounds().size.width * 1.2F, widest + 1);
    machine.waitUntilIdle();
}

TEST_F(TycoonTurn, TheResultPanelPulsesItsPlateBetAndWinToTheirFullSizeAndMore) {
    tapTheWheelsButton();
    pilot.waitFor([&] { return tycoon().resultPanel().isVisible(); }, "the result of the wheel", 30);
    const auto atMost = [&](std::string_view name) {
        const Node& node = *tycoon().resultPanel().findChild(name);
        return [&node] { return node.scale().x >= 1.2f - 1e-3f; };
    };
    // From the result: the plate lands at 0.5 s and then each pulses in turn, a fifth above the full size at 0.2 s.
    expectShow({{"the plate at 1.2", 2.2, atMost("_resultWheelNode")},
                {"the bet at 1.2", 3.7, atMost("_lineBetBMLabel")},
                {"the win at 1.2", 5.2, atMost("_totalWinBMLabel")}});
    pilot.wait(1);
    shot("DuveroveruzOrera-result-pulsed");
    for (const std::string_view name : {"_resultWheelNode", "_lineBetBMLabel", "_totalWinBMLabel"}) {
        EXPECT_FLOAT_EQ(tycoon().resultPanel().findChild(name)->scale().x, 1) << name;
    }
    machine.waitUntilIdle();
}

TEST_F(TycoonTurn, TheWheelsWinFliesAfterItsPopupsAndTheMachineStartsBackTwoSecondsLaterWithItsBottomBarLast) {
    ShowLog log(pilot);
    log.watch({"_machineUi", "_bottomUI"});
    log.watchWhen("the result", [&] { return tycoon().resultPanel().isVisible(); });
    log.watchWhen("the coins fly", [&] {
        return log.timeOf("the result") >= 0 && !tycoon().resultPanel().isVisible() &&
               pilot.find<CollectChipEffect>() != nullptr;
    });
    machine.spin(spins::freeSpins());
    log.runUntil("_bottomUI moves", 10);
    const Seconds spinStart = log.timeOf("_bottomUI moves");
    while (!tycoon().waitingButton()) {
        log.run(kStep);
    }
    pilot.tap(*tycoon().waitingButton());
    // Every turn of the wheel pays at least fifteen total bets, and so opens the popups of a big win first.
    log.runUntil("the coins fly", 90);
    const Seconds coins = log.timeOf("the coins fly");
    log.run(6);
    log.expectTable(coins, {{2, "_machineUi moves"}, {4, "_machineUi rests"}, {5, "_bottomUI moves"}});
    // Out of sight since the spin that brought the wheel, through its result and until the return.
    EXPECT_EQ(log.countOf("_bottomUI moves", spinStart + kStep), 1);
    machine.waitUntilIdle();
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(TycoonTurn, AWheelLeftBeforeItsTapIsTakenUpOnEntryWithItsSoundAndNoMusic) {
    machine.spin(spins::freeSpins());
    pilot.waitFor([&] { return tycoon().waitingButton() != nullptr; }, "the wheel's button");
    pilot.restartGame();
    machine.enter(kKind);
    EXPECT_FALSE(ZvAudioEngine::getInstance().isAnyBgmPlaying());
    EXPECT_TRUE(isUnderWay("DuveroveruzOrera/sound/millionaire_wheel_spin_hit.mp3"));
    // Its button comes three seconds after the entry.
    pilot.waitFor([&] { return tycoon().waitingButton() != nullptr; }, "the wheel's button", 3 + kShowLeeway);
    pilot.tap(*tycoon().waitingButton());
    machine.waitUntilIdle();
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(TycoonTurn, AWheelTakenUpOnEntryShowsItsCounterAtOnceAndTurnsToItsModeTwoSecondsLater) {
    machine.spin(spins::freeSpins());
    pilot.waitFor([&] { return tycoon().waitingButton() != nullptr; }, "the wheel's button");
    pilot.restartGame();
    machine.enter(kKind);
    const auto* count = pilot.find<BasePayoutMoney>("spinNum");
    ASSERT_TRUE(count);
    // The one spin of the wheel that is owed, in the singular.
    EXPECT_EQ(count->text(), "1");
    EXPECT_TRUE(pilot.find("_spinLeftText"));
    EXPECT_FALSE(pilot.find("_spinsLeftText"));
    EXPECT_TRUE(machine.slot().cabinet().bonusIndicator->isVisible());
    shot("DuveroveruzOrera-wheel-taken-up");
    expectShow({{"the wheel's mode", 2, [&] { return machine.slot().freeSpins().isBonusMode(); }}});
    pilot.waitFor([&] { return tycoon().waitingButton() != nullptr; }, "the wheel's button", 2);
    pilot.tap(*tycoon().waitingButton());
    machine.waitUntilIdle();
    EXPECT_FALSE(machine.slot().cabinet().bonusIndicator->isVisible());
    EXPECT_FALSE(machine.slot().freeSpins().isBonusMode());
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(TycoonTurn, ThePayTablesPageOfTheWheelKeepsItsWordsClearOfTheArrows) {
    machine.waitUntilIdle();
    pilot.tap("payTable");
    const auto wheelWords = [&]() -> const Label* {
        for (const Label* label : pilot.findAll<Label>()) {
            if (label->text().find("The wheel pays") != std::string::npos) return label;
        }
        return nullptr;
    };
    for (int page = 0; page < 4 && !wheelWords(); ++page) {
        pilot.tap("next");
    }
    ASSERT_TRUE(wheelWords());
    shot("DuveroveruzOrera-wheel-page");
    for (const std::string_view arrow : {"previous", "next"}) {
        EXPECT_TRUE(wheelWords()->worldBounds().intersection(pilot.find(arrow)->worldBounds()).isEmpty()) << arrow;
    }
}

TEST_F(TycoonTurn, TheTopPrizeOpensItsPopupBeforeTheWinIsCollected) {
    const server::MachineStandIn onTheTopPrize(kKind, server::duveroveruzOreraMachineOnTheTopPrize());
    tapTheWheelsButton();
    ShowLog log(pilot);
    log.recordWhole();
    log.runUntil("opens DuveroveruzOreraMaxPopup", 60);
    const Seconds opened = log.timeOf("opens DuveroveruzOreraMaxPopup");
    EXPECT_EQ(tycoon().wheel().index(), 0);
    log.run(1);
    shot("DuveroveruzOrera-top-prize");
    // Left alone, it flies off as it shrinks, and leaves a sticker.
    log.runUntil("closes DuveroveruzOreraMaxPopup", DuveroveruzOreraMaxPopup::kDeleteDelay + 1);
    log.run(1);
    // Its automatic end hands over the sticker and lets the queue go on to the run's big win as it flies.
    log.expectRecord(opened,
                     {
                         {0, "opens DuveroveruzOreraMaxPopup"},
                         {DuveroveruzOreraMaxPopup::kDeleteDelay, "opens StickerPopup"},
                         {DuveroveruzOreraMaxPopup::kDeleteDelay, "opens BigWin"},
                         {DuveroveruzOreraMaxPopup::kDeleteDelay + 0.25, "closes DuveroveruzOreraMaxPopup"},
                     },
                     {ShowKind::Popup});
    EXPECT_TRUE(pilot.find<StickerPopup>());
    machine.waitUntilIdle();
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(TycoonTurn, ThreeTopHatsOpenTheJackpotWithTheAmountOfTheLabel) {
    const Chips pool = GameInfo::getJSON("lastGameInfo")["jackpot_prize_pool"].toChips();
    const Chips bet = machine.slot().totalBet();
    // From the entry the label counts up from nothing to the pool by the bet, over three seconds.
    const BasePayoutMoney& label = tycoon().jackpotLabel();
    EXPECT_TRUE(label.isCounting());
    EXPECT_EQ(label.targetValue(), rules::kDuveroveruzOreraJackpots.label(3, bet, pool));
    pilot.wait(CountJackpotLabels::kCountDuration);
    EXPECT_FALSE(label.isCounting());
    EXPECT_EQ(label.currentValue(), rules::kDuveroveruzOreraJackpots.label(3, bet, pool));
    machine.next({.stops = kThreeHats});
    pilot.tap("spin");
    const auto& popup = pilot.waitFor<DuveroveruzOreraJackpotPopup>({}, 30);
    // The label of the pool that this spin has fed.
    const Chips jackpot = seat().lastSpin.members.at("jackpot_money");
    EXPECT_EQ(jackpot, rules::kDuveroveruzOreraJackpots.label(3, bet, pool + bet / 100));
    EXPECT_EQ(popup.jackpotMoney, jackpot);
    EXPECT_EQ(tycoon().jackpotCount(), 3);
    EXPECT_TRUE(ZvAudioEngine::getInstance().isAnyBgmPlaying());
    pilot.wait(1);
    shot("DuveroveruzOrera-jackpot");
    // The big win of the same amount follows it.
    const Chips celebrated = popup.jackpotMoney;
    machine.playUntil([&] { return pilot.find<BigWin>() != nullptr; }, "the big win");
    EXPECT_EQ(pilot.find<BigWin>()->bigWinMoney, celebrated);
    // Which its post names.
    EXPECT_EQ(pilot.find<BigWin>()->slotName, "Duveroveruz Orera");
    machine.waitUntilIdle();
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(TycoonTurn, ASegmentThatTheWheelDoesNotHaveShowsNothingAndPlayGoesOn) {
    expectWarning("the wheel has no segment 25");
    server.rewriteAnswers([](Json& answer) { answer["response"]["wheel_index"] = "25"; },
                          {.action = "game", .count = 2});
    tapTheWheelsButton();
    machine.waitUntilIdle();
    EXPECT_FALSE(tycoon().resultPanel().isVisible());
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(TycoonTurn, AWheelTakenUpOnEntryRingsItsButtonThreeSecondsInAndItsTapTurnsToTheTotalAndAsksForTheTurn) {
    machine.spin(spins::freeSpins());
    pilot.waitFor([&] { return tycoon().waitingButton() != nullptr; }, "the wheel's button");
    pilot.restartGame();
    machine.enter(kKind);
    ShowLog log(pilot);
    log.recordWhole();
    // The top bar's own bonus may come meanwhile.
    if (const Node* quickBonus = director().runningScene()->findChild("_quickBonusBox")) log.ignoreBelow(*quickBonus);
    log.run(4);
    log.expectRecord(0,
                     {{3, "sound millionaire_wheel_button_alram"},
                      {3, "shows _bonusIn"},
                      {3, "_bonusInBtn enabled"},
                      // The win reads nothing, its field as it was; the turn's total, out of sight, goes with it.
                      {3, "hides _labelTotalWinMoney"}},
                     {ShowKind::Sound, ShowKind::Music, ShowKind::Timeline, ShowKind::Request, ShowKind::Visibility,
                      ShowKind::Button});
    // The tap: the wheel's music and the click over the alarm, the turn's total in place of the win, and the turn
    // asked for as the machine has slid away.
    const Seconds tap = log.now();
    pilot.tap(*tycoon().waitingButton());
    log.run(3.2);
    log.expectRecord(tap,
                     {{0, "music millionaire_wheel_bgm_bonus"},
                      {0, "sound millionaire_wheel_button_click"},
                      {0, "hides _nodeWinMoney"},
                      {0, "hides _labelWinMoney"},
                      {0, "shows _nodeTotalWinMoney"},
                      {0, "shows _labelTotalWinMoney"},
                      {0, "hides _bonusIn"},
                      {0, "_bonusInBtn disabled"},
                      {3, "posts game"},
                      // Its answer turns the wheel.
                      {3, "sound millionaire_wheel_spin"}},
                     {ShowKind::Sound, ShowKind::Music, ShowKind::Request, ShowKind::Visibility, ShowKind::Button});
    machine.waitUntilIdle();
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(TycoonTurn, EachReelSoundsOneStopAsItLands) {
    expectOneStopSoundAsEachReelLands({.stops = {8, 14, 28}}, [](int) { return "millionaire_wheel_reel_stop"; });
}

TEST_F(TycoonTurn, TwoTopHatsAndABlankPayAndLightTheTwoHatsAloneWithTheHit) {
    // The first two reels on their top hats, the third on the blank below its own.
    machine.next({.stops = {kThreeHats[0], kThreeHats[1], kThreeHats[2] + 1}});
    ShowLog log(pilot);
    log.recordWhole();
    log.ignoreBelow(*machine.slot().cabinet().iconsNode);
    const Seconds shown = log.tapUntilResult();
    log.run(0.2F);
    ASSERT_GT(seat().lastSpin.win, 0);
    log.expectRecord(shown, {{0, "sound millionaire_wheel_effect_hit"}}, {ShowKind::Sound, ShowKind::Music});
    const std::vector<rules::Cell> hats{{rules::kMiddleRow, 0}, {rules::kMiddleRow, 1}};
    EXPECT_EQ(machine.litCells(), hats);
    for (const rules::Cell& hat : hats) {
        EXPECT_TRUE(machine.slot().reels().at(hat).animation()) << hat.column;
    }
    shot("DuveroveruzOrera-two-hats");
    machine.waitUntilIdle();
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(TycoonTurn, AtSuperFastPaceAWinSoundsItsHitWithNeitherItsFigureNorTheMusicLowered) {
    machine.chooseSpeed(SpinSpeed::SuperFast);
    machine.next(spins::win());
    ShowLog log(pilot);
    log.recordWhole();
    const Reels& reels = machine.slot().reels();
    log.watchWhen("the reels stand", [&] { return reels.state() == ReelState::Idle && log.now() > 0.1; });
    pilot.tap("spin");
    log.runUntil("the reels stand", 20);
    const Seconds stand = log.timeOf("the reels stand");
    // Until the balance that the top bar fetches counts with its coin.
    log.run(0.83);
    const std::string landing = "sound millionaire_wheel_reel_stop";
    log.expectRecord(stand, {{0, landing}, {0, landing}, {0, landing}, {0.8, "sound millionaire_wheel_effect_hit"}},
                     {ShowKind::Sound, ShowKind::Music, ShowKind::Timeline});
    EXPECT_FALSE(machine.slot().cabinet().winMoneyBigDrawer->isVisible());
    machine.waitUntilIdle();
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(TycoonTurn, ATurnWhoseRequestFailsIsAskedAgainAndOneThatTheServerRefusesShowsItsReasonAndTakesThePlayerOut) {
    constexpr const char* kReason = "Your account is on hold.";
    const struct {
        std::string_view what;
        std::function<void()> breakRequests;
        /// Three posts of a request that fails, and then the box; a refusal is not asked again.
        int posts;
        std::string message;
    } kCases[]{{"failed", [&] { server.dropRequests({.action = "game", .count = 3}); }, 3, messages::kCheckConnection},
               {"refused", [&] { server.refuseRequests(kReason, 1, {.action = "game"}); }, 1, kReason}};
    for (const auto& test : kCases) {
        SCOPED_TRACE(test.what);
        machine.spin(spins::freeSpins());
        pilot.waitFor([&] { return tycoon().waitingButton() != nullptr; }, "the wheel's button", 60);
        test.breakRequests();
        ShowLog log(pilot);
        log.recordWhole();
        log.ignoreBelow(*machine.slot().cabinet().iconsNode);
        pilot.tap(*tycoon().waitingButton());
        log.runUntil("opens MiniPopup", 10);
        log.run(1);
        std::vector<ShowEntry> table{{0, "music millionaire_wheel_bgm_bonus"},
                                     {0, "sound millionaire_wheel_button_click"},
                                     {3, "opens MiniPopup"},
                                     {3, "sound eff_popup_open"}};
        table.insert(table.end(), test.posts, {3, "posts game"});
        log.expectRecord(0, table, {ShowKind::Request, ShowKind::Popup, ShowKind::Music, ShowKind::Sound});
        ASSERT_TRUE(pilot.find<MiniPopup>());
        EXPECT_EQ(pilot.find<MiniPopup>()->message, test.message);
        // The machine waits away for the turn.
        EXPECT_EQ(tycoon().machinePanel().position(), Vec2(0, -690));
        pilot.tap("yes");
        if (test.posts == 1) {
            pilot.waitFor<LobbyScene>();
            continue;
        }
        // The box asks for the turn again.
        pilot.waitFor([&] { return tycoon().wheel().isSpinning(); }, "the wheel to turn", 2);
        machine.waitUntilIdle();
        EXPECT_TRUE(restsOnTheServersBalance());
    }
}

TEST_F(TycoonTurn, ASpinThatBringsTheWheelSilencesTheMusicWithItsSoundAndRingsTheButtonFiveSecondsLater) {
    machine.next(spins::freeSpins());
    ShowLog log(pilot);
    log.recordWhole();
    const Seconds shown = log.tapUntilResult();
    ASSERT_EQ(seat().lastSpin.win, 0);
    log.run(5.2);
    log.expectRecord(shown,
                     {{0, "music millionaire_wheel_bgm_normal stops"},
                      {0, "sound millionaire_wheel_spin_hit"},
                      {5, "sound millionaire_wheel_button_alram"},
                      {5, "shows _bonusIn"},
                      {5, "_bonusInBtn enabled"}},
                     {ShowKind::Sound, ShowKind::Music, ShowKind::Request, ShowKind::Button});
    // The button's light fades out and back in, a fifth of a second each way, for as long as it waits: a step of
    // the fade off at most.
    const Node& light = *pilot.find("_bonusInBtnLight");
    for (const int opacity : {0, 255, 0, 255}) {
        EXPECT_NEAR(light.opacity(), opacity, 255 * kStep / 0.2F + 1);
        pilot.wait(0.2F);
    }
    // The win, not yet the turn's total, under the button.
    EXPECT_TRUE(pilot.find("_labelWinMoney"));
    EXPECT_FALSE(pilot.find("_labelTotalWinMoney"));
    shot("DuveroveruzOrera-wheel-button");
    pilot.tap(*tycoon().waitingButton());
    machine.waitUntilIdle();
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(TycoonTurn, AfterTheWheelsPopupsItsWinFliesAndTheMachineSlidesBackToItsMusicFiveSecondsOn) {
    tapTheWheelsButton();
    // Every turn of the wheel pays at least fifteen total bets, and so opens the popups of a big win first.
    pilot.waitFor<BigWin>({}, 60);
    ShowLog log(pilot);
    log.recordWhole();
    log.ignoreBelow(*machine.slot().cabinet().iconsNode);
    log.watchWhen("the coins fly", [&] { return pilot.find<CollectChipEffect>() != nullptr; });
    log.runUntil("the coins fly", 60);
    const Seconds coins = log.timeOf("the coins fly");
    log.run(5.2);
    // From when the coins have reached the balance and it has counted them.
    const Seconds counted = coins + 1.5;
    log.expectRecord(counted, {{3.5, "music millionaire_wheel_bgm_normal"}},
                     {ShowKind::Sound, ShowKind::Music, ShowKind::Timeline, ShowKind::Request});
    EXPECT_EQ(tycoon().wheel().disc()->rotation(), 0);
    machine.waitUntilIdle();
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(TycoonTurn, TheWheelsAnswerTurnsItTenSecondsShowsItsResultTwoSecondsOnAndEndsTheTurnElevenSecondsLater) {
    machine.spin(spins::freeSpins());
    pilot.waitFor([&] { return tycoon().waitingButton() != nullptr; }, "the wheel's button");
    ShowLog log(pilot);
    log.recordWhole();
    log.ignoreBelow(*machine.slot().cabinet().iconsNode);
    log.watchWhen("the celebration", [&] { return pilot.find<BigWin>() != nullptr; });
    pilot.tap(*tycoon().waitingButton());
    log.runUntil("sound millionaire_wheel_spin", 10);
    const Seconds answer = log.timeOf("sound millionaire_wheel_spin");
    // Until before the popups that its win raises.
    log.run(22.9);
    log.expectRecord(answer,
                     {{0, "sound millionaire_wheel_spin"},
                      {0, "_bonusWheel eff1"},
                      {10, "_bonusWheel eff2"},
                      {12, "shows _bonusWheelResultPopup"},
                      {17, "_bonusWheel loop"},
                      {22, "hides _bonusWheelResultPopup"}},
                     {ShowKind::Sound, ShowKind::Music, ShowKind::Timeline, ShowKind::Request, ShowKind::Popup});
    log.runUntil("the celebration", 2);
    EXPECT_NEAR(log.timeOf("the celebration") - answer, 23, kShowLeeway);
    machine.waitUntilIdle();
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(TycoonTurn, ThreeTopHatsSoundTheJackpotWithTheWinAndOpenItsPopupAStepLater) {
    machine.next({.stops = kThreeHats});
    ShowLog log(pilot);
    log.recordWhole();
    log.ignoreBelow(*machine.slot().cabinet().iconsNode);
    const Seconds shown = log.tapUntilResult();
    log.run(1);
    // The music plays on under them.
    log.expectRecord(shown,
                     {{0, "sound millionaire_wheel_jackpot"},
                      {0, "sound millionaire_wheel_effect_hit"},
                      {kStep, "opens DuveroveruzOreraJackpotPopup"},
                      {kStep, "sound eff_popup_open"}},
                     {ShowKind::Sound, ShowKind::Music, ShowKind::Popup, ShowKind::Request});
    machine.waitUntilIdle();
    EXPECT_TRUE(restsOnTheServersBalance());
}

/// Tycoon Turn's show held against its whole record.
class TycoonTurnRecord : public MachineRecordTest {
protected:
    TycoonTurnRecord() {
        machine.enter(kKind);
        startRecord();
    }
};

TEST_F(TycoonTurnRecord, ASpinThatGetsNoAnswerLandsItsFirstReelAsSoonAsTheConnectionBoxBringsTheAnswer) {
    const Seconds tap = tapASpinThatGetsNoAnswer({.stops = {8, 14, 28}});
    log.run(2.5);
    // The first reel's second of turning ran out under the box, so it heads for its stop with the answer to the box's
    // post; each of the others ten steps after the one before it lands. Each runs in for ten steps more.
    const Seconds run = 10 * kStep;
    const Seconds next = 10 * kStep;
    const Seconds first = kBoxPost + run;
    const Seconds second = first + next + run;
    const Seconds third = second + next + run;
    const std::string landing = "sound millionaire_wheel_reel_stop";
    expectTheSpinThatGotNoAnswer(tap,
                                 {{first, landing}, {second, landing}, {third, landing}, {third, "spinStop disabled"}});
}

}  // namespace
}  // namespace vorpa
