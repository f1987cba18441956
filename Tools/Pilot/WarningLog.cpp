/*
 * Collects warnings through the process-wide logging sink while the object lives; `_taken` marks
 * how far takeNew() has handed them out, and warnings() still holds the full list.
 */
#include "Tools/Pilot/WarningLog.h"

#include <fmt/format.h>

#include "Engine/Base/Log.h"

namespace vorpa {

WarningLog::WarningLog(bool echo) {
    logging::setSink([this, echo](logging::Level level, std::string_view message) {
        if (level == logging::Level::Warning) _warnings.emplace_back(message);
        if (echo) fmt::print(stderr, "{}\n", message);
    });
}

WarningLog::~WarningLog() {
    // The sink captures `this`, so it must go before the members do.
    logging::setSink({});
}

std::vector<std::string> WarningLog::takeNew() {
    std::vector<std::string> fresh(_warnings.begin() + static_cast<std::ptrdiff_t>(_taken), _warnings.end());
    _taken = _warnings.size();
    return fresh;
}

}  // namespace vorpa
