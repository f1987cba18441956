#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <future>
#include <map>
#include <mutex>
#include <string>

#include "Server/Transport/HttpListener.h"
#include "Wire/RequestText.h"

namespace vorpa::server {

/// The answers of the latest requests, whole, each by the player and the nonce that it came with. A request that comes
/// again, the same cipher text played twice, is given its first answer and is not carried out again, as long as that
/// answer is among the latest few thousand; the same copies arriving together wait for the first. Beyond that, and
/// after a restart, the players' file answers for each player (`Casino::answer`).
class ReplayWindow {
public:
    static constexpr std::size_t kMostAnswers = 4'096;
    static constexpr std::size_t kMostBytes = 64 * 1024 * 1024;

    /// What `carryOut` answers, or the answer that the same request was given before, which a request that is
    /// carried out at the same time waits for.
    Reply answerOnce(const std::string& nonce, const RequestParameters& parameters,
                     const std::function<Reply()>& carryOut);

private:
    struct Entry {
        std::shared_future<Reply> reply;
        std::size_t bytes = 0;
    };

    void remember(const std::string& key, std::size_t bytes);

    std::mutex _mutex;
    std::map<std::string, Entry, std::less<>> _answers;
    std::deque<std::string> _order;  ///< oldest first
    std::size_t _bytes = 0;
};

}  // namespace vorpa::server
