#pragma once

#include "Tests/Support/ShowClock.h"

namespace vorpa {

/// The show clock's check, for tables that name how long to wait at most; the clock waits a second past the last.
inline void expectShowTimes(Pilot& pilot, const std::vector<ShowMoment>& moments, Seconds) {
    expectShowTimes(pilot, moments);
}

}  // namespace vorpa
