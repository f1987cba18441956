/*
 * Checks the reading and writing of values on their own, without a stage. Tables of inputs cover
 * numbers and amounts, and single cases cover nested access and waits.
 */
#include <limits>

#include <gmock/gmock.h>

#include "Classes/Core/Countdown.h"
#include "Classes/Core/ServerValue.h"
#include "Classes/Core/Text.h"

namespace vorpa {
namespace {

using testing::ElementsAre;

TEST(ServerValue, ReadsNumbersFromWhateverComes) {
    // No row yields -7 by reading, so the fallback can be told from a number. Text such as abc
    // reads as 0, while null, true, arrays and objects give the fallback.
    constexpr int kFallback = -7;
    using Int = std::numeric_limits<int>;
    using Wide = std::numeric_limits<Chips>;
    const struct {
        const char* json;
        int asInt;
        Chips asChips;
    } cases[] = {
        {R"("42")", 42, 42},
        {R"(" -12abc")", -12, -12},
        {R"("abc")", 0, 0},
        {"42", 42, 42},
        {"2.9", 2, 2},
        {R"("5000000000")", Int::max(), 5'000'000'000},
        {R"("99999999999999999999999")", Int::max(), Wide::max()},
        {"18446744073709551615", Int::max(), Wide::max()},
        {"-1e300", Int::min(), Wide::min()},
        {R"("")", kFallback, kFallback},
        {"null", kFallback, kFallback},
        {"true", kFallback, kFallback},
        {"[1]", kFallback, kFallback},
        {R"({"a":1})", kFallback, kFallback},
    };
    // Fractions are dropped, and a value beyond a type stops at its end: 5,000,000,000 becomes the
    // largest int but passes whole as Chips.
    for (const auto& [json, asInt, asChips] : cases) {
        EXPECT_EQ(ServerValue::parse(json).toInt(kFallback), asInt) << json;
        EXPECT_EQ(ServerValue::parse(json).toChips(kFallback), asChips) << json;
    }
    EXPECT_EQ(ServerValue::ofText("nan").toDouble(), 0);
    EXPECT_EQ(ServerValue::ofText("1e999").toDouble(), std::numeric_limits<double>::max());
}

TEST(ServerValue, LooksIntoAnyShapeAndOutlivesTheWhole) {
    ServerValue whole = ServerValue::parse(R"({"rows":[{"id":"1"},null,7],"reel":"3,0,12","name":"x"})");
    const ServerValue rows = whole["rows"];
    EXPECT_THAT(whole["reel"].toInts(), ElementsAre(3, 0, 12));
    EXPECT_FALSE(whole["name"]["deeper"][0]);
    EXPECT_FALSE(whole[0]);
    EXPECT_TRUE(whole["name"].items().empty());
    EXPECT_TRUE(rows.members().empty());

    // rows has to hold on to its part of the document, because the whole is let go here.
    whole = {};
    EXPECT_EQ(rows[0]["id"].toText(), "1");
    EXPECT_THAT(rows.toInts(), ElementsAre(0, 0, 7));
    // A null, an index past the end, a negative index and a name used on an array all read as
    // false instead of failing.
    EXPECT_FALSE(rows[1] || rows[3] || rows[-1] || rows["id"]);
}

TEST(Text, WritesAmounts) {
    const struct {
        Chips value;
        const char* plain;
        const char* abbreviated;
    } cases[] = {
        {999, "999", "999"},
        {-5000, "-5000", "-5000"},
        {1000, "1,000", "1K"},
        {1005, "1,005", "1.005K"},
        {1500, "1,500", "1.5K"},
        {1'050'000, "1,050,000", "1.05M"},
        {1'000'500, "1,000,500", "1.0M"},
        {9'876'543, "9,876,543", "9.876M"},
        {1'000'000'500, "1,000,000,500", "1B"},
        {2'500'000'000, "2,500,000,000", "2.5B"},
    };
    // Digits past the third decimal are cut off, not rounded: 9,876,543 gives 9.876M. The -5000
    // row gets neither a comma nor a letter.
    for (const auto& [value, plain, abbreviated] : cases) {
        EXPECT_EQ(moneyString(value), plain);
        EXPECT_EQ(moneyString(value, false, true), abbreviated);
    }
    EXPECT_EQ(moneyString(1'999'999, true, true, true), "$1M");
    EXPECT_EQ(moneyString(4.5f), "4.50");
    EXPECT_EQ(Std::to_string(2'500'000.0), "2.5e+06");
}

TEST(Text, WritesWaits) {
    // 3,700 seconds are 1 hour, 1 minute and 40 seconds; the hour is dropped.
    EXPECT_EQ(minutesAndSeconds(3700), "01:40");
    EXPECT_EQ(hoursMinutesAndSeconds(43'199), "11:59:59");
    EXPECT_EQ(hoursMinutesAndSeconds(-5), "00:00:00");
}

}  // namespace
}  // namespace vorpa
