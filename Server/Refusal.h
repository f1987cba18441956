#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace vorpa::server {

/// The "status" of a refusal after which the game goes on; 2 and 3 make it quit.
inline constexpr int kOrdinaryRefusal = 1;

/// Ends a request with a "reason", and undoes whatever it has changed.
class Refusal : public std::runtime_error {
public:
    explicit Refusal(std::string_view reason, int status = kOrdinaryRefusal)
        : std::runtime_error(std::string(reason)), status(status) {}

    int status;
};

/// The player reads `reason` in a message box.
[[noreturn]] inline void refuse(std::string_view reason, int status = kOrdinaryRefusal) {
    throw Refusal(reason, status);
}

inline void require(bool condition, std::string_view reason, int status = kOrdinaryRefusal) {
    if (!condition) refuse(reason, status);
}

}  // namespace vorpa::server
