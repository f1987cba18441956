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
    using std::runtime_error::runtime_error;
};

/// The player reads `reason` in a message box.
[[noreturn]] inline void refuse(std::string_view reason) {
    throw Refusal(std::string(reason));
}

inline void require(bool condition, std::string_view reason) {
    if (!condition) refuse(reason);
}

}  // namespace vorpa::server
