/*
 * Checks the parts that machines are built from: reels and their strips, the reading of spin
 * answers, win tiers, the display of lines, and the sounds and pauses of a spin. Some tests build
 * a part from made-up rules and drive it by hand; others enter a real machine through the fixture,
 * force a spin by a condition on its outcome, and follow the show by the state of the reels. In
 * those, the machine has to be idle again before the next case begins.
 */
#include <map>
#include <numeric>
#include <set>

#include "Classes/Core/ServerValue.h"
#include "Classes/Core/ZvAudioEngine.h"
#include "Classes/Games/BaseLineDrawer.h"
#include "Classes/Games/LineDisplay.h"
#include "Classes/Games/LineDrawer.h"
#include "Classes/Games/PopupQueue.h"
#include "Classes/Games/Reels.h"
#include "Classes/Games/SpinResult.h"
#include "Classes/Social/Share5Kind.h"
#include "Rules/Machines/Classic.h"
#include "Tests/Support/Allocations.h"
#include "Tests/Support/MachineTest.h"
#include "Tests/Support/ShowClock.h"

namespace vorpa {
namespace {

class MachineUnits : public MachineTest {
protected:
    /// The sounds that start from now until the reels of the spin under way have turned and rest, by file stem, in
    /// order; with `tapsStop`, the stop button is tapped as they turn.
    std::vector<std::string> soundsUntilTheReelsRest(bool tapsStop = false) {
        // The highest id so far marks the present: what is already playing has an id no greater
        // and is left out. Later sounds are told apart by their rising ids, so a playback still
        // listed at the next look is not noted twice.
        int last = 0;
        for (const Audio::Playback& playback : audio().playbacks()) {
            last = std::max(last, playback.id);
        }
        std::vector<std::string> heard;
        const auto listen = [&] {
            for (const Audio::Playback& playback : audio().playbacks()) {
                if (playback.id <= last) continue;
                last = playback.id;
                heard.push_back(std::filesystem::path(playback.path).stem().string());
            }
        };
        const Reels& reels = machine.slot().reels();
        // The comma makes listen run at each check before the state is read, so sounds between the
        // call and the first turn are caught too.
        machine.playUntil([&] { return listen(), reels.state() != ReelState::Idle; }, "the reels to turn");
        if (tapsStop) pilot.tap("spinStop");
        while (reels.state() != ReelState::Idle) {
            pilot.step();
            listen();
        }
        return heard;
    }

    /// A spin with a scatter in each of `columns` and in no other.
    server::ForcedSpin scattersOn(std::set<int> columns) const {
        // The condition is called after this method has returned, hence its own copy of the
        // columns; the rules are held by reference and belong to the machine entered at the time.
        // For {0, 2, 4}, a scatter in column 1 or none in column 4 turns an outcome down; an empty
        // set asks for no scatter at all.
        return {.where = [columns, &rules = machine.slot().description().rules](const server::Outcome& outcome) {
            for (int column = 0; column < outcome.window.columns(); ++column) {
                const bool has = std::ranges::any_of(outcome.window.column(column), [&](rules::Symbol symbol) {
                    return rules.scatters.contains(symbol);
                });
                if (has != columns.contains(column)) return false;
            }
            return true;
        }};
    }
};

/// Strips on which every cell shows its own number, for any shape of machine.
rules::MachineRules countingRules(int columns, int rows, int length) {
    // Since a cell's symbol is its index, a reel that lands one cell off shows a different number.
    // A strip of length 1 is the exception: its one cell fills the whole reel.
    rules::Strip strip(length);
    std::iota(strip.begin(), strip.end(), 0);
    return {.rows = rows, .strips = {rules::StripSet(columns, strip)}};
}

TEST_F(MachineUnits, ReelsOfAnyShapeLandOnTheirStops) {
    struct Shape {
        int columns, rows, length;
        SpinDirection direction = SpinDirection::Down;
    };
    // Strips of 1 and 2 cells are shorter than the 3 rows of their windows, so the same cells have
    // to come round again within one window.
    for (const Shape shape : std::initializer_list<Shape>{
             {5, 3, 1}, {5, 3, 2}, {3, 3, 7}, {3, 3, 21}, {5, 6, 150}, {7, 10, 40}, {5, 3, 25, SpinDirection::Up}}) {
        const rules::MachineRules rules = countingRules(shape.columns, shape.rows, shape.length);
        const MachineDescription description{.kind = SlotKind::Classic, .name = "", .rules = rules};
        const Ref<Node> window = create<Node>();
        Reels reels(description);
        reels.strips().loadBuiltIn();
        reels.build(*window, [&](rules::Symbol) { return create<BaseIcon>(description, rules::kNoSymbol); });

        // The set holds stops outside the strip: on 40 cells, -1 is one before the first and 200
        // is five whole turns. Reels and rules::Window must bring them to the same cells.
        const rules::Stops stops{0, shape.length - 1, 3, -1, 200, 5, 6};
        reels.start();
        reels[1].motion.direction = shape.direction;
        reels.arm(stops);
        // The limit turns a reel that does not land into a failed comparison below instead of an
        // endless loop.
        for (int step = 0; step < 1000 && reels.state() != ReelState::Idle; ++step) {
            reels.update();
        }
        EXPECT_EQ(reels.window(), rules::Window(rules.strips[0], stops, shape.rows)) << shape.length;
        EXPECT_EQ(reels.at({0, 1}).position(), reels[1].homes[1]);
    }
}

TEST_F(MachineUnits, TheServersStripsAreCutToWhatTheReelsHold) {
    std::string tooLong = "7";
    for (int cell = 1; cell < 200; ++cell) {
        tooLong += ",7";
    }
    // In the first case the longest of the first five texts has 4 cells, which becomes the length,
    // and the sixth text counts for nothing. In the second, 200 cells are cut to 150. Empty texts,
    // and a value that is no list, leave the built-in length of 25.
    const std::pair<Json, int> cases[]{
        {Json::array({"1,2,3", "4,5,6", "7,8,9", "1,1,1", "2,2,2,2", "9"}), 4},
        {Json::array({"1", "1", "1", "1", tooLong}), 150},
        {Json::array({"", "", "", "", ""}), 25},
        {"1,2,3", 25},
    };
    for (const auto& [texts, length] : cases) {
        ReelStrips strips(rules::kClassic);
        strips.loadBuiltIn();
        strips.loadFromServer(ServerValue(Json{{"normal_reel", texts}}));
        EXPECT_EQ(strips.length(), length) << texts;
        // No case sends more than three cells for the first reel, so its cell 3 still holds the
        // built-in 6.
        EXPECT_EQ(strips.at(0, 3), 6) << "cells that were not sent stay";
    }
}

TEST(SpinResults, AnAnswerThatDoesNotTellTheFreeSpinsLeftKeepsTheCountOrForgetsIt) {
    for (const bool keeps : {true, false}) {
        SpinResult result;
        // One result reads two answers. The second lacks the count, so the 3 from the first either
        // stays or falls back to 0, by the flag.
        result.read(ServerValue(Json{{"left_bonus_spin", "3"}}), keeps);
        result.read(ServerValue(Json{{"win_money", "5"}}), keeps);
        EXPECT_EQ(result.leftBonusSpin, keeps ? 3 : 0);
    }
}

TEST_F(MachineUnits, AnUnknownSymbolKeepsTheOldPictureAndDoesNotAnimate) {
    const auto icon = create<BaseIcon>(BaseSlot::kDescription, 9);
    for (const rules::Symbol unknown : {-1, 11, 99}) {
        icon->changeIcon(unknown);
        icon->animate();
        icon->setHitColor();
        EXPECT_THAT(icon->image(), testing::EndsWith("lemon.png"));
        EXPECT_EQ(icon->opacity(), 255);
    }
}

TEST_F(MachineUnits, TurningReelsAllocateNothing) {
    ASSERT_TRUE(allocations::countable()) << "counting needs the address sanitizer";
    allocations::reset();
    machine.enter(SlotKind::Classic);
    // With the answer held back the reels have no stops to land on and keep turning, which is the
    // state to be measured.
    server.holdAnswers({.action = "game"});
    machine.spin(spins::loss());
    pilot.wait(20);  // until the top bar has finished its own show
    ASSERT_EQ(machine.slot().reels().state(), ReelState::Turning);
    // Entering the machine must have been counted; otherwise the zero expected below could come
    // from a counter that does not count.
    ASSERT_GT(allocations::count(), 0);

    allocations::reset();
    for (int step = 0; step < 120; ++step) {
        director().step();
    }
    EXPECT_EQ(allocations::count(), 0);
    server.releaseAnswers();
}

TEST(BigWinTier, GoesByLineBetsInSixtyFourBits) {
    // Too large for 32 bits, as are the products: 299 line bets are 1,196,000,000,000. A tier is
    // tried at its first value and just below it, and -1 stands for bigWin returning nothing.
    constexpr Chips kLineBet = 4'000'000'000;
    const std::pair<Chips, int> tiers[]{{299, -1}, {300, 0}, {599, 0},  {600, 1},
                                        {899, 1},  {900, 2}, {1799, 2}, {1800, 3}};
    for (const auto& [lineBets, tier] : tiers) {
        const std::optional<Achievement> win = bigWin(lineBets * kLineBet, kLineBet);
        EXPECT_EQ(win ? win->count : -1, tier) << lineBets;
    }
}

TEST(BigWinTier, AMachineMaySkipTheLowestTier) {
    // A limit of 0 switches its tier off instead of letting any win reach it: 99 total bets give
    // nothing, and 100 go straight to tier 1.
    const BigWinLimits inTotalBets{rules::PayUnit::TotalBet, {0, 100, 300, 700}};
    const std::pair<Chips, int> tiers[]{{99, -1}, {100, 1}, {299, 1}, {300, 2}, {700, 3}};
    for (const auto& [totalBets, tier] : tiers) {
        const std::optional<Achievement> win = bigWin(totalBets * 25'000, 25'000, inTotalBets);
        EXPECT_EQ(win ? win->count : -1, tier) << totalBets;
    }
}

TEST_F(MachineUnits, TheLinesShownInTurnLightTheirSymbolsAsAChainThatMayRunBeyondTheRun) {
    constexpr rules::Symbol kWild = 7;
    struct Case {
        std::vector<rules::SymbolSet> mixes;
        std::vector<rules::Symbol> middleRow;
        /// Marked beyond the run of three, as other lines' runs mark them.
        std::vector<int> alsoMarked;
        std::vector<int> lit;
    };
    // Columns 0 to 2 hold the run of 5s, wilds included. First case: column 3 is marked and also a
    // 5, so the chain goes on to it. Second: column 3 is a 6 and ends the chain, until the third
    // case lets 5 and 6 mix. Fourth: the mix carries it through columns 3 and 4. Last: column 4 is
    // a marked 5, but the unmarked 2 before it breaks the chain.
    const std::vector<Case> cases{
        {{}, {kWild, kWild, 5, 5, 2}, {3}, {0, 1, 2, 3}},
        {{}, {5, 5, 5, 6, 2}, {3}, {0, 1, 2}},
        {{{5, 6}}, {5, 5, 5, 6, 2}, {3}, {0, 1, 2, 3}},
        {{{5, 6}}, {kWild, 5, kWild, 6, 6}, {3, 4}, {0, 1, 2, 3, 4}},
        {{}, {5, 5, 5, 2, 5}, {4}, {0, 1, 2}},
    };
    for (const Case& shown : cases) {
        rules::MachineRules rules = countingRules(5, 3, 3);
        rules.wilds = {kWild};
        rules.lines = {{{1, 0}, {1, 1}, {1, 2}, {1, 3}, {1, 4}}};
        const MachineDescription description{.kind = SlotKind::Classic, .name = "", .rules = rules};
        Node& scene = *director().runningScene();
        const Ref<Node> window = scene.addChild(create<Node>());
        Reels reels(description);
        reels.strips().loadBuiltIn();
        reels.build(*window, [&](rules::Symbol) { return create<BaseIcon>(description, rules::kNoSymbol); });
        for (int column = 0; column < 5; ++column) {
            reels.at({1, column}).value = shown.middleRow[column];
        }
        const Ref<BaseLineDrawer> drawer = scene.addChild(create<BaseLineDrawer>());
        LineDisplay lines(rules, reels, *drawer, LineChain{.isOn = true, .mixes = shown.mixes});
        lines.mark({.wins = {{.line = 0, .run = {.symbol = 5, .length = 3, .pay = 1}}}}, 0);
        for (const int column : shown.alsoMarked) {
            reels.at({1, column}).isHit = true;
        }

        lines.cycle(true, {}, 1.1);
        pilot.wait(0.1);
        std::vector<int> lit;
        for (int column = 0; column < 5; ++column) {
            const BaseIcon& icon = reels.at({1, column});
            if (icon.color() == kWhite) lit.push_back(column);
            EXPECT_EQ(icon.opacity(), 255) << "the line gives its pictures back up to where no winner follows";
        }
        EXPECT_EQ(lit, shown.lit) << testing::PrintToString(shown.middleRow);
        // The scene is shared by all cases, so the window and the drawer are taken out again
        // before the next case adds its own.
        lines.clear();
        window->removeFromParent();
        drawer->removeFromParent();
    }
}

TEST_F(MachineUnits, EachReelSoundsOneStopFromTheScatterStepAndTheSecondScatterIsSilentUnlessItBuildsSuspense) {
    struct Landing {
        SpinSpeed speed;
        bool tapsStop;
        std::vector<std::string> sounds;
    };
    // Columns 0, 2 and 4 bring scatters, 1 and 3 plain stops. At normal speed all five sound, with
    // the particle before the last scatter. When stopped by hand or played faster, column 2 is
    // silent, which leaves four stops; the tap puts its own eff_btn in front, and at the faster
    // speeds the first scatter sounds like a plain stop.
    const std::vector<Landing> landings{
        {SpinSpeed::Normal,
         false,
         {"eff_classic_scatter_01", "eff_reel_stop", "eff_classic_scatter_02", "eff_reel_stop", "eff_scatter_particle",
          "eff_classic_scatter_03"}},
        {SpinSpeed::Normal,
         true,
         {"eff_btn", "eff_classic_scatter_01", "eff_reel_stop", "eff_reel_stop", "eff_classic_scatter_03"}},
        {SpinSpeed::Fast, false, {"eff_reel_stop", "eff_reel_stop", "eff_reel_stop", "eff_classic_scatter_03"}},
        {SpinSpeed::SuperFast, false, {"eff_reel_stop", "eff_reel_stop", "eff_reel_stop", "eff_classic_scatter_03"}},
    };
    // The Clover Carousels have scatter sounds of their own.
    const std::map<SlotKind, std::string> scatterSounds{{SlotKind::DovedUrudOdoda, "eff_classic_scatter_0"},
                                                        {SlotKind::VodudeReriduro, "eff_classic_scatter_0"},
                                                        {SlotKind::VadozOrave, "eff_lucky_scatter_0"},
                                                        {SlotKind::VadozOrave2, "eff_lucky2_scatter_0"}};
    for (const auto& [kind, scatter] : scatterSounds) {
        machine.enter(kind);
        for (const Landing& landing : landings) {
            std::vector<std::string> sounds = landing.sounds;
            for (std::string& sound : sounds) {
                // Just the last digit is kept: with eff_lucky_scatter_0 as the machine's entry,
                // eff_classic_scatter_02 becomes eff_lucky_scatter_02. The particle sound begins
                // differently and stays as it is.
                if (sound.starts_with("eff_classic_scatter_0")) sound = scatter + sound.back();
            }
            machine.chooseSpeed(landing.speed);
            machine.spin(scattersOn({0, 2, 4}));
            EXPECT_EQ(soundsUntilTheReelsRest(landing.tapsStop), sounds)
                << testing::PrintToString(kind) << " at pace " << static_cast<int>(landing.speed)
                << (landing.tapsStop ? ", stopped" : "");
            machine.waitUntilIdle();
        }
        machine.chooseSpeed(SpinSpeed::Normal);
        machine.spin(scattersOn({}));
        EXPECT_EQ(soundsUntilTheReelsRest(), std::vector<std::string>(5, "eff_reel_stop"))
            << testing::PrintToString(kind);
        machine.waitUntilIdle();
    }
}

TEST_F(MachineUnits, AutoPlayGoesOnAfterAResultByItsPaceAndWhetherItWon) {
    struct Wait {
        SpinSpeed speed;
        bool wins;
        Seconds pause;
    };
    const std::vector<Wait> waits{{SpinSpeed::Normal, true, 4},      {SpinSpeed::Normal, false, 0.5},
                                  {SpinSpeed::Fast, true, 3},        {SpinSpeed::Fast, false, 0.5},
                                  {SpinSpeed::SuperFast, true, 0.5}, {SpinSpeed::SuperFast, false, 0.3}};
    for (const SlotKind kind :
         {SlotKind::VadozOrave, SlotKind::VadozOrave2, SlotKind::DovedUrudOdoda, SlotKind::VodudeReriduro}) {
        machine.enter(kind);
        withoutLevelUps();
        for (const Wait& wait : waits) {
            server.edit([](server::Player& player) { player.ticketPoints = {}; });
            machine.chooseSpeed(wait.speed);
            // Nothing but lines: no feature, no scatter and no popup, which would wait on their own.
            const server::ForcedSpin plain{.where = [wins = wait.wins, &rules = machine.slot().description().rules](
                                                        const server::Outcome& outcome) {
                return (outcome.whole() > 0) == wins && !outcome.hasFeature && spins::opensNoPopup(outcome) &&
                       std::ranges::none_of(outcome.window.symbols(),
                                            [&](rules::Symbol symbol) { return rules.scatters.contains(symbol); });
            }};
            machine.next(plain);
            machine.next(plain);
            pilot.tap("auto");
            pilot.tap("auto10");
            ShowLog log(pilot);
            log.recordWhole();
            const Reels& reels = machine.slot().reels();
            bool turned = false;
            log.watchWhen("the reels rest", [&] {
                // The reels are idle before they first move as well, so rest counts only after a
                // turn has been seen.
                turned = turned || reels.state() != ReelState::Idle;
                return turned && reels.state() == ReelState::Idle;
            });
            log.runUntil("the reels rest");
            log.runUntil("posts game", 10);
            // The pause comes on top of a fixed 0.8: after a win at normal speed the next request
            // follows at 4.8, after a loss at SuperFast at 1.1.
            EXPECT_NEAR(log.timeOf("posts game") - log.timeOf("the reels rest"), 0.8 + wait.pause, kShowLeeway)
                << testing::PrintToString(kind) << " at pace " << static_cast<int>(wait.speed)
                << (wait.wins ? ", a win" : ", a loss");
            pilot.tap("autoStop");
            machine.waitUntilIdle();
        }
    }
}

TEST_F(MachineUnits, TheFeatureMachinesKeepTheirMusicUpWhileAFiveOfAKindIsShown) {
    for (const SlotKind kind : {SlotKind::DovedUrudOdoda, SlotKind::VodudeReriduro}) {
        machine.enter(kind);
        withoutLevelUps();
        machine.spin({.where = [](const server::Outcome& outcome) {
            return outcome.lines.fiveOfAKind != rules::kNoSymbol && outcome.pay < rules::kBigWinPay &&
                   !outcome.hasFeature && outcome.freeSpinsWon == 0;
        }});
        pilot.waitFor([&] { return pilot.find<Share5Kind>() != nullptr; }, "the popup of five of a kind", 20);
        EXPECT_EQ(ZvAudioEngine::getInstance().getBackgroundMusicVolume(), 1) << testing::PrintToString(kind);
        machine.waitUntilIdle();
    }
}

TEST_F(MachineUnits, LandingSymbolsDipHalfAnIconOrOnceByTheirMachinesDepth) {
    const std::pair<SlotKind, float> dips[]{
        {SlotKind::Classic, 80},        {SlotKind::VadozOrave, 40},     {SlotKind::VadozOrave2, 40},
        {SlotKind::DovedUrudOdoda, 40}, {SlotKind::VodudeReriduro, 40},
    };
    for (const auto& [kind, depth] : dips) {
        machine.enter(kind);
        machine.spin(spins::loss());
        const Reels& reels = machine.slot().reels();
        machine.playUntil([&] { return reels.state() != ReelState::Idle; }, "the reels to turn");
        float deepest = 0;
        // Until the last reel's bounce is over.
        for (Seconds after = 0; after < 0.6; after += kStep) {
            pilot.step();
            for (int column = 0; column < reels.columns(); ++column) {
                // Symbols on a reel that still turns are away from their homes and would be taken
                // for a dip.
                if (!reels[column].motion.stopped) continue;
                for (int row = 0; row < reels.rows(); ++row) {
                    deepest = std::max(deepest, reels.homeOf({row, column}).y - reels.at({row, column}).position().y);
                }
            }
            if (reels.state() != ReelState::Idle) after = 0;
        }
        EXPECT_NEAR(deepest, depth, 0.5) << testing::PrintToString(kind);
        machine.waitUntilIdle();
    }
}

TEST_F(MachineUnits, TheLineDrawerLaysMitredBands) {
    const auto drawer = create<LineDrawer>();
    drawer->prepare();
    drawer->drawLine(0);
    drawer->drawLine(40);
    ASSERT_EQ(drawer->vertices().size(), 6u);
    EXPECT_EQ(drawer->vertices().front().position, Vec2(50, 520 + 1.51f));

    // Line 8 turns through the middle of the bottom row, 369 down over 430 across.
    drawer->hideAllLines();
    drawer->drawLine(7);
    ASSERT_EQ(drawer->vertices().size(), 12u);
    EXPECT_NEAR(drawer->vertices()[2].position.x, 480, 0.01);
    // At the corner the edges of both bands meet straight above the bend, so x stays 480. The
    // height over the bend is the half width divided by the cosine of the slope: 1.51 * 566.6 /
    // 430, about 1.99, which puts the vertex near 92.99.
    EXPECT_NEAR(drawer->vertices()[2].position.y, 91 + 1.51 * std::hypot(430, 369) / 430, 0.01);
    EXPECT_EQ(drawer->vertices()[2].color, (Color{255, 198, 0}));
}

TEST_F(MachineUnits, EveryLineNumberCanBeReadWhenAllLinesAreDrawn) {
    machine.enter(SlotKind::Classic);
    auto& drawer = pilot.waitFor<BaseLineDrawer>();
    const int lines = BaseSlot::kDescription.rules.lineCount();
    for (int line = 0; line < lines; ++line)
        drawer.drawLine(line, false);
    pilot.wait(0.5);

    // A badge's disc is 32 x 28 with its number in the middle 22 x 18: one disc hides another's number when their
    // centres are nearer than half of the two together, both across and up.
    const std::vector<Node*> badges = pilot.findAll("badge");
    ASSERT_EQ(badges.size(), 2u * lines);
    for (std::size_t a = 0; a < badges.size(); ++a) {
        for (std::size_t b = a + 1; b < badges.size(); ++b) {
            const Vec2 apart = badges[a]->worldBounds().center() - badges[b]->worldBounds().center();
            // (32 + 22) / 2 is 27 and (28 + 18) / 2 is 23. Badges 10 apart across and 23 up pass;
            // 26 across and 22 up fail.
            EXPECT_TRUE(std::abs(apart.x) >= 27 || std::abs(apart.y) >= 23)
                << "badges " << a << " and " << b << " are " << apart.x << " by " << apart.y << " apart";
        }
    }
}

}  // namespace
}  // namespace vorpa
