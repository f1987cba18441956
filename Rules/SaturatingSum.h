#pragma once

#include <limits>

#include "Rules/Chips.h"

namespace vorpa {

/// A sum that stops at the ends of the range, for amounts that the server may have made absurd.
constexpr Chips saturatingSum(Chips first, Chips second) {
    Chips sum = 0;
    if (!__builtin_add_overflow(first, second, &sum)) return sum;
    return second > 0 ? std::numeric_limits<Chips>::max() : std::numeric_limits<Chips>::min();
}

}  // namespace vorpa
