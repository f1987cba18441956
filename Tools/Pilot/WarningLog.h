#pragma once

#include <string>
#include <vector>

namespace vorpa {

/// Keeps the warnings that the game logs while it lives, for a program that must report them.
class WarningLog {
public:
    /// `echo` also prints every message, as VORPA_TRACE does for the game.
    explicit WarningLog(bool echo = false);
    ~WarningLog();
    WarningLog(const WarningLog&) = delete;

    const std::vector<std::string>& warnings() const { return _warnings; }
    /// Those that came since the last call.
    std::vector<std::string> takeNew();

private:
    std::vector<std::string> _warnings;
    std::size_t _taken = 0;
};

}  // namespace vorpa
