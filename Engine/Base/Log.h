#pragma once

#include <functional>
#include <string_view>

#include <fmt/core.h>

namespace vorpa::logging {

enum class Level { Trace, Warning };

using Sink = std::function<void(Level, std::string_view message)>;

/// Sends every line to `sink`, one call at a time from whichever thread logs. Without one, warnings go to stderr.
void setSink(Sink sink);

void write(Level level, std::string_view message);

template <class... Args>
void trace(fmt::format_string<Args...> format, Args&&... args) {
    write(Level::Trace, fmt::format(format, std::forward<Args>(args)...));
}

/// Reports something missing or damaged that the game carries on without.
template <class... Args>
void warn(fmt::format_string<Args...> format, Args&&... args) {
    write(Level::Warning, fmt::format(format, std::forward<Args>(args)...));
}

}  // namespace vorpa::logging
