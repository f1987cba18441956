#include "Classes/Core/Text.h"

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

std::string withCommas(Chips value) {
    if (value < kThousand) return std::to_string(value);
    return fmt::format("{},{:03}", withCommas(value / kThousand), value % kThousand);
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
