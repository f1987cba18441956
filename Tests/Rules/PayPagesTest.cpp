/*
 * Holds the strips of the machines against what is said of them: on which reels a symbol can land.
 * A table pairs each saying with a machine's rules, one of its strip sets and a symbol;
 * reelsHolding collects the reels where that symbol occurs, and the two sets must be equal, so a
 * symbol on one reel too many fails just like a missing one. Two sayings about a reel that holds
 * nothing but wilds need a look at every stop and are checked after the table.
 */
#include <algorithm>
#include <set>

#include <gtest/gtest.h>

#include "Rules/Machines/Classic.h"
#include "Rules/Machines/DazariZuru.h"
#include "Rules/Machines/DazevazAdiviviv.h"
#include "Rules/Machines/DoredeZave.h"
#include "Rules/Machines/DovedUrudOdoda.h"
#include "Rules/Machines/Ridide.h"
#include "Rules/Machines/VadozOrave2.h"
#include "Rules/Machines/VeridaDerOdaver.h"
#include "Rules/Machines/VodudeReriduro.h"
#include "Rules/Machines/VorpaHitStars.h"
#include "Rules/Machines/Vuviroraduz.h"

namespace vorpa::rules {
namespace {

/// The reels, counted from 0, on which a strip set holds `symbol` at least once.
std::set<int> reelsHolding(const StripSet& strips, Symbol symbol) {
    std::set<int> reels;
    for (std::size_t reel = 0; reel < strips.size(); ++reel) {
        // One stop is enough for a reel to count; how often the symbol stands on the strip makes
        // no difference here.
        if (std::ranges::find(strips[reel], symbol) != strips[reel].end()) reels.insert(static_cast<int>(reel));
    }
    // Empty if the symbol is on no reel, which the table uses to say that it can't land at all in
    // that strip set.
    return reels;
}

// What the machines' pay pages say of where a symbol lands: the reels named there, and none besides, hold it.
TEST(PayPages, TheReelsThatThePagesNameAreTheOnesThatHoldTheSymbol) {
    struct Case {
        const char* saying;
        // A reference, so the table reads the machines' own rules; changing a machine's strips is
        // what makes a row fail.
        const MachineRules& rules;
        int set;
        Symbol symbol;
        // Counted from 0, while the sayings count from 1: "reel 3 alone" is {2}, and "reels 1, 3
        // and 5" is {0, 2, 4}.
        std::set<int> reels;
    };
    // Machines that share their rules share a row, as the sayings with two names show. The normal
    // and the free-spin strips are separate sets, so a saying about both needs two rows: symbol 1
    // of kRidide is on no reel in the first and on the middle one in the second.
    const Case cases[]{
        {"Clover Carousel: the money bag lands on reel 3 alone",
         kVadozOrave,
         kNormalStrips,
         kVadozOraveMultiplier,
         {2}},
        {"Clover Carousel: and in free spins", kVadozOrave, kFreeSpinStrips, kVadozOraveMultiplier, {2}},
        {"Clover Carousel II: the clover lands on reel 3 alone",
         kVadozOrave2,
         kNormalStrips,
         kVadozOraveMultiplier,
         {2}},
        {"Clover Carousel: carousels on reels 1, 3 and 5", kVadozOrave, kNormalStrips, kVadozOraveScatter, {0, 2, 4}},
        {"Big Top Parade and Lilypad Crown: the multiplying wild comes in free spins only",
         kRidide,
         kNormalStrips,
         1,
         {}},
        {"Big Top Parade and Lilypad Crown: on the middle reel", kRidide, kFreeSpinStrips, 1, {2}},
        {"Big Top Parade and Lilypad Crown: three scatters on reels 1, 3 and 5", kRidide, kNormalStrips, 11, {0, 2, 4}},
        {"Ring of Embers: the ring lands on the middle reel alone",
         kDazariZuru,
         kNormalStrips,
         kDazariZuruMultiplier,
         {2}},
        {"Ring of Embers: and in free spins", kDazariZuru, kFreeSpinStrips, kDazariZuruMultiplier, {2}},
        {"Ring of Embers: scatters on reels 1, 3 and 5", kDazariZuru, kNormalStrips, 11, {0, 2, 4}},
        {"Gingerbread Trail: Hansel comes only on the middle reel",
         kVeridaDerOdaver,
         kNormalStrips,
         hansel::kHansel,
         {2}},
        {"Gingerbread Trail: houses on reels 1, 3 and 5", kVeridaDerOdaver, kNormalStrips, 10, {0, 2, 4}},
        {"Neon Boulevard and Penthouse Suite: scatters on reels 1, 3 and 5", kClassic, kNormalStrips, 10, {0, 2, 4}},
        {"Cactus Gulch: scatters on reels 1, 3 and 5", kVuviroraduz, kNormalStrips, 10, {0, 2, 4}},
        {"Cactus Gulch: the free spins' middle reel is all wilds that multiply",
         kVuviroraduz,
         kFreeSpinStrips,
         11,
         {2}},
        {"Lantern Hollow: a bomb on reel 1, 3 or 5", kVodudeReriduro, kNormalStrips, kPumpkinBomb, {0, 2, 4}},
        {"Lantern Hollow: ghosts on reels 1, 3 and 5",
         kVodudeReriduro,
         kNormalStrips,
         kVodudeReriduroScatter,
         {0, 2, 4}},
        {"Mirrorball: bonus on reels 1, 3 and 5", kDovedUrudOdoda, kNormalStrips, kDovedUrudOdodaScatter, {0, 2, 4}},
        {"Mirrorball: mirror balls on reels 2, 3 and 4",
         kDovedUrudOdoda,
         kNormalStrips,
         kDovedUrudOdodaJackpot,
         {1, 2, 3}},
        {"Thunder Throne: jars on the first three reels", kDoredeZave, kNormalStrips, kDoredeZaveJar, {0, 1, 2}},
        {"Crimson Manor: the count on every reel",
         kDazevazAdiviviv,
         kNormalStrips,
         kDazevazAdivivivWild1,
         {0, 1, 2, 3, 4}},
        {"Crimson Manor: blood moons on reels 1, 3 and 5",
         kDazevazAdiviviv,
         kNormalStrips,
         kDazevazAdivivivScatter,
         {0, 2, 4}},
        {"Vorpa Hit Stars: stars on the first three reels",
         kVorpaHitStars,
         kNormalStrips,
         kVorpaHitStarsOneStar,
         {0, 1, 2}},
        {"Vorpa Hit Stars: free-spin stars on the first four",
         kVorpaHitStars,
         kNormalStrips,
         kVorpaHitStarsScatter,
         {0, 1, 2, 3}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(reelsHolding(c.rules.strips[c.set], c.symbol), c.reels) << c.saying;
    }

    // "The fifth reel is always WILD", and the middle reel of Cactus Gulch's free spins holds nothing but its wilds.
    for (const int set : {kNormalStrips, kFreeSpinStrips}) {
        // Index 4 is the fifth reel. Both sets are looked at because "always" covers the free
        // spins too.
        EXPECT_TRUE(
            std::ranges::all_of(kVorpaHitStars.strips[set][4], [](Symbol s) { return s == kVorpaHitStarsWild; }));
    }
    // The table only shows that 11 is confined to this reel; here every stop has to be one of the
    // four wilds, 11 to 14, so a single ordinary symbol would fail.
    EXPECT_TRUE(
        std::ranges::all_of(kVuviroraduz.strips[kFreeSpinStrips][2], [](Symbol s) { return s >= 11 && s <= 14; }));
}

}  // namespace
}  // namespace vorpa::rules
