/*
 * Hands each log line to the one installed sink, with a mutex guarding both its replacement and
 * its calls.
 */
#include "Engine/Base/Log.h"

#include <mutex>

namespace vorpa::logging {
namespace {

std::mutex sinkMutex;
Sink currentSink;

}  // namespace

void setSink(Sink sink) {
    const std::lock_guard lock{sinkMutex};
    currentSink = std::move(sink);
}

void write(Level level, std::string_view message) {
    const std::lock_guard lock{sinkMutex};
    if (currentSink) {
        // Runs under the lock, so a sink must not log or call `setSink` itself.
        currentSink(level, message);
    } else if (level == Level::Warning) {
        fmt::print(stderr, "warning: {}\n", message);
    }
}

}  // namespace vorpa::logging
