#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/Base/Time.h"
#include "Engine/Director.h"
#include "Tools/Pilot/Pilot.h"

namespace vorpa {

/// A moment of a show, as a test sees it on the screen.
struct ShowMoment {
    std::string what;
    /// Seconds from the start of the recording.
    Seconds at;
    std::function<bool()> isSeen;
};

/// Steps the game until each moment has been seen, or a little after the last is due, and checks that each came at
/// its time, to within two steps of the scheduler.
inline void expectShowTimes(Pilot& pilot, const std::vector<ShowMoment>& moments) {
    constexpr Seconds kLeeway = 2 * kStep + 1e-6;
    std::map<std::string, Seconds> seen;
    Seconds last = 0;
    for (const ShowMoment& moment : moments) {
        last = std::max(last, moment.at);
    }
    const std::int64_t start = director().stepCount();
    const auto now = [&] { return static_cast<Seconds>(director().stepCount() - start) * kStep; };
    while (seen.size() < moments.size() && now() <= last + 1) {
        for (const ShowMoment& moment : moments) {
            if (!seen.contains(moment.what) && moment.isSeen()) seen[moment.what] = now();
        }
        pilot.step();
    }
    for (const ShowMoment& moment : moments) {
        if (!seen.contains(moment.what)) {
            ADD_FAILURE() << moment.what << " was not seen; due at " << moment.at << " s";
            continue;
        }
        EXPECT_NEAR(seen[moment.what], moment.at, kLeeway) << moment.what;
    }
}

}  // namespace vorpa
