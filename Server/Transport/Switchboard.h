#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <vector>

#include "Server/PracticeServer.h"
#include "Server/Transport/HttpListener.h"

namespace vorpa::server {

/// Stands between the wire and the server: notes what passes, and lets a test disturb it.
class Switchboard {
public:
    /// Acts on a request and makes the ordinary reply.
    using Serve = std::function<Reply()>;
    /// Makes the reply in its place, with or without calling it.
    using Fault = std::function<Reply(const Serve&)>;

    Reply passRequest(ReceivedRequest request, const Serve& serve);
    Reply passDownload(const std::string& path, const Serve& serve);

    void addFault(Next next, Fault fault);
    void clearFaults();

    /// A fault that keeps the reply back until the next `release()`.
    Fault holding();
    void release();
    int heldCount() const;

    std::vector<ReceivedRequest> requests(std::string_view action, std::string_view kind) const;
    /// How many requests have passed since the start, the forgotten ones too.
    std::int64_t requestCount() const;
    std::vector<std::string> downloads() const;

private:
    struct PlannedFault {
        Next next;
        Fault fault;
    };

    Reply pass(const std::function<bool(const Next&)>& strikes, const Serve& serve);

    mutable std::mutex _mutex;
    std::deque<ReceivedRequest> _requests;
    std::int64_t _requestCount = 0;
    std::deque<std::string> _downloads;
    std::vector<PlannedFault> _faults;
    std::condition_variable _released;
    int _releaseCount = 0;
    int _heldCount = 0;
};

}  // namespace vorpa::server
