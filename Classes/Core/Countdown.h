#pragma once

#include <cstdint>
#include <string>

namespace vorpa {

/// A wait measured on the wall clock, so that it goes on between scenes and while the game is paused.
class Countdown {
public:
    /// One that is over.
    Countdown() = default;
    /// One that ends `seconds` from now.
    explicit Countdown(std::int64_t seconds);

    /// Whole seconds; 0 once it is over.
    int left() const;
    bool isOver() const { return left() == 0; }

private:
    std::int64_t _end = 0;
};

/// "01:40" for 100 seconds, and for 3,700 too: the hours are left off.
std::string minutesAndSeconds(std::int64_t seconds);
/// "01:01:40" for 3,700 seconds.
std::string hoursMinutesAndSeconds(std::int64_t seconds);

}  // namespace vorpa
