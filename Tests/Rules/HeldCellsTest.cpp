/*
 * Checks the cells that stay in place between respins: first the holder alone, then a chain on
 * small made-up strips, then the free spin strips of one machine. A chain lands a window, holds
 * the cells newly showing a wanted symbol and moves each reel on, until a landing holds nothing
 * new or the window is full. The held symbols are then put over the last landing.
 */
#include <gmock/gmock.h>

#include "Rules/HeldCells.h"
#include "Rules/Machines/VodudeReriduro.h"

namespace vorpa::rules {
namespace {

constexpr Symbol kHeld = 8;

/// Each stop `by` cells further on a strip of 25.
Stops advanced(Stops stops, int by) {
    // The stops are a copy, so the caller's stay as they were; 23 moved on by 4 becomes 2.
    for (int& stop : stops) {
        stop = wrap(stop + by, 25);
    }
    return stops;
}

TEST(HeldCells, HoldEachFreeCellOnceAndPutTheirSymbolsBackIntoAWindow) {
    HeldCells held(3, 5);
    const Window window = Window::fromRows({{1, 8, 2, 2, 8}, {8, 0, 0, 9, 1}, {3, 3, 8, 3, 3}});
    // fromRows lists the top row first while row 0 is the bottom one, so {0, 2} is the 8 in the
    // row of threes. The cells come back from the bottom row up, each row from left to right.
    EXPECT_EQ(held.holdEvery(window, {kHeld, 9}), (std::vector<Cell>{{0, 2}, {1, 0}, {1, 3}, {2, 1}, {2, 4}}));
    EXPECT_THAT(held.holdEvery(window, {kHeld, 9}), testing::IsEmpty());
    EXPECT_FALSE(held.isFull());

    Window later(3, 5);
    held.applyTo(later);
    EXPECT_EQ(later[(Cell{1, 3})], 9);
    EXPECT_EQ(later[(Cell{0, 0})], kNoSymbol);
    held.release();
    EXPECT_FALSE(held.isHeld({1, 3}));
}

TEST(HeldCells, AChainRespinsWhileALandingHoldsANewCellAndStopsWhenAllAreHeld) {
    const auto stripWith = [](std::initializer_list<int> heldCells) {
        Strip strip(25, 1);
        for (const int cell : heldCells) {
            strip[cell] = kHeld;
        }
        return strip;
    };
    // Reels of one row: the first lands on a held symbol, two cells on the first lands on another and the second on
    // its first, and two cells further on nothing new lands.
    const StripSet strips{stripWith({0, 2}), stripWith({2}), stripWith({}), stripWith({}), stripWith({})};
    const RespinChain chain = holdAndRespin(strips, {0, 0, 0, 0, 0}, 1, {kHeld}, 2);
    ASSERT_EQ(chain.steps.size(), 3u);
    EXPECT_EQ(chain.steps[0].held, (std::vector<Cell>{{0, 0}}));
    EXPECT_EQ(chain.steps[1].stops, (Stops{2, 2, 2, 2, 2}));
    EXPECT_EQ(chain.steps[1].held, (std::vector<Cell>{{0, 1}}))
        << "a held cell that its symbol lands in again is no new one";
    EXPECT_THAT(chain.steps[2].held, testing::IsEmpty());
    EXPECT_EQ(chain.window, Window::fromRows({{8, 8, 1, 1, 1}}));

    const RespinChain full = holdAndRespin(StripSet(5, stripWith({0})), {0, 0, 0, 0, 0}, 1, {kHeld}, 2);
    EXPECT_EQ(full.steps.size(), 1u) << "every cell is held at once";
    EXPECT_TRUE(full.held.isFull());
}

TEST(HeldCells, RainbowPumpkinsLockAndEveryFreeSpinReelTurnsTwoCellsOnUntilNoneIsNew) {
    for (int first = 0; first < 25; ++first) {
        const Stops stops{first, (first + 7) % 25, (first + 13) % 25, (first + 3) % 25, (first + 19) % 25};
        const RespinChain chain = rainbowRespins(stops);
        ASSERT_FALSE(chain.steps.empty());
        // The window has 15 cells and each landing but the last must hold a new one, so a chain
        // cannot be longer.
        EXPECT_LE(chain.steps.size(), 15u);
        HeldCells held(3, 5);
        for (std::size_t step = 0; step < chain.steps.size(); ++step) {
            EXPECT_EQ(chain.steps[step].stops, advanced(stops, 2 * static_cast<int>(step)));
            const Window landed(kVodudeReriduroFreeSpinStrips, chain.steps[step].stops, 3);
            // A second holder replays the landings on its own and must find the same new cells in
            // the same order.
            EXPECT_EQ(held.holdEvery(landed, {kRainbowPumpkin}), chain.steps[step].held);
            const bool isLast = step + 1 == chain.steps.size();
            EXPECT_EQ(isLast, chain.steps[step].held.empty() || held.isFull()) << "step " << step;
        }
        Window final(kVodudeReriduroFreeSpinStrips, chain.steps.back().stops, 3);
        held.applyTo(final);
        EXPECT_EQ(chain.window, final);
    }
}

}  // namespace
}  // namespace vorpa::rules
