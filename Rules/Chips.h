#pragma once

#include <cstdint>

namespace vorpa {

/// An amount of play money: a balance, a bet, a win or a jackpot.
using Chips = std::int64_t;

}  // namespace vorpa
