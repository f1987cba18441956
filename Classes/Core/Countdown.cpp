/*
 * Keeps a wait as an absolute end time and works out the remaining seconds on demand, so nothing
 * has to tick; the formatters share its clamping.
 */
#include "Classes/Core/Countdown.h"

#include <algorithm>
#include <limits>

#include <fmt/core.h>

#include "Engine/Director.h"

namespace vorpa {
namespace {

constexpr int kMinute = 60;
constexpr int kHour = 60 * kMinute;

// Negative waits become 0 and huge ones the largest int, so -5 prints as 00:00.
int asWait(std::int64_t seconds) {
    return static_cast<int>(std::clamp<std::int64_t>(seconds, 0, std::numeric_limits<int>::max()));
}

}  // namespace

Countdown::Countdown(std::int64_t seconds) : _end(director().now() + asWait(seconds)) {}

int Countdown::left() const {
    return asWait(_end - director().now());
}

std::string minutesAndSeconds(std::int64_t seconds) {
    const int wait = asWait(seconds);
    return fmt::format("{:02}:{:02}", wait % kHour / kMinute, wait % kMinute);
}

std::string hoursMinutesAndSeconds(std::int64_t seconds) {
    return fmt::format("{:02}:{}", asWait(seconds) / kHour, minutesAndSeconds(seconds));
}

}  // namespace vorpa
