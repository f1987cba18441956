/*
 * Measures what is drawn on a running machine's screen and checks that badges, panels, popups,
 * coins and symbols do not cover one another. The helpers turn a node tree into one rectangle:
 * solidPart reads a sprite's pixels, solidBounds carries the result to the screen and joins it
 * with the visible children, and overlap compares two such rectangles. A test enters a machine,
 * brings about the show it needs, waits for the nodes to come in and then measures, since a
 * rectangle taken earlier would be out of date.
 */
#include <fmt/format.h>

#include "Classes/Core/GameInfo.h"
#include "Classes/Games/BaseLineDrawer.h"
#include "Classes/Widgets/CollectChipEffect.h"
#include "Classes/Widgets/CropNode.h"
#include "Engine/Graphics/Pixels.h"
#include "Engine/Graphics/Texture.h"
#include "Engine/Nodes/Button.h"
#include "Engine/Nodes/Sprite.h"
#include "Host/Screen.h"
#include "Rules/Levels.h"
#include "Server/Machines/MachineRegistry.h"
#include "Tests/Support/MachineTest.h"

namespace vorpa {
namespace {

// An empty rectangle is passed over instead of joined, so its position cannot stretch the result:
// a node without a solid part of its own leaves just what its children cover.
Rect united(const Rect& a, const Rect& b) {
    if (a.isEmpty()) return b;
    if (b.isEmpty()) return a;
    const float left = std::min(a.left(), b.left());
    const float bottom = std::min(a.bottom(), b.bottom());
    return {{left, bottom}, {std::max(a.right(), b.right()) - left, std::max(a.top(), b.top()) - bottom}};
}

/// The part of a picture that is at least half opaque, in the sprite's own units: its soft shadow and glow are left
/// out.
Rect solidPart(const Sprite& sprite) {
    const SpriteFrame& frame = sprite.frame();
    if (!frame) return {};
    Pixels& pixels = frame.texture->pixels();
    if (!pixels.surface) return {};
    // The edges start inside out, so the first solid pixel sets all four; if none is found, right
    // stays -1 and the empty rectangle is returned below.
    int left = frame.area.width, right = -1, top = frame.area.height, bottom = -1;
    for (int y = 0; y < frame.area.height; ++y) {
        const std::uint32_t* row = rowOf(*pixels.surface, frame.area.y + y) + frame.area.x;
        for (int x = 0; x < frame.area.width; ++x) {
            if ((row[x] >> 24) < 128) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < 0) return {};
    const Size size = sprite.contentSize();
    const float across = size.width / frame.area.width;
    const float up = size.height / frame.area.height;
    // Picture rows count down from the top while node heights count up from the bottom, hence the
    // flip. With a frame 10 rows high shown 20 units high and rows 2 to 6 solid, the rectangle
    // starts at (10 - 1 - 6) * 2 = 6 and is (6 - 2 + 1) * 2 = 10 high.
    return {{left * across, (frame.area.height - 1 - bottom) * up},
            {(right - left + 1) * across, (bottom - top + 1) * up}};
}

/// What a node and its shown descendants cover on the screen with their solid parts.
Rect solidBounds(const Node& node) {
    // Sprites count with their solid pixels and buttons with their whole bounds; another kind of
    // node adds nothing itself, but its children are still searched. Visibility is tested on the
    // children, so the node passed in is measured even when it is hidden.
    Rect covered;
    if (const auto* sprite = dynamic_cast<const Sprite*>(&node)) {
        covered = node.toWorldTransform().bounds(solidPart(*sprite));
    } else if (dynamic_cast<const Button*>(&node)) {
        covered = node.worldBounds();
    }
    for (const Ref<Node>& child : node.children()) {
        if (child->isVisible()) covered = united(covered, solidBounds(*child));
    }
    return covered;
}

bool overlap(const Rect& a, const Rect& b) {
    return !a.intersection(b).isEmpty();
}

std::string describe(const Rect& rect) {
    return fmt::format("[{}..{} x {}..{}]", rect.left(), rect.right(), rect.bottom(), rect.top());
}

class MachineScreen : public MachineTest {
protected:
    Rect reelsWindow() const { return machine.slot().cabinet().iconsNode->worldBounds(); }
};

TEST_F(MachineScreen, EveryLineNumberOfEveryMachineStandsClearOfTheOthersAndOfThePanels) {
    // The remainder is what has passed of the present round: at 590 the skip is 11, at 0 it is
    // 601. Either way the clock ends 1 past the start of a round.
    pilot.skipTime(600 - server.now() % 600 + 1);  // to the start of a tournament's round
    for (const SlotKind kind : server::builtMachines()) {
        const std::string name{rules::machineEntry(kind).className};
        machine.enter(kind);
        // A machine may open with a show of its own before its controls come in.
        pilot.waitFor([&] { return !machine.slot().isSpinning(); }, "the machine's entry");
        const int lines = machine.slot().description().rules.linesRead();
        auto& drawer = pilot.waitFor<BaseLineDrawer>();
        for (int line = 0; line < lines; ++line)
            drawer.drawLine(line, false);
        // Opens the auto-play menu, one of the panels measured below; the same tap at the end of
        // the loop shuts it before the next machine is entered.
        pilot.tap("auto");
        pilot.wait(0.5);

        // The reels' STOP stands where SPIN does.
        const std::pair<std::string_view, Rect> panels[]{
            {"the tournament panel", solidBounds(pilot.waitFor<Node>("_tournamentMenuNode"))},
            {"SPIN and STOP", solidBounds(pilot.waitFor<Node>("spin"))},
            {"AUTO", solidBounds(pilot.waitFor<Node>("auto"))},
            {"the auto-play menu", solidBounds(pilot.waitFor<Node>("_autoSpinCount"))},
        };
        const std::vector<Node*> badges = pilot.findAll("badge");
        // Two badges to a line. With fewer found, the comparisons below would pass without having
        // looked at them all, so the test stops here.
        ASSERT_EQ(badges.size(), 2u * lines) << name;
        for (std::size_t a = 0; a < badges.size(); ++a) {
            const Rect badge = solidBounds(*badges[a]);
            for (std::size_t b = a + 1; b < badges.size(); ++b) {
                EXPECT_FALSE(overlap(badge, solidBounds(*badges[b])))
                    << name << ": badges " << describe(badge) << " and " << describe(solidBounds(*badges[b]));
            }
            for (const auto& [panel, covered] : panels) {
                EXPECT_FALSE(overlap(badge, covered))
                    << name << ": a badge " << describe(badge) << " lies under " << panel << " " << describe(covered);
            }
        }
        shot("lines-" + name);
        pilot.tap("auto");
    }
}

TEST_F(MachineScreen, ALevelUpDuringAWinCoversNoReelAndItsCoinsLeaveItsBonusInSight) {
    machine.enter(SlotKind::Classic);
    server.edit([](server::Player& player) { player.exp = rules::kLevelStarts[2] - 1; });
    machine.spin(spins::win(3));
    Node& box = pilot.waitFor<Node>("_levelUpBox/_levelUpBox");
    const Node& bonus = pilot.waitFor<Node>("_bonusBMLabel");
    int steps = 0;
    bool sawCoins = false;
    // The box is looked up again before it is measured, because the reference to it is good only
    // while the box is in the scene. The limit of 400 steps ends the loop if it does not go away.
    while (pilot.find("_levelUpBox/_levelUpBox") && steps < 400) {
        const Rect covered = solidBounds(box);
        EXPECT_FALSE(overlap(covered, reelsWindow())) << describe(covered);
        for (const CollectChipEffect* flight : pilot.findAll<CollectChipEffect>()) {
            for (const Ref<Node>& coin : flight->children()) {
                if (!coin->isVisible()) continue;
                sawCoins = true;
                EXPECT_FALSE(overlap(solidBounds(*coin), solidBounds(bonus))) << "a coin over the bonus";
            }
        }
        if (++steps == 40) shot("level-up");
        pilot.step();
    }
    // Without these two, a run in which no coin flew or the box closed at once would pass with
    // next to nothing compared.
    EXPECT_TRUE(sawCoins);
    EXPECT_GT(steps, 100);
}

TEST_F(MachineScreen, EveryMachinesLevelUpBoxLeavesItsControlsInSight) {
    for (const SlotKind kind : server::builtMachines()) {
        const std::string name{rules::machineEntry(kind).className};
        machine.enter(kind);
        pilot.waitFor([&] { return !machine.slot().isSpinning(); }, "the machine's entry");
        // The player keeps the levels gained on the machines before, so the target is worked out
        // from the present level: at level 3 it is one point below entry 4.
        server.edit([](server::Player& player) { player.exp = rules::kLevelStarts[player.level + 1] - 1; });
        machine.spin(spins::loss());
        Node& box = pilot.waitFor<Node>("_levelUpBox/_levelUpBox");
        pilot.wait(0.7);
        const Rect covered = solidBounds(box);
        for (const char* control : {"spin", "auto", "payTable", "bet", "speed", "exit"}) {
            for (const Node* shown : screen::shownNodes(control)) {
                EXPECT_FALSE(overlap(covered, solidBounds(*shown)))
                    << name << ": the box " << describe(covered) << " covers " << control << " "
                    << describe(solidBounds(*shown));
            }
        }
        shot("level-up-" + name);
        machine.waitUntilIdle();
    }
}

TEST_F(MachineScreen, TheQuickBonusIsAnnouncedWithoutCoveringTheReels) {
    GameInfo::setQuickBonusLeftTime(0);
    machine.enter(SlotKind::Classic);
    Node& box = pilot.waitFor<Node>("_quickBonusBox");
    pilot.wait(0.5);
    shot("quick-bonus");
    const Rect covered = solidBounds(box);
    EXPECT_FALSE(overlap(covered, reelsWindow())) << describe(covered);
}

TEST_F(MachineScreen, ThunderThronesKeystoneStandsWholeBetweenTheBarAndTheReels) {
    machine.enter(SlotKind::DoredeZave);
    pilot.waitFor([&] { return !machine.slot().isSpinning(); }, "the machine's entry");
    const Rect bar = solidBounds(pilot.waitFor<Node>("topBar"));
    const Rect screenArea{{0, 0}, {1136, 640}};
    std::vector<Rect> onScreen;
    // Keystones may also stand outside the screen; those are dropped, and exactly one must be
    // left.
    for (const Node* keystone : pilot.findAll("keystone")) {
        const Rect covered = solidBounds(*keystone);
        if (overlap(covered, screenArea)) onScreen.push_back(covered);
    }
    ASSERT_EQ(onScreen.size(), 1u);
    const Rect keystone = onScreen.front();
    EXPECT_FALSE(overlap(keystone, bar)) << describe(keystone) << " under the bar " << describe(bar);
    for (const BaseIcon* icon : machine.slot().reels().visibleIcons()) {
        EXPECT_FALSE(overlap(keystone, solidBounds(*icon))) << describe(keystone) << " over a symbol";
    }
    shot("DoredeZave-keystone");
}

// Between blanks, Vorpa Hit Stars' symbols are taller than their cells: each that the window shows is whole in it,
// with the symbols on the top and bottom rows or with one in the middle and the next ones beyond the window.
TEST_F(MachineScreen, VorpaHitStarsShowsEveryRestingSymbolWholeOrNotAtAll) {
    machine.enter(SlotKind::VorpaHitStars);
    const Node& window = *machine.slot().cabinet().iconsNode;
    const Rect shown = window.worldBounds();
    const auto expectWholeOrNotAtAll = [&](std::string_view spin) {
        for (const Ref<Node>& child : window.children()) {
            const auto* icon = dynamic_cast<const BaseIcon*>(child.get());
            if (!icon || !icon->isVisible()) continue;
            const Rect covered = solidBounds(*icon);
            // Two kinds of symbol are passed over: one without a solid pixel, and one that lies
            // wholly beyond the window.
            if (covered.isEmpty() || !overlap(covered, shown)) continue;
            // A symbol is whole when cutting it to the window changes nothing. With a window from
            // 0 to 300, a symbol from 250 to 350 is cut to 250..300 and fails. Comparing the texts
            // puts both rectangles into the failure message.
            EXPECT_EQ(describe(covered.intersection(shown)), describe(covered))
                << spin << ": symbol " << icon->value << " cut by the window " << describe(shown);
        }
        shot(fmt::format("VorpaHitStars-rest-{}", spin));
    };
    for (const int stop : {0, 1}) {
        machine.spin({.stops = {stop, stop, stop, stop, 0}});
        machine.waitUntilIdle();
        expectWholeOrNotAtAll(stop == 0 ? "middle" : "top-and-bottom");
    }
    // The tall wilds of free spins, which a multiplied run keeps turning for longer, land whole too.
    machine.spin(spins::freeSpins());
    machine.playUntil([&] { return machine.slot().freeSpins().isBonusMode(); }, "the free spins");
    machine.next({.outcomeClass = server::OutcomeClass::GoodWin,
                  .where = [](const server::Outcome& outcome) { return outcome.member("isMultiHit") == 1; }});
    machine.waitForReels();
    expectWholeOrNotAtAll("multiplied");
    machine.waitUntilIdle();
}

}  // namespace
}  // namespace vorpa
