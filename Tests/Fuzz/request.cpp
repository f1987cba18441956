#include <cstdlib>

#include "Server/Casino.h"
#include "Server/ServedFiles.h"
#include "Wire/Cipher.h"
#include "Wire/RequestText.h"

namespace {

using namespace vorpa;

/// A server in memory with one guest logged in, who sends whatever the fuzzer makes.
struct Target {
    server::ServerOptions options{.cipherKey = randomCipherKey(), .seed = 1, .clock = [] { return 1'800'000'000; }};
    server::ServedFiles files{{}};
    server::Casino casino{options, files};

    Target() { casino.answer({{"action", "login"}, {"local_user_key", "fuzz"}, {"fb_user_key", ""}}); }
};

}  // namespace

// A request is answered with a "response" or refused with a "reason"; nothing it holds reaches an unexpected failure.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Target target;
    const auto parameters = splitRequestText({reinterpret_cast<const char*>(data), size});
    if (!parameters) return 0;
    const Json answer = target.casino.answer(*parameters);
    const bool isAnswered = answer.contains("response") != answer.contains("reason");
    if (!isAnswered || answer.value("reason", "") == "Something went wrong. Please try again.") std::abort();
    return 0;
}
