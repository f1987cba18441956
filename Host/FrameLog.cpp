/*
 * Empties the log file on opening and flushes after each line, so that a reader can follow while
 * the game runs.
 */
#include "Host/FrameLog.h"

#include <fmt/format.h>

namespace vorpa {

using Milliseconds = std::chrono::duration<double, std::milli>;

FrameLog::FrameLog(const std::filesystem::path& file) : _file(std::fopen(file.c_str(), "w"), &std::fclose) {}

void FrameLog::add(std::chrono::nanoseconds took) {
    // A file that could not be opened leaves the log silent.
    if (!_file) return;
    const Milliseconds end = std::chrono::steady_clock::now().time_since_epoch();
    fmt::print(_file.get(), "{:.3f} {:.3f}\n", end.count(), Milliseconds(took).count());
    std::fflush(_file.get());
}

}  // namespace vorpa
