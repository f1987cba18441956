#include <array>

#include "Classes/TopBar/TopMenu.h"
#include "Classes/Tournaments/GameTournamentUI.h"
#include "Engine/Scene/Node.h"
#include "Rules/MachineCatalogue.h"
#include "Tests/Support/MachineTest.h"
#include "Tests/Support/ShowClock.h"

namespace vorpa {
namespace {

using rules::Window;

/// What a player sees and hears as a machine opens with nothing under way: its normal music and the frame's own
/// moments, the parts of its features hidden, and whatever it turns by itself.
struct FreshEntryRow {
    SlotKind kind;
    std::string_view music;
    std::vector<std::string_view> hidden;
    /// The symbol that each reel shows in every row before the first spin.
    std::array<rules::Symbol, 5> firstLook;
    /// What shows or hides by itself after the first step, the top menu's and the tournament tab's own left out.
    std::vector<ShowEntry> later;
};

/// Reel c shows symbol c.
constexpr std::array<rules::Symbol, 5> kReelNumbers{0, 1, 2, 3, 4};

/// The jackpot display turns a page every 3 s, a tenth of a second after the entry first: two of its six lower
/// jackpots at a time, the top one always shown.
std::vector<ShowEntry> theJackpotPages() {
    std::vector<ShowEntry> moments;
    const auto turn = [&](Seconds at, std::array<int, 2> shown, std::array<int, 2> hidden) {
        for (const int count : hidden) {
            moments.push_back({at, fmt::format("hides _jackpot_x{}_Sprite", count)});
            moments.push_back({at, fmt::format("hides _jackpot_x{}_Label", count)});
        }
        for (const int count : shown) {
            moments.push_back({at, fmt::format("shows _jackpot_x{}_Sprite", count)});
            moments.push_back({at, fmt::format("shows _jackpot_x{}_Label", count)});
        }
    };
    turn(0.1, {6, 5}, {8, 7});
    turn(3.1, {4, 3}, {6, 5});
    turn(6.1, {8, 7}, {4, 3});
    return moments;
}

class FreshEntry : public MachineTest, public testing::WithParamInterface<FreshEntryRow> {};

TEST_P(FreshEntry, HasItsWholeRecord) {
    const FreshEntryRow& row = GetParam();
    ShowLog log(pilot);
    const Seconds entry = enterAfterALogin(log, row.kind, kStep);
    // The top menu and the tournament's tab count their own time, which their tests hold.
    log.ignoreBelow(*pilot.find<TopMenu>());
    log.ignoreBelow(*pilot.find<GameTournamentUI>());
    log.run(7);
    const std::string_view root = rules::machineEntry(row.kind).className;
    std::vector<ShowEntry> record = theEntrysFrame(root, row.music, WayIn::FromALogin);
    for (const std::string_view action : {"login", "user_info loading", "enter_game"}) {
        record.push_back({kStep, fmt::format("posts {}", action)});
    }
    log.expectRecord(entry, record, {ShowKind::Sound, ShowKind::Music, ShowKind::Timeline, ShowKind::Request});
    // The first step adds the whole scene; from the next on, nothing shows, hides or changes its text but what the
    // row lists.
    constexpr Seconds kSettled = 2 * kStep;
    std::vector<ShowEntry> later;
    for (const ShowEntry& moment : row.later)
        later.push_back({moment.at - kSettled, moment.what});
    log.expectRecord(entry + kSettled, later, {ShowKind::Visibility, ShowKind::Text, ShowKind::Button});
    for (const std::string_view name : row.hidden) {
        const Node* node = machine.slot().findChild(name);
        ASSERT_TRUE(node) << name;
        EXPECT_FALSE(node->isVisible()) << name;
    }
    shot(fmt::format("{}-fresh-entry", root));
    Window firstLook(3, 5);
    for (int column = 0; column < 5; ++column) {
        for (int place = 0; place < 3; ++place)
            firstLook[{place, column}] = row.firstLook[column];
    }
    EXPECT_EQ(machine.shownSymbols(), firstLook);
}

INSTANTIATE_TEST_SUITE_P(
    , FreshEntry,
    testing::Values(FreshEntryRow{SlotKind::VadozOrave,
                                  "bgm_lucky_normal",
                                  {"_bonusResult", "_multiplyEffect", "_bonusIn", "_bonusOut", "_bonusHitNotice",
                                   "_bonusIndicator", "_scatterEffect1"},
                                  kReelNumbers},
                    FreshEntryRow{SlotKind::VadozOrave2,
                                  "bgm_lucky2_normal",
                                  {"_bonusResult", "_multiplyEffect", "_bonusIn", "_bonusOut", "_bonusHitNotice",
                                   "_bonusIndicator", "_scatterEffect1"},
                                  kReelNumbers},
                    FreshEntryRow{SlotKind::DovedUrudOdoda,
                                  "bgm_night_normal",
                                  {"_bonusBackground", "_bonusIn", "_bonusOut", "_selectIn", "_bonusSelectMode",
                                   "_bonusIndicator", "_scatterEffect1"},
                                  {7, 9, 9, 9, 6},
                                  theJackpotPages()},
                    FreshEntryRow{SlotKind::VodudeReriduro,
                                  "bgm_spooky_normal",
                                  {"_bonusBackground", "_bonusIn", "_bonusOut", "_bonusIndicator", "_scatterEffect1"},
                                  kReelNumbers},
                    FreshEntryRow{SlotKind::DuduDodaVavo,
                                  "gems_bgm",
                                  {"_gemsUI", "_multiplyProgress", "_multiplyResult", "_bonusIndicator"},
                                  kReelNumbers}),
    [](const auto& row) { return std::string(rules::machineEntry(row.param.kind).className); });

}  // namespace
}  // namespace vorpa
