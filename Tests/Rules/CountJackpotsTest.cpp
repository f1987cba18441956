/*
 * Pins jackpot labels to the chip for two machines: one adds a multiple of the bet to a share of
 * the pool and cuts the result, the other scales the pool by the bet in single precision and
 * rounds.
 */
#include <gtest/gtest.h>

#include "Rules/Machines/DovedUrudOdoda.h"
#include "Rules/Machines/DuveroveruzOrera.h"

namespace vorpa::rules {
namespace {

TEST(CountJackpots, ALabelIsTheBetsPartAndThePoolsShareCutToAChip) {
    const CountJackpots& jackpots = kDovedUrudOdodaJackpots;
    struct Case {
        Chips bet;
        Chips pool;
        std::array<Chips, 7> labels;  // for 9 down to 3
    };
    const Case cases[]{
        {25'000, 0, {7'500'000, 1'250'000, 500'000, 250'000, 100'000, 50'000, 25'000}},
        {100'000, 12'345'678, {36'049'382, 6'728'394, 2'432'098, 1'259'259, 486'419, 251'851, 134'567}},
        // A pool beyond 32 bits is read whole.
        {25'000,
         10'000'000'000,
         {4'907'500'000, 1'401'250'000, 350'500'000, 210'250'000, 70'100'000, 42'050'000, 28'025'000}},
    };
    for (const Case& test : cases) {
        for (int count = 9; count >= 3; --count) {
            // For 9 at a bet of 100,000 the bet gives 30,000,000 and 49% of 12,345,678 gives
            // 6,049,382.2, which is cut: 36,049,382.
            EXPECT_EQ(jackpots.label(count, test.bet, test.pool), test.labels[9 - count]) << count;
        }
    }
    EXPECT_EQ(jackpots.label(2, 25'000, 1'000'000), 0);
    EXPECT_EQ(jackpots.label(10, 25'000, 1'000'000), 0);
    EXPECT_EQ(jackpots.betPart(9, 25'000), 7'500'000);
}

TEST(CountJackpots, AJackpotOfThePoolByTheBetIsWorkedInSinglePrecision) {
    const CountJackpots& jackpot = kDuveroveruzOreraJackpots;
    // Float holds numbers of this size in steps of 8, so 123,456,789 turns into 123,456,792.
    EXPECT_EQ(jackpot.label(3, 16'000'000, 123'456'789), 123'456'792);
    EXPECT_EQ(jackpot.label(3, 400'000, 1'000'000'000), 25'000'000);
    EXPECT_EQ(jackpot.label(3, 40, 1'000'000), 3);
    EXPECT_EQ(jackpot.label(2, 40'000, 8'000'000'000), 0);
}

}  // namespace
}  // namespace vorpa::rules
