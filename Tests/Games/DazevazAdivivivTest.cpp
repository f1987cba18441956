#include <ranges>
#include <set>

#include "Classes/Core/Events.h"
#include "Classes/Core/GameInfo.h"
#include "Classes/Core/Text.h"
#include "Classes/Games/DazevazAdiviviv/DazevazAdiviviv.h"
#include "Classes/Games/DazevazAdiviviv/DazevazAdivivivIcon.h"
#include "Classes/Games/DazevazAdiviviv/DovedezLineDrawer.h"
#include "Engine/Nodes/Button.h"
#include "Engine/Nodes/Sprite.h"
#include "Rules/Machines/DazevazAdiviviv.h"
#include "Tests/Support/MachineTest.h"
#include "Tests/Support/ShowClock.h"

namespace vorpa {
namespace {

using server::RoundOutcome;

int memberOf(const Json& members, const char* name) {
    return members.value(name, 0);
}

/// Turns of the wheel by what their answer says.
bool isStep(const RoundOutcome& turn) {
    return memberOf(turn.members, "enter_bonus") == 1;
}
bool paysCoins(const RoundOutcome& turn) {
    return turn.win > 0 && memberOf(turn.members, "enter_bonus") == 0;
}
bool paysJackpot(const RoundOutcome& turn) {
    return turn.credits("jackpot_money");
}
bool givesFreeSpins(const RoundOutcome& turn) {
    return memberOf(turn.members, "enter_bonus") == 2;
}

class CrimsonManor : public MachineTest {
protected:
    void SetUp() override { machine.enter(SlotKind::DazevazAdiviviv); }

    DazevazAdiviviv& manor() { return dynamic_cast<DazevazAdiviviv&>(machine.slot()); }
    const TieredWheel& wheel() { return manor().wheel(); }

    void nextTurn(std::function<bool(const RoundOutcome&)> where) {
        server.script(server::ForcedRound{std::move(where)});
    }

    /// Three moons, and the wheel opens.
    void openTheWheel() {
        machine.spin(spins::freeSpins());
        pilot.waitFor([&] { return wheel().isTurning(); }, "the wheel to turn", 60);
    }

    /// The wheel of `tier` rests and shows what it won.
    void waitForRest(int tier) {
        pilot.waitFor([&] { return wheel().isArmed() && !wheel().isTurning() && wheel().middle().tier() == tier; },
                      "the wheel to rest", 60);
        pilot.wait(1);
    }

    Json lastTurn() { return seat().lastRound.members; }
};

/// The reels over which a tall picture is shown, each with the cell that its lowest part stands in.
std::vector<std::pair<int, Vec2>> overlaidReels(const Pilot& pilot, const Reels& reels) {
    std::vector<std::pair<int, Vec2>> shown;
    for (const Sprite* tall : pilot.findAll<Sprite>("tallSymbol")) {
        if (!tall->isVisible()) continue;
        const float x = tall->position().x;
        for (int column = 0; column < reels.columns(); ++column) {
            if (reels.homeOf({0, column}).x == x) shown.emplace_back(column, tall->position());
        }
    }
    std::ranges::sort(shown, {}, [](const auto& reel) { return reel.first; });
    return shown;
}

/// A spin with the count on the first reel, and where its picture stands over that reel once the result is shown.
struct CountOnTheFirstReel {
    std::string_view what;
    server::OutcomeClass outcome;
    std::function<bool(const rules::Window&)> where;
    /// The cell of the count's lowest part that wins, from where the whole figure stands; none for a spin that loses.
    std::optional<rules::Cell> winningFeet;
};

/// The count and the countess stand in their parts at rest; a winning part lays the whole figure over its reel, from
/// where that part stands, and a spin that does not win shows none.
TEST_F(CrimsonManor, TheCountAndTheCountessStandWholeOnlyWhenTheyWin) {
    EXPECT_EQ(machine.slot().parent()->name(), "DazevazAdivivivSlot");
    const Reels& reels = machine.slot().reels();
    const rules::Window opening = machine.shownSymbols();
    EXPECT_THAT(opening.column(0), testing::ElementsAre(13, 12, 11));
    EXPECT_THAT(opening.column(4), testing::ElementsAre(10, 9, 8));
    EXPECT_THAT(overlaidReels(pilot, reels), testing::IsEmpty());

    const auto whole = [](const rules::Window& window) {
        return std::ranges::equal(window.column(0), std::array{13, 12, 11});
    };
    const CountOnTheFirstReel spinsOfTheCount[]{
        {"whole", server::OutcomeClass::SmallWin, whole, rules::Cell{0, 0}},
        // Its picture stands from the top row, the rest of it above the window.
        {"feet-on-top", server::OutcomeClass::SmallWin,
         [](const rules::Window& window) {
             return window[{2, 0}] == 13 && window[{1, 0}] != 13;
         },
         rules::Cell{2, 0}},
        {"whole-losing", server::OutcomeClass::Loss, whole, std::nullopt},
    };
    for (const CountOnTheFirstReel& row : spinsOfTheCount) {
        const bool wins = row.winningFeet.has_value();
        machine.spin({.outcomeClass = row.outcome, .where = [&](const server::Outcome& outcome) {
                          return spins::opensNoPopup(outcome) && (outcome.lines.total > 0) == wins &&
                                 row.where(outcome.window);
                      }});
        machine.waitForResult();
        if (wins) {
            ASSERT_TRUE(reels.at(*row.winningFeet).isHit) << row.what;
            EXPECT_THAT(overlaidReels(pilot, reels), testing::Contains(std::pair{0, reels.homeOf(*row.winningFeet)}))
                << row.what;
            shot(fmt::format("DazevazAdiviviv-tall-win-{}", row.what));
            // As the lines are shown in turn, the figures of the line in view.
            for (int line = 0; line < 3; ++line) {
                pilot.wait(1.5);
                std::vector<int> tallColumns;
                for (const rules::Cell cell : machine.litCells()) {
                    const rules::Symbol symbol = reels.at(cell).value;
                    if (symbol >= 8 && symbol <= 13) tallColumns.push_back(cell.column);
                }
                std::ranges::sort(tallColumns);
                const auto [end, last] = std::ranges::unique(tallColumns);
                tallColumns.erase(end, last);
                std::vector<int> overlaid;
                for (const auto& [column, at] : overlaidReels(pilot, reels)) {
                    overlaid.push_back(column);
                }
                EXPECT_EQ(overlaid, tallColumns) << row.what << " line " << line;
            }
        } else {
            EXPECT_THAT(overlaidReels(pilot, reels), testing::IsEmpty()) << row.what;
        }
        machine.waitUntilIdle();
    }
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(CrimsonManor, EachTurnRestsOnTheServersCellAndAStepOpensTheNextTier) {
    nextTurn(isStep);
    nextTurn(paysCoins);
    openTheWheel();
    EXPECT_EQ(manor().shownScreen(), 2);
    waitForRest(0);
    EXPECT_EQ(wheel().middle().code(), rules::kDazevazAdivivivStepCode);
    EXPECT_EQ(wheel().middle().stripIndex, memberOf(lastTurn(), "wheel_index"));
    shot("DazevazAdiviviv-wheel-mini");

    pilot.waitFor([&] { return wheel().isTurning(); }, "the minor wheel to turn", 30);
    waitForRest(1);
    EXPECT_EQ(wheel().middle().tier(), 1);
    EXPECT_EQ(wheel().middle().code(), memberOf(lastTurn(), "wheel_value"));
    shot("DazevazAdiviviv-wheel-minor");
    machine.waitUntilIdle();
    EXPECT_EQ(manor().shownScreen(), 0);
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(CrimsonManor, ASignedTriggerKeepsTheReelsTurningWhileItsBatsFly) {
    nextTurn(paysCoins);
    server::ForcedSpin announced = spins::freeSpins();
    announced.members = {{"sign", 1}};
    machine.spin(announced);
    pilot.waitFor<Node>("signSpins");
    pilot.wait(2);
    EXPECT_NE(machine.slot().reels().state(), ReelState::Idle);
    shot("DazevazAdiviviv-sign");
    pilot.waitFor([&] { return wheel().isTurning(); }, "the wheel to turn", 60);
    machine.waitUntilIdle();
    EXPECT_TRUE(restsOnTheServersBalance());
}

/// The lines shown in turn light a chain of winners along each, and a winner on the last reel gives the line its
/// pictures back, its animations playing on under them.
TEST_F(CrimsonManor, ALineShownInTurnToTheLastReelGivesItsSymbolsTheirPicturesBack) {
    machine.spin({.outcomeClass = server::OutcomeClass::GoodWin, .where = [](const server::Outcome& outcome) {
                      return spins::opensNoPopup(outcome) && !outcome.lines.wins.empty() &&
                             outcome.lines.wins.front().run.length == 5;
                  }});
    machine.waitForResult();
    pilot.wait(0.1);
    const rules::MachineRules& rules = machine.slot().playedRules();
    const int line = rules::evaluate(rules, machine.shownSymbols()).wins.front().line;
    for (const rules::Cell cell : rules.lines.at(line)) {
        EXPECT_EQ(machine.slot().reels().at(cell).opacity(), 255) << cell.row << "," << cell.column;
    }
    shot("DazevazAdiviviv-line-to-the-last-reel");
    machine.waitUntilIdle();
    EXPECT_TRUE(restsOnTheServersBalance());
}

/// Cells by reel and row.
using Places = std::set<std::pair<int, int>>;

Places placesOf(std::span<const rules::Cell> cells) {
    Places places;
    for (const rules::Cell cell : cells) {
        places.insert({cell.column, cell.row});
    }
    return places;
}

/// The cells of `line` that its showing lights: from the first reel on, each winner of the spin that goes on with
/// the line's symbol: a wild, the same symbol, or a part of the countess beside a part of her.
Places chainOf(const rules::MachineRules& rules, const rules::Window& window, const Places& winners, int line) {
    const auto isHigh = [](rules::Symbol symbol) {
        return symbol >= rules::kDazevazAdivivivHigh1 && symbol < rules::kDazevazAdivivivHigh1 + 3;
    };
    Places lit;
    rules::Symbol lineSymbol = rules::kNoSymbol;
    for (const rules::Cell cell : rules.lines.at(line)) {
        if (!winners.contains({cell.column, cell.row})) continue;
        const rules::Symbol symbol = window[cell];
        const bool isWild = rules.wilds.contains(symbol);
        if (lineSymbol == rules::kNoSymbol && !isWild) lineSymbol = symbol;
        if (cell.column == 0 || isWild || symbol == lineSymbol || (isHigh(symbol) && isHigh(lineSymbol)))
            lit.insert({cell.column, cell.row});
    }
    return lit;
}

/// The winners of `lines`: the cells of the runs that they pay.
Places winnersOf(const rules::MachineRules& rules, const rules::Evaluation& lines) {
    Places winners;
    for (const rules::LineResult& win : lines.wins) {
        winners.merge(placesOf(std::span{rules.lines.at(win.line)}.first(win.run.length)));
    }
    return winners;
}

/// At super-fast pace a win plays no symbol's timeline, and the lines shown in turn, every 1.5 s and starting again
/// after the last, each light their chain of winners and dim the rest; the chain goes on past the run that the line
/// pays, as there the winners keep their pictures; and the tall pictures stand over the reels whose lit parts belong
/// to them.
TEST_F(CrimsonManor, AtSuperFastPaceEachLineShownInTurnLightsItsChain) {
    machine.chooseSpeed(SpinSpeed::SuperFast);
    const rules::MachineRules& rules = machine.slot().playedRules();
    // Of two lines or more, one of which chains on past its run.
    machine.spin({.outcomeClass = server::OutcomeClass::GoodWin, .where = [&](const server::Outcome& outcome) {
                      const std::size_t count = outcome.lines.wins.size();
                      if (!spins::opensNoPopup(outcome) || count < 2 || count > 5) return false;
                      if (outcome.window.count(rules.scatters) > 0) return false;
                      const Places winners = winnersOf(rules, outcome.lines);
                      return std::ranges::any_of(outcome.lines.wins, [&](const rules::LineResult& win) {
                          return std::ssize(chainOf(rules, outcome.window, winners, win.line)) > win.run.length;
                      });
                  }});
    ShowLog log(pilot);
    log.recordWhole();
    log.watchEvent("the result", events::kRefreshGameTournamentUi);
    log.runUntil("the result");
    const Seconds result = log.timeOf("the result");
    const rules::Window window = machine.shownSymbols();
    const rules::Evaluation lines = rules::evaluate(rules, window);
    const Places winners = winnersOf(rules, lines);
    const Reels& reels = machine.slot().reels();
    for (std::size_t shown = 0; shown <= lines.wins.size(); ++shown) {
        const int line = lines.wins[shown % lines.wins.size()].line;
        log.run(result + 0.1 + 1.5 * static_cast<Seconds>(shown) - log.now());
        const Places lit = chainOf(rules, window, winners, line);
        EXPECT_EQ(placesOf(machine.litCells()), lit) << "line " << line;
        std::set<int> tall;
        for (const auto& [column, row] : lit) {
            if (window[{row, column}] >= rules::kDazevazAdivivivHigh1 && window[{row, column}] <= 13)
                tall.insert(column);
        }
        std::set<int> overlaid;
        for (const auto& [column, at] : overlaidReels(pilot, reels)) {
            overlaid.insert(column);
        }
        EXPECT_EQ(overlaid, tall) << "line " << line;
        for (const rules::Cell cell : rules.lines.at(line)) {
            EXPECT_EQ(reels.at(cell).opacity(), 255) << "line " << line;
        }
        if (shown == 0) shot("DazevazAdiviviv-super-fast-chain");
    }
    // The reels land together, and the top bar counts the balance up with its coins as the result comes.
    const Seconds landed = log.timeOf("sound eff_reel_stop");
    std::vector<ShowEntry> record(5, {0, "sound eff_reel_stop"});
    addRecorded(log, landed, result - landed, "sound eff_coin_short", record);
    log.expectRecord(landed, record, {ShowKind::Sound, ShowKind::Music, ShowKind::Timeline});
    machine.waitUntilIdle();
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(CrimsonManor, ASignHoldsTheReelsFromItsAnswerAndPlaysOnceUntilTheWheel) {
    // Two spins whose answers tell a sign, and no wheel: the second finds the first's glow still on.
    server.rewriteAnswers([](Json& answer) { answer["response"]["sign_bonus_enter"] = "1"; },
                          {.action = "game", .count = 2});
    for (const bool isFirst : {true, false}) {
        SCOPED_TRACE(isFirst ? "the first sign" : "the second sign");
        ShowLog log(pilot);
        log.recordWhole();
        const Reels& reels = machine.slot().reels();
        log.watchWhen("the stop button enabled", [&] { return pilot.find<Button>("spinStop")->isEnabled(); });
        log.watchWhen("the first reel lands", [&] { return reels[0].motion.stopped; });
        log.watchWhen("the reels at rest", [&] { return reels[4].motion.stopped; });
        machine.spin(spins::loss());
        log.runUntil("the reels at rest");
        // The answer comes as the spin is asked for. The first reel heads for its stop 3.5 s later, or 100 steps of
        // the reels later without a sign, and lands 25 steps after that; each of the others 35 steps after the one
        // before it.
        const Seconds answer = log.timeOf("posts game");
        const Seconds firstLands = (isFirst ? 3.5 : 100 * kStep) + 25 * kStep;
        EXPECT_NEAR(log.timeOf("the stop button enabled") - answer, 0, kShowLeeway);
        EXPECT_NEAR(log.timeOf("the first reel lands") - answer, firstLands, kShowLeeway);
        EXPECT_NEAR(log.timeOf("the reels at rest") - answer, firstLands + 4 * 35 * kStep, kShowLeeway);
        // The glow, the bats and the count of spins, once.
        std::vector<ShowEntry> sign;
        if (isFirst) {
            sign = {{0, "_gameBasePositionNode/BaseAnimationNode eff_start"},
                    {0, "DazevazAdivivivSlot/BaseAnimationNode once"},
                    {0, "signSpins once"}};
        }
        log.expectRecord(answer, sign, {ShowKind::Timeline});
        machine.waitUntilIdle();
    }
}

TEST_F(CrimsonManor, AJackpotIsShownAndPaidWithTheRound) {
    nextTurn(paysJackpot);
    openTheWheel();
    waitForRest(0);
    pilot.wait(2);
    shot("DazevazAdiviviv-jackpot");
    EXPECT_EQ(wheel().middle().code(), rules::kDazevazAdivivivJackpotCode);
    EXPECT_EQ(machine.shownBalance() + machine.slot().freeSpins().totalWin(), server.balance());
    machine.waitUntilIdle();
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(CrimsonManor, AGrandAtTheTopBetIsShownAndPaidWhole) {
    constexpr Chips kTopBet = 400'000 * 40;
    server.setBalance(100'000'000'000);
    machine.enter(SlotKind::DazevazAdiviviv, 2);
    GameInfo::setBalance(server.balance());
    machine.slot().cabinet().gameUI->setTotalBet(kTopBet);
    ASSERT_EQ(machine.slot().totalBet(), kTopBet);
    const Chips grand = rules::dazevazAdivivivJackpotLabel(rules::kDazevazAdivivivGrandPool, kTopBet);
    ASSERT_GT(grand, Chips{1} << 31);
    pilot.wait(3.1);  // it rolls there
    EXPECT_EQ(manor().grandLabel().text(), moneyString(grand));
    EXPECT_EQ(GameInfo::getll("DazevazAdivivivJackpotPrizePool"), rules::kDazevazAdivivivGrandPool);

    for (int tier = 0; tier < 3; ++tier) {
        nextTurn(isStep);
    }
    nextTurn(paysJackpot);
    openTheWheel();
    pilot.waitFor([&] { return wheel().isArmed() && !wheel().isTurning() && wheel().middle().tier() == 3; },
                  "the grand wheel to rest", 60);
    // The trigger has fed the pool since the entry, and grand pays what its label shows as the wheel rests.
    const std::string shownGrand = manor().grandLabel().text();
    EXPECT_NE(shownGrand, moneyString(grand));
    EXPECT_EQ(moneyString(lastTurn().value("jackpot_money", Chips{0})), shownGrand);
    waitForRest(3);
    pilot.wait(3);  // the label rolls there
    // Then it shows the pool that grand has left, its seed.
    EXPECT_EQ(manor().grandLabel().text(), moneyString(grand));
    pilot.wait(2);
    shot("DazevazAdiviviv-grand");
    machine.waitUntilIdle();
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(CrimsonManor, AStopBeforeTheAnswerIsIgnoredAndOneAfterItRestsOnTheSameCell) {
    nextTurn(paysCoins);
    openTheWheel();
    ASSERT_FALSE(wheel().isArmed());
    dispatch(events::kTouchSpinStop);
    pilot.waitFor([&] { return wheel().isArmed(); }, "the answer", 30);
    dispatch(events::kTouchSpinStop);
    waitForRest(0);
    EXPECT_EQ(wheel().middle().stripIndex, memberOf(lastTurn(), "wheel_index"));
    machine.waitUntilIdle();
    EXPECT_TRUE(restsOnTheServersBalance());
}

/// Answers that the server never sends: the wheel wraps a cell beyond its strip, keeps a tier it has, and takes an
/// answer without its keys for one that turns nothing up; the reels wrap stops beyond their strips.
TEST_F(CrimsonManor, DamagedWheelAnswersComeToRest) {
    struct Damage {
        Json members;
        int restsOn;
    };
    for (const auto& [members, restsOn] : {Damage{{{"wheel_index", "150"}}, 50}, Damage{{{"wheel_tier", "7"}}, -1},
                                           Damage{{{"wheel_index", nullptr}, {"enter_bonus", nullptr}}, 0},
                                           Damage{{{"reel_index_list", "60,60,60,60,60"}}, -1}}) {
        nextTurn(paysCoins);
        // The stops are the spin's; the rest the turn's.
        const bool ofTheSpin = members.contains("reel_index_list");
        server.rewriteAnswers(
            [&](Json& answer) {
                if (answer["response"].contains("reel_index_list") == ofTheSpin) answer["response"].update(members);
            },
            {.action = "game", .count = 2});
        openTheWheel();
        pilot.waitFor([&] { return wheel().isArmed() && !wheel().isTurning(); }, "the wheel to rest", 60);
        if (restsOn >= 0) {
            EXPECT_EQ(wheel().middle().stripIndex, restsOn);
        }
        EXPECT_LT(manor().wheelTier(), rules::kDazevazAdivivivWheelTiers);
        machine.waitUntilIdle();
        EXPECT_TRUE(restsOnTheServersBalance());
    }
}

TEST_F(CrimsonManor, EachRunOfFreeSpinsIsALevelUpBehindTheCurtains) {
    for (const int level : {1, 2}) {
        nextTurn(givesFreeSpins);
        machine.spin(spins::freeSpins());
        machine.playUntil([&] { return machine.slot().freeSpins().isBonusMode(); }, "the free spins");
        machine.next(spins::win(2));
        machine.waitForResult();
        // A free spin's winning lines are drawn all at once, and stay.
        pilot.wait(0.1);
        const std::vector<int> shown = pilot.find<DovedezLineDrawer>()->shownLines();
        std::vector<int> paying =
            linesOf(rules::evaluate(machine.slot().playedRules(), machine.slot().reels().window()));
        std::ranges::sort(paying);
        EXPECT_EQ(shown, paying);
        EXPECT_GE(shown.size(), 2);
        // A winning part of the count or the countess lays the whole figure over its bonus reel.
        const Reels& reels = machine.slot().reels();
        std::set<int> tallColumns;
        for (int column = 0; column < reels.columns(); ++column) {
            for (int row = 0; row < reels.rows(); ++row) {
                const BaseIcon& icon = reels.at({row, column});
                if (icon.isHit && icon.value >= 8 && icon.value <= 13) tallColumns.insert(column);
            }
        }
        std::set<int> overlaid;
        for (const Sprite* tall : pilot.findAll<Sprite>("bonusTallSymbol")) {
            for (int column = 0; column < reels.columns(); ++column) {
                if (tall->isVisible() && tall->position().x == reels.homeOf({0, column}).x) overlaid.insert(column);
            }
        }
        EXPECT_EQ(overlaid, tallColumns);
        pilot.wait(1.6);
        EXPECT_EQ(pilot.find<DovedezLineDrawer>()->shownLines(), shown);
        EXPECT_EQ(manor().freeSpinLevel(), level);
        EXPECT_EQ(manor().shownScreen(), 1);
        EXPECT_EQ(machine.slot().reels().rows(), 3 + level);
        EXPECT_EQ(machine.slot().playedRules().lineCount(), 40 + 20 * level);
        shot("DazevazAdiviviv-free-spins-" + std::to_string(level));
        machine.waitUntilIdle();
        EXPECT_EQ(manor().shownScreen(), 0);
        EXPECT_EQ(machine.slot().reels().rows(), 3);
        EXPECT_TRUE(restsOnTheServersBalance());
    }
}

/// A level that is none of the three, as a damaged answer may tell it, leaves the lines as they were: here the normal
/// reels' 40, on the three rows that they reach.
TEST_F(CrimsonManor, AFreeSpinLevelOutsideTheThreeLeavesTheLinesAsTheyWere) {
    server.rewriteAnswers([](Json& answer) { answer["response"]["freespin_level"] = "5"; }, {"game", "", 100});
    nextTurn(givesFreeSpins);
    machine.spin(spins::freeSpins());
    machine.playUntil([&] { return machine.slot().freeSpins().spinsLeft() > 0 && manor().shownScreen() == 1; },
                      "the free spins");
    machine.waitForResult();
    EXPECT_EQ(manor().freeSpinLevel(), 5);
    EXPECT_EQ(machine.slot().playedRules().lineCount(), 40);
    EXPECT_EQ(machine.slot().reels().rows(), 3);
    machine.waitUntilIdle();
    server.clearFaults();
    EXPECT_TRUE(restsOnTheServersBalance());
}

/// Bonus wilds land on the lowest row of the first and third reels, and the bites come reel by reel, or together in
/// the fastest pace.
TEST_F(CrimsonManor, BonusWildsAreBittenAsTheirReelLandsAndTogetherInTheFastestPace) {
    for (const SpinSpeed speed : {SpinSpeed::Normal, SpinSpeed::SuperFast}) {
        machine.chooseSpeed(speed);
        nextTurn(givesFreeSpins);
        machine.spin(spins::freeSpins());
        machine.playUntil([&] { return machine.slot().freeSpins().isBonusMode(); }, "the free spins");
        machine.next({.stops = {8, 0, 29, 0, 0}});
        machine.playUntil([&] { return machine.slot().reels().state() != ReelState::Idle; }, "the free spin");

        const Reels& reels = machine.slot().reels();
        const auto isBitten = [&](int column) {
            return dynamic_cast<const DazevazAdivivivBonusIcon&>(reels.at({0, column})).isBitten();
        };
        std::array<int, 5> landed{};
        std::array<int, 5> bitten{};
        for (int step = 1; step < 2000 && !(isBitten(0) && isBitten(2)); ++step) {
            pilot.step();
            for (int column = 0; column < reels.columns(); ++column) {
                if (!landed[column] && reels[column].motion.stopped) landed[column] = step;
            }
            for (const int column : {0, 2}) {
                if (!bitten[column] && isBitten(column)) bitten[column] = step;
            }
        }
        ASSERT_TRUE(bitten[0] && bitten[2]) << "the wilds were not bitten";
        if (speed == SpinSpeed::Normal) {
            EXPECT_LT(bitten[0], landed[2]) << "the first reel's wild waits for no other reel";
            EXPECT_GT(bitten[2], landed[2]);
            EXPECT_GE(landed[1] - landed[0], landed[4] - landed[3] + 90) << "the next reel waits for the bite";
        } else {
            EXPECT_GT(bitten[0], *std::ranges::max_element(landed));
            EXPECT_EQ(bitten[0], bitten[2]);
        }
        shot(fmt::format("DazevazAdiviviv-bites-{}", static_cast<int>(speed)));
        machine.waitUntilIdle();
        EXPECT_TRUE(restsOnTheServersBalance());
    }
}

/// A tap on stop lands every bonus reel at once, and their wilds are bitten together half a second after the tap.
TEST_F(CrimsonManor, ATapOnStopBitesTheBonusWildsTogetherHalfASecondLater) {
    nextTurn(givesFreeSpins);
    machine.spin(spins::freeSpins());
    const FreeSpinRun& run = machine.slot().freeSpins();
    machine.playUntil([&] { return run.isBonusMode() && run.spinsLeft() > 0; }, "the free spins");
    machine.next({.stops = {8, 0, 29, 0, 0}});
    const Reels& reels = machine.slot().reels();
    machine.playUntil([&] { return reels.state() == ReelState::Stopping; }, "the free spin's answer");
    pilot.tap("spinStop");
    const auto isBitten = [&](int column) {
        return dynamic_cast<const DazevazAdivivivBonusIcon&>(reels.at({0, column})).isBitten();
    };
    expectShowTimes(pilot, {{"the wilds bitten", 0.5, [&] { return isBitten(0) && isBitten(2); }}});
    EXPECT_TRUE(std::ranges::all_of(std::views::iota(0, reels.columns()),
                                    [&](int column) { return reels[column].motion.stopped; }));
    machine.waitUntilIdle();
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(CrimsonManor, ThePayTablesLinesPageAgreesWithItsFeatures) {
    pilot.tap("payTable");
    pilot.tap("previous");
    EXPECT_TRUE(pilot.sees("40 lines on these reels"));
    EXPECT_TRUE(pilot.sees("60, 80 and 100"));
    shot("DazevazAdiviviv-pays-lines");
    pilot.tap("previous");
    EXPECT_TRUE(pilot.sees("60, 80 and 100 lines"));
    shot("DazevazAdiviviv-pays-features");
}

// The count's three cells are wild; the countess's three are one symbol on a line, and none of them wild.
TEST_F(CrimsonManor, TheFeaturesSayTheCountIsWildAndTheCountessIsOneSymbolButNotWild) {
    for (rules::Symbol part = 0; part < 3; ++part) {
        EXPECT_TRUE(rules::kDazevazAdiviviv.wilds.contains(rules::kDazevazAdivivivWild1 + part));
        EXPECT_FALSE(rules::kDazevazAdiviviv.wilds.contains(rules::kDazevazAdivivivHigh1 + part));
        EXPECT_TRUE(rules::kDazevazAdiviviv.isSame(rules::kDazevazAdivivivHigh1, rules::kDazevazAdivivivHigh1 + part));
    }
    pilot.tap("payTable");
    pilot.tap("previous");
    pilot.tap("previous");
    EXPECT_TRUE(pilot.sees("moon, face and coffin are each WILD on every reel"));
    EXPECT_TRUE(pilot.sees("The countess is not WILD: her crown, face and rose count as one symbol on a line"));
    shot("DazevazAdiviviv-pays-wilds");
}

TEST_F(CrimsonManor, ATestBuildsMenuAsksForAMinorJackpotAndSpinsAtOnce) {
    EXPECT_EQ(pilot.find<Node>("testSpinMenu"), nullptr) << "a live build has no test menu";
    const TestBuild testBuild;
    machine.enter(SlotKind::DazevazAdiviviv);
    pilot.tap("testSpinMenu");
    ASSERT_NE(pilot.find<Node>("testSpins"), nullptr);
    shot("DazevazAdiviviv-test-spins");
    pilot.tap("testSpin5");
    EXPECT_EQ(pilot.find<Node>("testSpins"), nullptr);
    EXPECT_TRUE(manor().isSpinning());
    pilot.tap("testSpinMenu");
    EXPECT_EQ(pilot.find<Node>("testSpins"), nullptr) << "the menu opens only between spins";

    pilot.waitFor([&] { return wheel().isTurning(); }, "the wheel to turn", 60);
    waitForRest(0);
    EXPECT_EQ(wheel().middle().code(), rules::kDazevazAdivivivStepCode);
    waitForRest(1);
    EXPECT_EQ(wheel().middle().code(), rules::kDazevazAdivivivJackpotCode);
    EXPECT_GT(memberOf(lastTurn(), "jackpot_money"), 0);
    machine.waitUntilIdle();
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(CrimsonManor, LeavingInTheWheelOrItsFreeSpinsComesBackToThemAtTheRoundsBet) {
    GameUI& chooser = *machine.slot().cabinet().gameUI;
    const Chips lowest = machine.slot().totalBet();
    const Chips bet = chooser.enableMaxTotalBet();
    ASSERT_NE(bet, lowest);
    chooser.setTotalBet(bet);
    nextTurn(isStep);
    nextTurn(givesFreeSpins);
    openTheWheel();
    waitForRest(0);
    // What the chooser would store; the round keeps its own bet.
    machine.slot().cabinet().gameUI->setTotalBet(lowest);

    pilot.restartGame();
    machine.enter(SlotKind::DazevazAdiviviv);
    pilot.waitFor([&] { return manor().shownScreen() == 2; }, "the scene to rise to the wheel", 10);
    EXPECT_EQ(manor().wheelTier(), 1);
    EXPECT_EQ(machine.slot().totalBet(), bet);
    EXPECT_TRUE(machine.slot().cabinet().gameUI->isBetLocked);
    machine.playUntil([&] { return machine.slot().freeSpins().isBonusMode(); }, "the free spins");
    machine.waitForResult();

    pilot.restartGame();
    machine.enter(SlotKind::DazevazAdiviviv);
    EXPECT_EQ(machine.slot().totalBet(), bet);
    machine.waitForResult();
    EXPECT_EQ(manor().shownScreen(), 1);
    machine.waitUntilIdle();
    EXPECT_EQ(manor().shownScreen(), 0);
    EXPECT_EQ(seat().freeSpins, 0);
    EXPECT_TRUE(restsOnTheServersBalance());
}

}  // namespace
}  // namespace vorpa
