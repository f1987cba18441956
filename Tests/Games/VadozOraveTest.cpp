#include <fmt/format.h>

#include "Classes/Core/Packages.h"
#include "Classes/Core/Text.h"
#include "Classes/Core/ZvAudioEngine.h"
#include "Classes/Games/BaseBonusOut.h"
#include "Classes/Games/VadozOrave/VadozOrave.h"
#include "Classes/Games/VadozOrave/VadozOraveBonusResult.h"
#include "Classes/Games/VadozOrave/VadozOraveBonusWheel.h"
#include "Classes/Games/Wins/BigWin.h"
#include "Classes/Social/StickerPopup.h"
#include "Classes/Widgets/CollectChipEffect.h"
#include "Classes/Widgets/MessageBox.h"
#include "Engine/Graphics/PictureCache.h"
#include "Engine/Layout/TimelinePlayer.h"
#include "Engine/Nodes/Label.h"
#include "Engine/Platform/Files.h"
#include "Rules/Machines/VadozOrave2.h"
#include "Server/Machines/MachineRegistry.h"
#include "Tests/Support/RunRecords.h"
#include "Tests/Support/SoundTest.h"

namespace vorpa {
namespace {

using server::ForcedSpin;

constexpr int kRun = 5;
/// How the symbols that a line on show does not win look.
constexpr Color kDimmed{60, 60, 60};
constexpr std::string_view kWheelDiscs[]{"_firstWheel", "_secondWheel", "_thirdWheel"};

bool showsTheWheelsTotal(const Pilot& pilot) {
    const Label* total = pilot.find<Label>("_totalLabel");
    return total && !total->text().empty();
}

/// What a row of the wheels' result says; empty while it is not shown.
std::string rowText(const Pilot& pilot, std::string_view row) {
    const Label* label = pilot.find<Label>(row);
    return label ? std::string(label->text()) : "";
}

/// Free spins of which the first `hits` win.
void winRun(MachinePilot& machine, int hits) {
    machine.spin(spins::freeSpins());
    for (int spin = 0; spin < kRun; ++spin) {
        machine.next(spin < hits ? spins::win() : spins::loss());
    }
}

ForcedSpin lossWithoutScatters() {
    return lossWithout(rules::kVadozOraveScatter);
}

/// A free spin that wins on lines alone: no multiplying wild, which has a show of its own, and no scatter.
ForcedSpin plainFreeSpinWin() {
    return {.where = [](const server::Outcome& outcome) {
        const rules::Symbols symbols = outcome.window.symbols();
        return outcome.whole() > 0 && spins::opensNoPopup(outcome) &&
               std::ranges::find(symbols, rules::kVadozOraveMultiplier) == symbols.end() &&
               std::ranges::find(symbols, rules::kVadozOraveScatter) == symbols.end();
    }};
}

/// A spin that wins on lines alone, as `lines` says: no popup, no scatter and no multiplying wild, which have shows of
/// their own.
ForcedSpin plainLineWin(std::function<bool(const rules::Evaluation&)> lines) {
    return {.where = [lines = std::move(lines)](const server::Outcome& outcome) {
        const rules::Symbols symbols = outcome.window.symbols();
        const auto shows = [&](rules::Symbol symbol) { return std::ranges::find(symbols, symbol) != symbols.end(); };
        return spins::opensNoPopup(outcome) && !shows(rules::kVadozOraveScatter) &&
               !shows(rules::kVadozOraveMultiplier) && lines(outcome.lines);
    }};
}

/// Whether a winning line's run stops short of the last reel while every cell of the line after it wins on another.
bool carriesARunToTheLastReel(const rules::MachineRules& rules, const rules::Evaluation& lines) {
    const auto winsElsewhere = [&](const rules::LineResult& win, rules::Cell cell) {
        return std::ranges::any_of(lines.wins, [&](const rules::LineResult& other) {
            const auto run = std::span{rules.lines[other.line]}.first(other.run.length);
            return other.line != win.line && std::ranges::find(run, cell) != run.end();
        });
    };
    return std::ranges::any_of(lines.wins, [&](const rules::LineResult& win) {
        const auto after = std::span{rules.lines[win.line]}.subspan(win.run.length);
        return !after.empty() && std::ranges::all_of(after, [&](rules::Cell cell) { return winsElsewhere(win, cell); });
    });
}

/// A wheel win's popup: the win's tier, in total bets, how the popup celebrates it, and how it goes.
struct WheelWinPopup {
    Chips from;
    /// 0 for none.
    Chips below;
    std::string_view fanfare;
    /// How long the figure counts.
    Seconds countUp;
    /// The titles that it passes through, one a tier.
    std::size_t titles;
    /// Whether it leaves a sticker behind as it goes by itself.
    bool leavesASticker;
    /// When the player taps its close button, from its opening; 0 to leave it to go by itself.
    Seconds closeTapped = 0;

    /// When it starts to go, from its opening: by itself 2 s after the count and 7 s more.
    Seconds goes() const { return closeTapped > 0 ? closeTapped : countUp + 2 + 7; }
    bool flies() const { return leavesASticker && closeTapped == 0; }
};

constexpr WheelWinPopup kWheelWinPopups[]{
    {12, 24, "BigWin", 8, 1, false},
    {24, 36, "VorpaWin", 15, 2, false},
    {36, 72, "UltraWin", 23, 3, true},
    {72, 0, "GrandWin", 35, 4, true},
    // Closed by the player, it leaves no sticker.
    {36, 72, "UltraWin", 23, 3, true, 5},
};

/// The show of that popup, opened at `opened`, alone: its fanfare and its figure counting `win` up, its close button,
/// and its going with the button's sound; as the two highest go by themselves, a sticker comes up and they fly off to
/// it as they shrink away.
std::vector<ShowEntry> theWheelWinPopupsShow(const WheelWinPopup& popup, Seconds opened, Chips win) {
    const Seconds goes = opened + popup.goes();
    std::vector<ShowEntry> show{
        {opened, "opens BigWin"},      {opened, "sound " + std::string(popup.fanfare)}, {opened, "BigWin start"},
        {opened + 1.5, "shows close"}, {opened + kStep, "_winBMLabel counts"},          {goes, "sound eff_btn"},
        {goes + 0.25, "closes BigWin"}};
    // Closed early, the figure goes as it counts.
    if (popup.closeTapped == 0) show.push_back({opened + popup.countUp, "_winBMLabel reads " + moneyString(win)});
    for (const std::string_view part : {"_winBMLabel", "skip", "share", "close"}) {
        show.push_back({opened, fmt::format("adds {}", part)});
        show.push_back({goes + 0.25, fmt::format("removes {}", part)});
    }
    // The coins thrown up, and the title of each tier up to its own.
    show.insert(show.end(), popup.titles + 1, {opened, "Node loop"});
    if (popup.flies()) show.insert(show.end(), {{goes, "sound eff_popup_open"}, {goes, "the popup flies off"}});
    return show;
}

class CloverCarousel : public RunRecordTest, public testing::WithParamInterface<SlotKind> {
protected:
    void SetUp() override { machine.enter(GetParam()); }

    VadozOrave& carousel() { return dynamic_cast<VadozOrave&>(machine.slot()); }
    int spinsLeft() { return machine.slot().freeSpins().spinsLeft(); }

    /// Until the reels have landed on the run's last free spin, or on the one that leaves `left`.
    void playUntilLanded(int left) {
        machine.playUntil(
            [&] {
                return machine.slot().freeSpins().isBonusMode() && spinsLeft() == left &&
                       machine.slot().reels().state() == ReelState::Idle;
            },
            "the free spin to land");
    }

    /// Until the reels turn on the free spin that leaves `left`.
    void playUntilFreeSpinTurns(int left) {
        machine.playUntil(
            [&] {
                return machine.slot().freeSpins().isBonusMode() && spinsLeft() == left &&
                       machine.slot().reels().state() != ReelState::Idle;
            },
            "the free spin to turn");
    }

    /// That the cells of the first `length` of `line` show their pictures in colour, and every other one is dimmed.
    void expectTheRunInColour(std::span<const rules::Cell> line, int length) {
        const Reels& reels = machine.slot().reels();
        for (int column = 0; column < reels.columns(); ++column) {
            for (int row = 0; row < machine.slot().description().rules.rows; ++row) {
                const rules::Cell cell{row, column};
                const BaseIcon& icon = reels.at(cell);
                const bool inTheRun = std::ranges::find(line.first(length), cell) != line.first(length).end();
                EXPECT_EQ(icon.opacity(), 255) << "row " << row << " of reel " << column;
                EXPECT_EQ(icon.color(), inTheRun ? kWhite : kDimmed) << "row " << row << " of reel " << column;
            }
        }
    }

    /// Plays a run of five hits whose wheels win as much as `popup` celebrates, and records from the wheels' total
    /// until a second and a half after the run's end screen, with a picture of the popup once it has counted; the
    /// win, and the lines left drawn from the last free spin.
    std::pair<Chips, std::vector<int>> recordAWheelWin(ShowLog& log, const WheelWinPopup& popup) {
        const Chips bet = machine.slot().totalBet();
        server.script(server::ForcedRound{[from = popup.from * bet, below = popup.below * bet](const auto& turn) {
            return turn.win >= from && (below == 0 || turn.win < below);
        }});
        winRun(machine, kRun);
        playUntilTheWheelsTotal();
        const Chips win = carousel().wheelResult().win;
        const std::vector<int> lines = machine.shownLines();
        log.recordWhole();
        // The top bar counts the win up with its coins' sound, and the stickers come up on it.
        log.ignoreBelow(*pilot.find("topBar"));
        log.ignoreBelow(*pilot.find("_leftTimeLabel"));
        if (GetParam() == SlotKind::VadozOrave2) log.watch({"_baseUi"});
        auto openedAt = std::make_shared<std::optional<Vec2>>();
        log.watchWhen("the popup flies off", [this, openedAt] {
            const BigWin* shown = pilot.find<BigWin>();
            if (shown && !*openedAt) *openedAt = shown->position();
            return shown && shown->position() != **openedAt;
        });
        log.runUntil("opens BigWin", 10);
        if (popup.closeTapped > 0) {
            log.run(popup.closeTapped - kStep);
            pilot.tap("close");
        } else {
            log.runUntil("_winBMLabel reads " + moneyString(win), 60);
            shot(fmt::format("{}-wheels-{}", rules::machineEntry(GetParam()).className, popup.fanfare));
        }
        log.runUntil("hides _bonusOut", 60);
        log.run(1.5);
        return {win, lines};
    }

    /// What the run does around the popup of a wheel win: its music stops as the popup opens at `opened`; as it
    /// `goes`, the wheels' rows and the last free spin's `lines` go, the end's music plays, and the first edition's
    /// end screen comes, the second's three seconds later, above the reels come back. The screen has `ended`.
    std::vector<ShowEntry> theRunsEndAroundIt(Seconds opened, Seconds goes, Seconds ended,
                                              const std::vector<int>& lines) const {
        const bool isSecond = GetParam() == SlotKind::VadozOrave2;
        const std::string music = isSecond ? "music bgm_lucky2_" : "music bgm_lucky_";
        const Seconds out = isSecond ? goes + 3 : goes;
        // The normal scenery comes back with the end screen, half a second into it straight after the popup.
        const Seconds normalMode = isSecond ? out : out + 0.5;
        std::vector<ShowEntry> record{{opened, music + (isSecond ? "bonus stops" : "normal stops")},
                                      {goes, music + "bonus_out"},
                                      {goes, "hides _bonusResult"},
                                      {out, "shows _bonusOut"},
                                      {out, "_bonusOut once"},
                                      {normalMode, "hides _bonusIndicator"},
                                      {normalMode, "shows _normalBackground"},
                                      {normalMode, "hides _bonusBackground"},
                                      {ended, "hides _bonusOut"},
                                      {ended + 1, music + "normal"}};
        for (const int line : lines) {
            record.push_back({goes, fmt::format("hides payLine{}", line + 1)});
        }
        // The bottom bar's win is back in place of the run's total.
        for (const std::string_view field : {"_nodeWinMoney", "_labelWinMoney"}) {
            record.push_back({ended, fmt::format("shows {}", field)});
        }
        for (const std::string_view field : {"_nodeTotalWinMoney", "_labelTotalWinMoney"}) {
            record.push_back({ended, fmt::format("hides {}", field)});
        }
        if (!isSecond) {
            record.insert(record.end(), {{goes, "hides _bonusWheelRoot"}, {ended + 1, music + "bonus_out stops"}});
            return record;
        }
        // The end's music, asked for again with its screen, plays on, and ends before the screen does.
        constexpr Seconds kEndMusic = 6.4;
        record.insert(
            record.end(),
            {{goes, "_baseUi moves"}, {goes + 2, "_baseUi rests"}, {goes + kEndMusic, music + "bonus_out stops"}});
        return record;
    }

    void playUntilTheWheelsTotal() {
        machine.playUntil([&] { return showsTheWheelsTotal(pilot); }, "the wheels' total");
    }

    /// What the rows print, and where the wheels rest.
    void expectRowsPrintWhereTheWheelsRest(int wheels) {
        const VadozOrave::WheelResult& result = carousel().wheelResult();
        ASSERT_EQ(result.wheels, wheels);
        const std::array<int, 3> at = result.indexes;
        EXPECT_EQ(rowText(pilot, "_firstLabel"),
                  fmt::format("{} x {}", moneyString(machine.slot().lineBet()), rules::kFirstWheelValues[at[0]]));
        EXPECT_EQ(rowText(pilot, "_secondLabel"),
                  wheels >= 2 ? fmt::format("x {:.1f}", rules::kSecondWheelTenths[at[1]] / 10.0) : "");
        EXPECT_EQ(rowText(pilot, "_thirdLabel"),
                  wheels >= 3 ? fmt::format("x {}", rules::kThirdWheelValues[at[2]]) : "");
        EXPECT_EQ(pilot.find("_2ndTextSprite") == nullptr, wheels >= 2);
        EXPECT_EQ(pilot.find("_3rdTextSprite") == nullptr, wheels >= 3);
        constexpr float kSteps[]{30, 60, 120};
        for (int wheel = 0; wheel < VadozOraveBonusWheel::kWheels; ++wheel) {
            const Node* disc = pilot.find(kWheelDiscs[wheel]);
            ASSERT_NE(disc, nullptr) << kWheelDiscs[wheel];
            const float rest = wheel < wheels ? static_cast<float>(at[wheel]) * kSteps[wheel] : 0;
            EXPECT_NEAR(std::fmod(disc->rotation() + 3600, 360.f), rest, 0.01) << kWheelDiscs[wheel];
        }
        EXPECT_EQ(rowText(pilot, "_totalLabel"), moneyString(result.win));
    }
};

TEST_P(CloverCarousel, HitsOfFreeSpinsTurnAWheelEachWhichRestsOnWhatItsRowPrintsAndIsPaidOnceThoughItsAnswerIsLost) {
    const std::string name(rules::machineEntry(GetParam()).className);
    withoutLevelUps();
    winRun(machine, 2);
    playUntilLanded(3);
    machine.waitForResult();
    pilot.wait(0.8);
    shot(name + "-free-spins");
    EXPECT_EQ(carousel().shownHits(), 2);
    playUntilLanded(0);
    const Chips afterTheRun = server.balance();

    server.loseAnswers({.action = "game_bonus_special"});
    playUntilTheWheelsTotal();
    EXPECT_EQ(server.requests("game_bonus_special").size(), 2u) << "the lost answer is asked for again";
    expectRowsPrintWhereTheWheelsRest(2);
    shot(name + "-wheels");
    const Chips win = carousel().wheelResult().win;
    EXPECT_GT(win, 0);

    // Only the second edition's wheel win flies to the balance, from beside the wheels.
    std::optional<Vec2> flightFrom;
    machine.playUntil(
        [&] {
            const CollectChipEffect* flight = pilot.find<CollectChipEffect>();
            if (flight && !flightFrom) flightFrom = flight->children().back()->position();
            return pilot.find<BaseBonusOut>();
        },
        "the end of the run");
    EXPECT_EQ(flightFrom, GetParam() == SlotKind::VadozOrave2 ? std::optional(Vec2{650, 130}) : std::nullopt);
    // The run's total went to the balance before the wheels; the end screen counts nothing up.
    pilot.wait(1.5);
    shot(name + "-end");
    for (const BasePayoutMoney* figure : pilot.findAll<BasePayoutMoney>()) {
        for (const Node* node = figure; node; node = node->parent()) {
            EXPECT_EQ(dynamic_cast<const BaseBonusOut*>(node), nullptr) << figure->text();
        }
    }
    EXPECT_TRUE(restsOnTheServersBalance());
    EXPECT_EQ(server.balance(), afterTheRun + win) << "the wheels are paid once";
    machine.spin(spins::loss());
    EXPECT_TRUE(restsOnTheServersBalance());
    EXPECT_EQ(machine.shownSymbols(), serversWindow()) << "the spin after the wheels is the spin's own";
    EXPECT_EQ(server.requests("game_bonus_special").size(), 2u);
}

TEST_P(CloverCarousel, EachTierOfAWheelWinHasItsPopupsWholeShowAndTheRunEndsAsThePopupGoes) {
    const bool isSecond = GetParam() == SlotKind::VadozOrave2;
    withoutLevelUps();
    for (const WheelWinPopup& popup : kWheelWinPopups) {
        SCOPED_TRACE(fmt::format("{}, closed at {}", popup.fanfare, popup.closeTapped));
        const std::size_t stickers = pilot.findAll<StickerPopup>().size();
        ShowLog log(pilot);
        const auto [win, lines] = recordAWheelWin(log, popup);
        // The wheels end two seconds after their total, with the popup.
        const Seconds opened = 2;
        std::vector<ShowEntry> record = theWheelWinPopupsShow(popup, opened, win);
        const std::vector<ShowEntry> end =
            theRunsEndAroundIt(opened, opened + popup.goes(), log.timeOf("hides _bonusOut"), lines);
        record.insert(record.end(), end.begin(), end.end());
        // Only the second edition flies the wheel win to the balance as coins.
        for (const std::string_view coins : {"Node coin_spin", "Node coin_spin_v", "sound eff_coin_short"}) {
            addRecorded(log, 0, opened, coins, record);
        }
        log.expectRecord(0, record,
                         {ShowKind::Sound, ShowKind::Music, ShowKind::Timeline, ShowKind::Visibility, ShowKind::Text,
                          ShowKind::Request, ShowKind::Popup, ShowKind::Move, ShowKind::Mark});
        EXPECT_EQ(log.countOf("Node coin_spin") + log.countOf("Node coin_spin_v"), isSecond ? 7 : 0) << log.print();
        EXPECT_EQ(pilot.findAll<StickerPopup>().size(), stickers + (popup.flies() ? 1 : 0));
        EXPECT_TRUE(restsOnTheServersBalance());
    }
}

TEST_P(CloverCarousel, AWheelRequestThatFailsThreeTimesIsPostedAgainFromTheBoxAndPaidOnce) {
    winRun(machine, 1);
    playUntilLanded(0);
    const Chips afterTheRun = server.balance();
    server.dropRequests({.action = "game_bonus_special", .count = 3});
    machine.playUntil([&] { return pilot.sees(messages::kCheckConnection); }, "the box");
    EXPECT_EQ(server.requests("game_bonus_special").size(), 3u);
    EXPECT_TRUE(machine.slot().isSpinning()) << "no spin while the wheels are owed";
    pilot.tap("yes");
    playUntilTheWheelsTotal();
    expectRowsPrintWhereTheWheelsRest(1);
    const Chips win = carousel().wheelResult().win;
    EXPECT_TRUE(restsOnTheServersBalance());
    EXPECT_EQ(server.requests("game_bonus_special").size(), 4u);
    EXPECT_EQ(server.balance(), afterTheRun + win);
}

TEST_P(CloverCarousel, AWheelRequestWithoutAnAnswerIsPostedTwiceAtOnceThenFromTheBoxAndTheWheelsComeFromItsAnswer) {
    withoutLevelUps();
    winRun(machine, 1);
    playUntilLanded(0);
    server.dropRequests({.action = "game_bonus_special", .count = 3});
    ShowLog log(pilot);
    log.recordWhole();
    log.watchWhen("the answer", [&] { return carousel().wheelResult().win > 0; });
    log.runUntil("posts game_bonus_special", 30);
    const Seconds asked = log.timeOf("posts game_bonus_special");
    log.run(kBoxTap);
    EXPECT_EQ(pilot.text("_messageLabel"), messages::kCheckConnection);
    pilot.tap("yes");
    log.runUntil("the answer", 2);
    // Until just before the first wheel turns.
    log.run(1.5);
    std::vector<ShowEntry> record{
        {0, "posts game_bonus_special"},     {0, "posts game_bonus_special"}, {0, "posts game_bonus_special"},
        {kStep, "sound eff_popup_open"},     {kStep, "opens MiniPopup"},      {kStep, "MiniPopup idle"},
        {kBoxPost, "sound eff_btn"},         {kBoxPost, "sound eff_btn"},     {kBoxPost, "posts game_bonus_special"},
        {kBoxTap + 0.25, "closes MiniPopup"}};
    log.expectRecord(asked, record,
                     {ShowKind::Sound, ShowKind::Music, ShowKind::Timeline, ShowKind::Request, ShowKind::Popup});
    EXPECT_EQ(server.requests("game_bonus_special").size(), 4u);
}

TEST_P(CloverCarousel, ARefusedWheelRequestIsPostedAgainBesideItsReasonAndThePlayerStaysForTheWheels) {
    withoutLevelUps();
    winRun(machine, 1);
    playUntilLanded(0);
    const Chips afterTheRun = server.balance();
    server.refuseRequests("The wheels are resting.", 1, {.action = "game_bonus_special", .count = 1});
    ShowLog log(pilot);
    log.recordWhole();
    log.runUntil("posts game_bonus_special", 30);
    const Seconds asked = log.timeOf("posts game_bonus_special");
    log.run(0.5);
    // The refusal comes at once, and the request goes again as its reason shows.
    log.expectRecord(asked, {{0, "posts game_bonus_special"}, {kStep, "posts game_bonus_special"}},
                     {ShowKind::Request});
    EXPECT_TRUE(pilot.sees("The wheels are resting."));
    shot(fmt::format("{}-wheels-refused", rules::machineEntry(GetParam()).className));
    pilot.tap("yes");
    playUntilTheWheelsTotal();
    ASSERT_TRUE(director().runningScene()->childOfType<VadozOrave>()) << "the player stays in the machine";
    expectRowsPrintWhereTheWheelsRest(1);
    const Chips win = carousel().wheelResult().win;
    EXPECT_TRUE(restsOnTheServersBalance());
    EXPECT_EQ(server.balance(), afterTheRun + win);
    EXPECT_EQ(server.requests("game_bonus_special").size(), 2u);
}

TEST_P(CloverCarousel, ASmallRunTotalFliesToTheBalanceThenOneWheelTurnsAndASmallWheelWinEndsTheRunAtOnce) {
    const bool isSecond = GetParam() == SlotKind::VadozOrave2;
    const std::string music = isSecond ? "music bgm_lucky2_" : "music bgm_lucky_";
    withoutLevelUps();
    machine.spin(spins::freeSpins());
    machine.next(spins::win());
    for (int spin = 1; spin < kRun; ++spin) {
        machine.next(lossWithoutScatters());
    }
    playUntilFreeSpinTurns(0);
    ShowLog log(pilot);
    log.recordWhole();
    // The machine forgets the wheels' result as the run ends.
    VadozOrave::WheelResult wheels;
    log.watchWhen("the wheels' answer", [&] {
        if (carousel().wheelResult().win > 0 && wheels.win == 0) wheels = carousel().wheelResult();
        return wheels.win > 0;
    });
    log.runUntil("hides _bonusOut", 60);
    log.run(1.5);
    ASSERT_LT(wheels.win, 12 * machine.slot().totalBet()) << "one wheel pays less than a big win";

    std::vector<ShowEntry> record;
    for (const Seconds stop : kFreeSpinStops) {
        record.push_back({stop, "sound eff_reel_stop"});
    }
    // The loss waits half a second; the total's coins fly, and the wheels are asked for two seconds later.
    const Seconds collected = kFreeSpinStops.back() + 0.8 + 0.5;
    record.push_back({collected + 2, "posts game_bonus_special"});
    // The first wheel turns two seconds after the answer (four in the second edition, as the reels slide away) for
    // seven seconds and its index; its row comes at its rest and the end of the wheels 4.5 s after it (the second
    // edition writes its rows two seconds apart, 2.5 s after the rest, and ends three seconds after the last).
    const Seconds answer = log.timeOf("the wheels' answer");
    const Seconds turn = answer + (isSecond ? 4 : 2);
    const Seconds rest = turn + 0.45 * wheels.indexes[0] + 7;
    const Seconds wheelsEnd = isSecond ? rest + 2.5 + 6 : rest + 4.5;
    const Seconds out = isSecond ? wheelsEnd + 3 : wheelsEnd;
    record.push_back({turn, "sound eff_wheel"});
    record.push_back({out, music + "bonus_out"});
    record.push_back({out, music + (isSecond ? "bonus stops" : "normal stops")});
    record.push_back({out, "_bonusOut once"});
    const Seconds ended = log.timeOf("hides _bonusOut");
    record.push_back({ended + 1, music + "normal"});
    record.push_back({ended + 1, music + "bonus_out stops"});
    // The coins of the run's total, and of the second edition's wheel win, fly to the bar with its sound.
    for (const std::string_view coins : {"Node coin_spin", "Node coin_spin_v", "sound eff_coin_short"}) {
        addRecorded(log, 0, collected, coins, record);
    }
    log.expectRecord(0, record, {ShowKind::Sound, ShowKind::Music, ShowKind::Timeline, ShowKind::Request});
    EXPECT_EQ(log.countOf("Node coin_spin", collected) + log.countOf("Node coin_spin_v", collected), isSecond ? 14 : 7)
        << log.print();
    log.expectTable(0, {{isSecond ? rest + 2.5 + 2 : rest,
                         fmt::format("_firstLabel reads {} x {}", moneyString(machine.slot().lineBet()), wheels.first)},
                        {isSecond ? rest + 2.5 + 4 : rest + 2.5, "_totalLabel reads " + moneyString(wheels.win)},
                        {out, "shows _bonusOut"}});
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_P(CloverCarousel, EachWheelTurnsHalfASecondAfterTheOneBeforeRestsAndItsRowsFollowAtTheirTimes) {
    const bool isSecond = GetParam() == SlotKind::VadozOrave2;
    withoutLevelUps();
    for (const int hits : {2, 3}) {
        SCOPED_TRACE(hits);
        winRun(machine, hits);
        playUntilLanded(0);
        ShowLog log(pilot);
        log.recordWhole();
        log.watchWhen("the wheels' answer", [&] { return carousel().wheelResult().win > 0; });
        log.runUntil("the wheels' answer", 30);
        const VadozOrave::WheelResult wheels = carousel().wheelResult();
        ASSERT_EQ(wheels.wheels, hits);
        log.runUntil("_totalLabel reads " + moneyString(wheels.win), 60);
        log.run(0.1);

        // Each wheel turns for its own time, and the next one half a second after it has come to rest.
        const Seconds answer = log.timeOf("the wheels' answer");
        const std::array<Seconds, 3> turns{6.5 + 0.45 * wheels.indexes[0], 6.5 + 0.9 * wheels.indexes[1],
                                           7.4 + 1.8 * wheels.indexes[2]};
        std::vector<ShowEntry> record;
        Seconds next = answer + (isSecond ? 4 : 2);
        std::vector<Seconds> rests;
        for (int wheel = 0; wheel < hits; ++wheel) {
            record.push_back({next, "sound eff_wheel"});
            next += turns[wheel] + 0.5;
            rests.push_back(next);
        }
        // Before it the run's total has flown to the bar with its coins' sound.
        for (const std::string_view coins : {"Node coin_spin", "Node coin_spin_v", "sound eff_coin_short"}) {
            addRecorded(log, 0, 0, coins, record);
        }
        log.expectRecord(0, record, {ShowKind::Sound, ShowKind::Music, ShowKind::Timeline});
        // The first edition writes each wheel's row as the next one starts and the total 2.5 s after the last; the
        // second writes them all two seconds apart, 2.5 s after the last wheel's rest and the result's showing.
        const std::vector<std::string> rows{
            fmt::format("_firstLabel reads {} x {}", moneyString(machine.slot().lineBet()), wheels.first),
            fmt::format("_secondLabel reads x {:.1f}", wheels.second),
            fmt::format("_thirdLabel reads x {}", wheels.third)};
        std::vector<std::pair<Seconds, std::string>> written;
        const Seconds shown = next + 2.5;
        for (int wheel = 0; wheel < hits; ++wheel) {
            written.push_back({isSecond ? shown + 2 * (wheel + 1) : rests[wheel], rows[wheel]});
        }
        written.push_back(
            {isSecond ? shown + 2 * (hits + 1) : next + 2.5, "_totalLabel reads " + moneyString(wheels.win)});
        written.push_back({isSecond ? shown : answer, "shows _bonusResult"});
        log.expectTable(0, written);
        // The wheels end two seconds after the total: the first edition's music goes, the second's win flies.
        ShowLog end(pilot);
        end.recordWhole();
        end.run(2.2);
        end.expectTable(0, {{1.9, isSecond ? "Node coin_spin" : "music bgm_lucky_normal stops"}});
        machine.playUntil([&] { return !machine.slot().freeSpins().inBonusRun(); }, "the end of the run");
        machine.waitUntilIdle();
    }
}

TEST_P(CloverCarousel, LeavingInFreeSpinsOrAfterTheLastOneStillReachesTheWheels) {
    for (const int leaveWith : {3, 0}) {
        SCOPED_TRACE(leaveWith);
        winRun(machine, kRun);
        playUntilLanded(leaveWith);
        pilot.restartGame();
        machine.enter(GetParam());
        playUntilTheWheelsTotal();
        expectRowsPrintWhereTheWheelsRest(3);
        EXPECT_TRUE(restsOnTheServersBalance());
        EXPECT_FALSE(machine.slot().freeSpins().inBonusRun());
    }
}

TEST_P(CloverCarousel, AMultiplyingWildShowsItsFactorOnTheLinesThatTheServerPaid) {
    ForcedSpin spin = spins::winWith(machine.slot().description().rules, rules::kVadozOraveMultiplier);
    spin.members = {{"multiply", 4}};
    machine.spin(spin);
    machine.waitForResult();
    // The figure swells to twice its size and back where it stands, as the multiplier flashes.
    const BasePayoutMoney& figure = *machine.slot().cabinet().winMoneyBigDrawer;
    const Vec2 home{568, 120};
    float farthest = 0;
    bool hasSwollen = false;
    expectShow({
        {"the multiplier's flash", 0.5, shown("_multiplyEffect")},
        {"the swell", 0.5, [&] { return figure.scale().x > 1; }},
        {"twice its size", 0.65, [&] { return hasSwollen = figure.scale().x >= 2; }},
        {"back to its size", 1.3,
         [&] {
             farthest = std::max(farthest, (figure.position() - home).length());
             return hasSwollen && figure.scale().x <= 1;
         }},
    });
    EXPECT_EQ(farthest, 0) << "it swells in place";
    const std::vector<BaseIcon*> wilds = pilot.findAll<BaseIcon>();
    EXPECT_TRUE(std::ranges::any_of(wilds, [](const BaseIcon* icon) {
        return icon->value == rules::kVadozOraveMultiplier && icon->isHit && icon->animation() &&
               icon->animation()->timelines().playing() == "x4";
    })) << "the wild plays its factor";
    const rules::Evaluation lines = rules::evaluate(machine.slot().description().rules, serversWindow(), 4);
    EXPECT_EQ(lines.total * machine.slot().lineBet(), seat().lastSpin.win);
    EXPECT_THAT(linesOf(lines), testing::Contains(machine.shownLines().front()));
    shot(std::string(rules::machineEntry(GetParam()).className) + "-multiplied");
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_P(CloverCarousel, TheLinesOfTheSpinThatWinsFreeSpinsGoAsTheRunBegins) {
    machine.spin({.outcomeClass = server::OutcomeClass::FreeSpins, .where = [](const server::Outcome& outcome) {
                      return spins::opensNoPopup(outcome) && !outcome.lines.wins.empty();
                  }});
    machine.waitForResult();
    machine.playUntil([&] { return !machine.shownLines().empty(); }, "the lines");
    machine.playUntil([&] { return pilot.find("_bonusIn") != nullptr; }, "the entry");
    EXPECT_THAT(machine.shownLines(), testing::IsEmpty());
    machine.playUntil([&] { return machine.slot().freeSpins().isBonusMode(); }, "the free spins");
}

TEST_P(CloverCarousel, AtTheSuperFastPaceEachLineInTurnShowsItsRunInColourWhereverItsChainEnds) {
    withoutLevelUps();
    machine.chooseSpeed(SpinSpeed::SuperFast);
    const rules::MachineRules& rules = machine.slot().description().rules;
    struct Case {
        std::string_view what;
        std::function<bool(const rules::Evaluation&)> lines;
    };
    // Lit symbols show nothing at this pace: a line gives its run its pictures back where the next reel holds no
    // winner, and at the last reel, whether the run or the winners of other lines after it take it there.
    const Case cases[]{
        {"a run to the last reel",
         [](const rules::Evaluation& lines) { return lines.wins.size() == 1 && lines.wins[0].run.length == 5; }},
        {"a run short of it",
         [](const rules::Evaluation& lines) { return lines.wins.size() == 1 && lines.wins[0].run.length < 5; }},
        {"a run that other lines carry on to it",
         [&rules](const rules::Evaluation& lines) { return carriesARunToTheLastReel(rules, lines); }},
    };
    startRecord();
    markTheReelsRest(log);
    std::optional<int> lineBefore;
    for (const Case& spin : cases) {
        SCOPED_TRACE(spin.what);
        const Seconds tap = play(plainLineWin(spin.lines), kStep);
        const Seconds result = kNormalStops.front() + 0.8;
        log.run(result - kStep);
        const rules::Evaluation lines = rules::evaluate(rules, machine.slot().reels().window());
        ASSERT_TRUE(spin.lines(lines)) << "the server drew no such spin";
        // The tap takes the lines of the spin before away.
        std::vector<ShowEntry> record{{0, "sound eff_btn"}, {0, "posts game"}};
        if (lineBefore) record.push_back({0, fmt::format("hides payLine{}", *lineBefore + 1)});
        record.insert(record.end(), 5, {kNormalStops.front(), "sound eff_reel_stop"});
        record.push_back({result, "sound eff_superfastWin2"});
        // Each line in turn, 1.1 s apart, with its run in colour and every other symbol dimmed, and the first again.
        for (int nth = 0; nth <= std::ssize(lines.wins); ++nth) {
            const Seconds shown = result + 0.017 + 1.1 * nth;
            log.run(tap + shown + 2 * kStep - log.now());
            const rules::LineResult& win = lines.wins[nth % lines.wins.size()];
            const std::string line = fmt::format("payLine{}", win.line + 1);
            record.push_back({shown, line + " SuperFast"});
            if (nth == 0 || lines.wins.size() > 1) record.push_back({shown, "shows " + line});
            if (nth > 0 && lines.wins.size() > 1) {
                record.push_back(
                    {shown, fmt::format("hides payLine{}", lines.wins[(nth - 1) % lines.wins.size()].line + 1)});
            }
            expectTheRunInColour(rules.lines[win.line], win.run.length);
            lineBefore = win.line;
        }
        log.run(0.2);
        expectRecord(tap, record);
    }
}

TEST_P(CloverCarousel, ARunThatWonNothingEndsWithoutWaitingForATotal) {
    winRun(machine, 0);
    playUntilLanded(0);
    machine.waitForResultOfStoppedReels();
    // From the last free spin's result, which a loss leaves for half a second.
    const bool slidesTheReels = GetParam() == SlotKind::VadozOrave2;
    const Seconds exit = slidesTheReels ? 3.5 : 0.5;
    const auto normalScenery = [&] { return !pilot.find("_bonusIndicator"); };
    expectShow({
        {"the end screen", exit, [&] { return pilot.find("_bonusOut") && plays("_bonusOut", "once")(); }},
        {"the normal scenery", slidesTheReels ? exit : exit + 0.3333, normalScenery},
    });
    EXPECT_TRUE(server.requests("game_bonus_special").empty());
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_P(CloverCarousel, TheRowsOfTheWheelsFillInAtTheirTimesAfterTheAnswer) {
    withoutLevelUps();
    winRun(machine, kRun);
    playUntilLanded(0);
    ShowLog log(pilot);
    log.watchWhen("the answer", [&] { return carousel().wheelResult().win > 0; });
    const auto rowShows = [&](std::string row) { return [&, row] { return !rowText(pilot, row).empty(); }; };
    log.watchWhen("row 1", rowShows("_firstLabel"));
    log.watchWhen("row 2", rowShows("_secondLabel"));
    log.watchWhen("row 3", rowShows("_thirdLabel"));
    log.watchWhen("the total", rowShows("_totalLabel"));
    // The wheels close, or a win of a dozen bets is celebrated first.
    log.watchWhen("the wheels end", [&] {
        return log.timeOf("the total") >= 0 && (!pilot.find("_bonusResult") || pilot.find<BigWin>());
    });
    log.runUntil("the answer", 30);
    const Seconds answer = log.timeOf("the answer");
    const std::array<int, 3> at = carousel().wheelResult().indexes;
    ASSERT_EQ(carousel().wheelResult().wheels, 3);
    // How long each wheel turns, by its index, and the half second of rest that follows.
    const Seconds turns[]{0.45 * at[0] + 6.5 + 0.5, 0.9 * at[1] + 6.5 + 0.5, 1.8 * at[2] + 7.4 + 0.5};
    const Seconds rested = (GetParam() == SlotKind::VadozOrave2 ? 4 : 2) + turns[0] + turns[1] + turns[2];
    log.run(rested + 14);
    if (GetParam() == SlotKind::VadozOrave) {
        // Each row as its wheel rests, the total 2.5 s after the last, and the wheels close 2 s later.
        log.expectTable(answer, {
                                    {2 + turns[0], "row 1"},
                                    {2 + turns[0] + turns[1], "row 2"},
                                    {rested, "row 3"},
                                    {rested + 2.5, "the total"},
                                    {rested + 4.5, "the wheels end"},
                                });
    } else {
        // The panel comes 2.5 s after the last wheel, and then a row every 2 s.
        log.expectTable(answer, {
                                    {rested + 4.5, "row 1"},
                                    {rested + 6.5, "row 2"},
                                    {rested + 8.5, "row 3"},
                                    {rested + 10.5, "the total"},
                                    {rested + 12.5, "the wheels end"},
                                });
    }
    machine.waitUntilIdle();
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_P(CloverCarousel, EachReelSoundsOnceAsItLandsAndTheScattersCallTheLastOneOn) {
    const std::string scatter =
        GetParam() == SlotKind::VadozOrave ? "sound eff_lucky_scatter_0" : "sound eff_lucky2_scatter_0";
    const std::string stop = "sound eff_reel_stop";
    const std::string expectation = "sound eff_scatter_particle";
    struct Case {
        SpinSpeed speed;
        /// How many reels sound their stop, and which of the three scatters are heard.
        int stops;
        std::array<bool, 3> scatters;
    };
    // Scatters land on the first, third and fifth reels. At the normal pace the second one has the last reel turn
    // on, heard as the fourth lands; at a fast one the first sounds as a plain stop and the third as nothing.
    for (const Case& pace :
         {Case{SpinSpeed::Normal, 2, {true, true, true}}, Case{SpinSpeed::Fast, 3, {false, false, true}}}) {
        SCOPED_TRACE(static_cast<int>(pace.speed));
        machine.chooseSpeed(pace.speed);
        ShowLog log(pilot);
        machine.spin({.outcomeClass = server::OutcomeClass::FreeSpins});
        bool turned = false;
        log.watchWhen("the reels at rest", [&] {
            turned = turned || machine.slot().reels().state() != ReelState::Idle;
            return turned && machine.slot().reels().state() == ReelState::Idle;
        });
        log.runUntil("the reels at rest");
        EXPECT_EQ(log.countOf(stop), pace.stops);
        for (int nth = 0; nth < 3; ++nth) {
            EXPECT_EQ(log.countOf(scatter + std::to_string(nth + 1)), pace.scatters[nth] ? 1 : 0) << nth;
        }
        EXPECT_EQ(log.countOf(expectation), pace.speed == SpinSpeed::Normal ? 1 : 0);
        if (pace.speed == SpinSpeed::Normal) {
            EXPECT_LT(log.timeOf(scatter + "2"), log.timeOf(expectation));
            EXPECT_LT(log.timeOf(expectation), log.timeOf(scatter + "3"));
        }
        machine.waitUntilIdle();
    }

    // A win's sound leaves the music as loud as it was.
    machine.chooseSpeed(SpinSpeed::Normal);
    machine.spin(spins::win());
    machine.waitForResult();
    machine.playUntil([&] { return isUnderWay(machine.slot().description().effects.win); }, "the win's sound");
    EXPECT_EQ(ZvAudioEngine::getInstance().getBackgroundMusicVolume(), 1);
}

TEST_P(CloverCarousel, ARunTotalOfABigWinFliesAsItsPopupClosesAndTheWheelsAreAskedForTwoSecondsLater) {
    const std::string music = GetParam() == SlotKind::VadozOrave2 ? "music bgm_lucky2_bonus" : "music bgm_lucky_normal";
    withoutLevelUps();
    machine.spin(spins::freeSpins());
    machine.next(spins::ofClass(server::OutcomeClass::BigWin));
    for (int spin = 1; spin < kRun; ++spin) {
        machine.next(lossWithoutScatters());
    }
    playUntilFreeSpinTurns(0);
    {
        // The last loss waits half a second, then the run's total is celebrated before anything else.
        ShowLog log(pilot);
        log.recordWhole();
        log.runUntil("opens BigWin", 10);
        std::vector<ShowEntry> record;
        for (const Seconds stop : kFreeSpinStops) {
            record.push_back({stop, "sound eff_reel_stop"});
        }
        // The popup silences the music and plays its own celebration.
        const Seconds opened = kFreeSpinStops.back() + 0.8 + 0.5;
        record.insert(record.end(), {{opened, "opens BigWin"},
                                     {opened, music + " volume 0"},
                                     {opened, "sound BigWin"},
                                     {opened, "BigWin start"}});
        addRecorded(log, 0, opened, "Node loop", record);
        log.expectRecord(0, record,
                         {ShowKind::Sound, ShowKind::Music, ShowKind::Timeline, ShowKind::Request, ShowKind::Popup});
    }
    const BigWin& popup = pilot.waitFor<BigWin>({}, 1);
    EXPECT_EQ(popup.bigWinMoney, machine.slot().freeSpins().totalWin());
    // As the popup goes the total's coins fly to the bar, and the wheels are asked for two seconds later.
    ShowLog log(pilot);
    log.recordWhole();
    log.ignoreBelow(popup);
    log.watchWhen("the popup goes", [&] { return !pilot.find<BigWin>(); });
    log.runUntil("posts game_bonus_special", 60);
    log.run(0.5);
    // The popup closes with its button's sound and leaves as its closing scale ends, a quarter second later.
    const Seconds closed = log.timeOf("the popup goes") - 0.25;
    std::vector<ShowEntry> record{
        {closed, "sound eff_btn"}, {closed, music + " volume 1"}, {closed + 2, "posts game_bonus_special"}};
    for (const std::string_view coins : {"Node coin_spin", "Node coin_spin_v", "sound eff_coin_short"}) {
        addRecorded(log, 0, closed, coins, record);
    }
    log.expectRecord(0, record,
                     {ShowKind::Sound, ShowKind::Music, ShowKind::Timeline, ShowKind::Request, ShowKind::Popup});
    EXPECT_EQ(log.countOf("Node coin_spin", closed) + log.countOf("Node coin_spin_v", closed), 7) << log.print();
    shot(std::string(rules::machineEntry(GetParam()).className) + "-run-total-collected");
    playUntilTheWheelsTotal();
    machine.waitUntilIdle();
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_P(CloverCarousel, AWheelIndexOffItsWheelIsCountedRoundIt) {
    winRun(machine, kRun);
    playUntilLanded(0);
    // The indexes a wheel away, below and above, and one that is no number, which reads as 0.
    std::array<int, 3> told{};
    server.rewriteAnswers(
        [&told](Json& answer) {
            Json& response = answer["response"];
            told = {std::stoi(response["first_wheel_index"].get<std::string>()),
                    std::stoi(response["second_wheel_index"].get<std::string>()), 0};
            response["first_wheel_index"] = std::to_string(told[0] + 12);
            response["second_wheel_index"] = std::to_string(told[1] - 6);
            response["third_wheel_index"] = "none";
            response["third_wheel"] = std::to_string(rules::kThirdWheelValues[0]);
        },
        {.action = "game_bonus_special"});
    playUntilTheWheelsTotal();
    EXPECT_EQ(carousel().wheelResult().indexes, told);
    expectRowsPrintWhereTheWheelsRest(3);
}

TEST_P(CloverCarousel, ASymbolWithoutAPictureKeepsTheCellAsItWasAndPaysNothing) {
    BaseIcon& icon = machine.slot().reels().at({1, 0});
    const std::string shown = icon.image();
    for (const rules::Symbol unknown : {-1, 13, 99}) {
        icon.changeIcon(unknown);
        icon.animate();
        EXPECT_EQ(icon.image(), shown);
        EXPECT_EQ(icon.animation(), nullptr);
        EXPECT_EQ(machine.slot().description().rules.pay(unknown, 5), 0);
    }
}

TEST_P(CloverCarousel, ARunThatWonNothingPlaysItsEndAndTheNormalMusicWithoutAskingForTheWheels) {
    const bool isSecond = GetParam() == SlotKind::VadozOrave2;
    const std::string music = isSecond ? "music bgm_lucky2_" : "music bgm_lucky_";
    withoutLevelUps();
    machine.spin(spins::freeSpins());
    for (int spin = 0; spin < kRun; ++spin) {
        machine.next(lossWithoutScatters());
    }
    playUntilFreeSpinTurns(0);
    ShowLog log(pilot);
    log.recordWhole();
    log.runUntil("hides _bonusOut", 30);
    log.run(1.5);

    std::vector<ShowEntry> record;
    for (const Seconds stop : kFreeSpinStops) {
        record.push_back({stop, "sound eff_reel_stop"});
    }
    // A lost spin waits half a second after its result; the second edition's end comes three seconds after that.
    const Seconds out = kFreeSpinStops.back() + 0.8 + 0.5 + (isSecond ? 3 : 0);
    const Seconds ended = log.timeOf("hides _bonusOut");
    record.push_back({out, music + "bonus_out"});
    record.push_back({out, music + (isSecond ? "bonus stops" : "normal stops")});
    record.push_back({out, "_bonusOut once"});
    record.push_back({ended + 1, music + "normal"});
    record.push_back({ended + 1, music + "bonus_out stops"});
    log.expectRecord(0, record, {ShowKind::Sound, ShowKind::Music, ShowKind::Timeline, ShowKind::Request});
    log.expectTable(0, {{out, "shows _bonusOut"}, {isSecond ? out : out + 0.333, "hides _bonusIndicator"}});
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_P(CloverCarousel, AResumedRunSpinsThreeSecondsAfterTheEntryAndCountsItsHitsOnFromTheRunsCount) {
    const bool isSecond = GetParam() == SlotKind::VadozOrave2;
    withoutLevelUps();
    winRun(machine, 3);
    playUntilLanded(3);
    pilot.restartGame();
    machine.enter(GetParam());
    ShowLog log(pilot);
    log.recordWhole();
    // The run's own music plays from the entry on, alone.
    const std::string folder = isSecond ? "Vadozorave2/sound/bgm_lucky2_" : "VadozOrave_v2/sound/bgm_lucky_";
    EXPECT_TRUE(isUnderWay(folder + (isSecond ? "bonus.mp3" : "normal.mp3")));
    EXPECT_EQ(isUnderWay(folder + "normal.mp3"), !isSecond);
    log.runUntil("_bonusHitNotice 3th", 20);
    log.run(0.5);

    std::vector<ShowEntry> record{{3, "posts game"}};
    const Seconds result = 3 + kFreeSpinStops.back() + 0.8;
    record.push_back({result, "sound eff_win"});
    log.expectRecord(0, record, {ShowKind::Music, ShowKind::Request});
    EXPECT_EQ(log.countOf("sound eff_win"), 1) << log.print();
    log.expectTable(0, {{result, "_bonusHitNotice 3th"}});
    EXPECT_EQ(spinsLeft(), 2);
}

TEST_P(CloverCarousel, AResumedRunWithNoSpinLeftAsksForItsWheelsThreeSecondsAfterTheEntry) {
    withoutLevelUps();
    winRun(machine, 2);
    playUntilLanded(0);
    pilot.restartGame();
    machine.enter(GetParam());
    ShowLog log(pilot);
    log.recordWhole();
    log.watchWhen("the wheels' answer", [&] { return carousel().wheelResult().win > 0; });
    log.runUntil("sound eff_wheel", 30);
    log.run(0.5);

    // The hits counted before leaving stand for the run's: its wheels come without a spin or a total to fly.
    const Seconds answer = log.timeOf("the wheels' answer");
    log.expectRecord(
        0,
        {{3, "posts game_bonus_special"}, {answer + (GetParam() == SlotKind::VadozOrave2 ? 4 : 2), "sound eff_wheel"}},
        {ShowKind::Sound, ShowKind::Music, ShowKind::Timeline, ShowKind::Request, ShowKind::Popup});
    EXPECT_EQ(carousel().wheelResult().wheels, 2);
    playUntilTheWheelsTotal();
    expectRowsPrintWhereTheWheelsRest(2);
    machine.playUntil([&] { return !machine.slot().freeSpins().inBonusRun(); }, "the end of the run");
    machine.waitUntilIdle();
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_P(CloverCarousel, ALineWinSoundsEachReelOnceThenItsWinAndTakesItsLinesInTurnAtEitherPace) {
    expectLineWinAtEitherPace(plainLineWin([](const rules::Evaluation& lines) { return lines.wins.size() >= 2; }));
}

TEST_P(CloverCarousel, ThreeScattersWithoutAWinAreSoundedAsTheyLandAndTheRunComesInThreeSecondsAfterTheyPlay) {
    // The first edition goes on with its normal music in free spins.
    const RunMusic music =
        GetParam() == SlotKind::VadozOrave2
            ? RunMusic{"bgm_lucky2_normal", "bgm_lucky2_bonus", "bgm_lucky2_bonus_in", "bgm_lucky2_bonus_out"}
            : RunMusic{"bgm_lucky_normal", "bgm_lucky_normal", "bgm_lucky_bonus_in", "bgm_lucky_bonus_out"};
    const std::string scatterSound =
        GetParam() == SlotKind::VadozOrave2 ? "eff_lucky2_scatter_0" : "eff_lucky_scatter_0";
    expectScattersLeadIntoTheRun(scatterSound, "eff_lucky_scatter", music);
}

TEST_P(CloverCarousel, ASpinWhoseRequestFailsIsPostedAgainTwiceThenFromTheBoxAndLandsFromItsAnswer) {
    expectAFailedSpinIsAskedAgainAndThenFromTheBox(lossWithoutScatters());
}

TEST_P(CloverCarousel, AtTheQuickPacesAFreeSpinDrawsItsLinesAtOnceMarksItsHitAndTheNextWaitsByPaceAndWin) {
    expectAWinAndALossInFreeSpinsAtTheQuickPaces({.win = plainFreeSpinWin(),
                                                  .loss = lossWithoutScatters(),
                                                  .spins = kRun,
                                                  .withTheWin = {"_bonusHitNotice 1st"}});
}

TEST_P(CloverCarousel, TheFirstThreeWinningFreeSpinsCallTheirHitsAndAFourthShowsTheNoticeQuietly) {
    withoutLevelUps();
    machine.chooseSpeed(SpinSpeed::SuperFast);
    machine.spin(spins::freeSpins());
    machine.playUntil([&] { return machine.slot().freeSpins().isBonusMode(); }, "the free spins");
    for (int spin = 0; spin < kRun; ++spin) {
        machine.next(spin < 4 ? plainFreeSpinWin() : lossWithoutScatters());
    }
    playUntilFreeSpinTurns(kRun - 1);
    ShowLog log(pilot);
    log.recordWhole();
    log.watchWhen("the last free spin", [&] { return spinsLeft() == 0; });
    log.runUntil("the last free spin", 30);
    log.run(0.3);

    // At super-fast pace every reel lands with the answer, and a win waits half a second after its result.
    const Seconds landed = kFreeSpinStops.front();
    const Seconds turn = landed + 0.8 + 0.5;
    constexpr std::string_view kNotices[]{"_bonusHitNotice 1st", "_bonusHitNotice 2nd", "_bonusHitNotice 3th"};
    std::vector<ShowEntry> record;
    for (int hit = 0; hit < 4; ++hit) {
        const Seconds start = hit * turn;
        const Seconds result = start + landed + 0.8;
        if (hit > 0) record.push_back({start, "posts game"});
        record.insert(record.end(), 5, {start + landed, "sound eff_reel_stop"});
        record.push_back({result, "sound eff_superfastWin2"});
        for (const ShowEntry& line : log.momentsWith("SuperFast", 0)) {
            if (line.at >= result - kStep / 2 && line.at <= result + kStep / 2) record.push_back(line);
        }
        if (hit < 3) record.push_back({result, std::string(kNotices[hit])});
    }
    record.push_back({4 * turn, "posts game"});
    log.expectRecord(0, record, {ShowKind::Sound, ShowKind::Music, ShowKind::Timeline, ShowKind::Request});
    EXPECT_TRUE(pilot.find("_bonusHitNotice")->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Editions, CloverCarousel, testing::Values(SlotKind::VadozOrave, SlotKind::VadozOrave2),
                         [](const auto& info) { return std::string(rules::machineEntry(info.param).className); });

class CloverCarouselII : public MachineTest {
protected:
    void SetUp() override { machine.enter(SlotKind::VadozOrave2); }
};

TEST_F(CloverCarouselII, PlaysOnTheServersStripsOfSixtyWithItsOwnPicturesAndSlidesTheReelsAwayForTheWheels) {
    EXPECT_TRUE(packages::needsDownload(SlotKind::VadozOrave)) << "the first edition's package is not needed";
    EXPECT_EQ(machine.slot().reels().strips().length(), 60);
    for (const SymbolArt& art : machine.slot().description().symbols) {
        EXPECT_TRUE(hasImage(art.picture)) << art.picture;
    }
    for (int factor = 2; factor <= 6; ++factor) {
        EXPECT_TRUE(files().exists(fmt::format("VadozOrave2_v2/icon_lucky_multi{}.png", factor)));
    }
    for (const SymbolArt& art : VadozOrave::kDescription.symbols | std::views::take(12)) {
        EXPECT_TRUE(files().exists(art.picture)) << art.picture;
    }
    machine.spin(spins::loss());
    machine.waitForResult();
    EXPECT_EQ(machine.slot().reels().strips().length(), 60);
    EXPECT_EQ(machine.shownSymbols(), serversWindow());
    EXPECT_TRUE(restsOnTheServersBalance());

    winRun(machine, 1);
    const auto reelsAt = [&](Vec2 place) {
        const Node* reels = pilot.find("_baseUi");
        return reels && reels->position() == place;
    };
    machine.playUntil([&] { return reelsAt({0, -580}); }, "the reels to slide away");
    EXPECT_EQ(pilot.find("_bonusResult"), nullptr) << "the rows come after the wheels";
    machine.playUntil([&] { return showsTheWheelsTotal(pilot); }, "the wheels' total");
    machine.playUntil([&] { return pilot.find<BaseBonusOut>(); }, "the end of the run");
    EXPECT_TRUE(reelsAt({0, 0}));
    EXPECT_TRUE(restsOnTheServersBalance());
    EXPECT_EQ(machine.slot().reels().strips().length(), 60);
}

}  // namespace
}  // namespace vorpa
