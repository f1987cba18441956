#include "Classes/Core/Text.h"

#include <iterator>

namespace vorpa {
namespace {

struct Unit {
    Chips size;
    char suffix;
};

constexpr Chips kThousand = 1000;
constexpr Unit kBillions{1'000'000'000, 'B'};
constexpr Unit kMillions{1'000'000, 'M'};
constexpr Unit kThousands{kThousand, 'K'};

/// Written from the last digit back, without the formatting library: a counting figure asks for one each step.
std::string withCommas(Chips value) {
    if (value < kThousand) return std::to_string(value);
    constexpr Chips kBase = 10;
    constexpr int kGroup = 3;
    char text[32];
    char* const end = std::end(text);
    char* first = end;
    for (int inGroup = 0; value > 0; value /= kBase, ++inGroup) {
        if (inGroup == kGroup) {
            *--first = ',';
            inGroup = 0;
        }
        *--first = static_cast<char>('0' + value % kBase);
    }
    return {first, end};
}

std::string abbreviated(Chips value, bool noDecimals) {
    if (value < kThousand) return std::to_string(value);
    const Unit unit = value >= kBillions.size ? kBillions : value >= kMillions.size ? kMillions : kThousands;
    const Chips remainder = value % unit.size;
    const Chips thousandths = remainder / (unit.size / kThousand);
    // Millions own up to a remainder too small to show, as in "1.0M"; billions do not.
    const bool isWhole = (unit.size == kBillions.size ? thousandths : remainder) == 0;
    if (noDecimals || isWhole) return fmt::format("{}{}", value / unit.size, unit.suffix);

    std::string decimals = fmt::format("{:03}", thousandths);
    while (decimals.size() > 1 && decimals.back() == '0')
        decimals.pop_back();
    return fmt::format("{}.{}{}", value / unit.size, decimals, unit.suffix);
}

}  // namespace

std::string moneyString(Chips value, bool dollar, bool abbreviate, bool noDecimals) {
    return (dollar ? "$" : "") + (abbreviate ? abbreviated(value, noDecimals) : withCommas(value));
}

}  // namespace vorpa
