/*
 * Records what arrives and answers it, through a planned fault if one matches and through the
 * ordinary serve call if none does. Requests and downloads have separate bounded histories, but
 * both end in the same lookup, which uses up one strike of the first matching fault. One mutex
 * guards the histories, the counters and the plan. It is let go before a fault or serve runs, so a
 * reply that is held back does not block other traffic.
 */
#include "Server/Transport/Switchboard.h"

#include <algorithm>
#include <iterator>

namespace vorpa::server {
namespace {

constexpr std::size_t kRemembered = 4'096;

template <class Entry>
void remember(std::mutex& mutex, std::deque<Entry>& entries, const Entry& entry) {
    const std::scoped_lock lock(mutex);
    if (entries.size() == kRemembered) entries.pop_front();
    entries.push_back(entry);
}

bool matches(const ReceivedRequest& request, std::string_view action, std::string_view kind) {
    return (action.empty() || action == request.action) && (kind.empty() || kind == request.kind);
}

}  // namespace

Reply Switchboard::passRequest(ReceivedRequest request, const Serve& serve) {
    remember(_mutex, _requests, request);
    {
        const std::scoped_lock lock(_mutex);
        // Counted apart from the history, which is capped: after 5'000 requests the history holds
        // 4'096 and this says 5'000.
        ++_requestCount;
    }
    return pass([&](const Next& next) { return matches(request, next.action, next.kind); }, serve);
}

Reply Switchboard::passDownload(const std::string& path, const Serve& serve) {
    remember(_mutex, _downloads, path);
    return pass([&](const Next& next) { return next.action == path; }, serve);
}

void Switchboard::addFault(Next next, Fault fault) {
    const std::scoped_lock lock(_mutex);
    // pass() counts down before it compares with zero, so a plan added with a count of 0 would go
    // to -1 and stay.
    if (next.count > 0) _faults.push_back({std::move(next), std::move(fault)});
}

void Switchboard::clearFaults() {
    const std::scoped_lock lock(_mutex);
    _faults.clear();
}

Switchboard::Fault Switchboard::holding() {
    const std::scoped_lock lock(_mutex);
    // Counting from here lets a release that overtakes the request still free it.
    return [this, releasesBefore = _releaseCount](const Serve& serve) {
        // The server acts on the request first; just the reply waits.
        Reply reply = serve();
        std::unique_lock waiting(_mutex);
        if (_releaseCount == releasesBefore) ++_heldCount;
        // All strikes of one such fault share the count taken above, so after a release the later
        // ones go straight through.
        _released.wait(waiting, [&] { return _releaseCount != releasesBefore; });
        return reply;
    };
}

void Switchboard::release() {
    const std::scoped_lock lock(_mutex);
    ++_releaseCount;
    _heldCount = 0;
    _released.notify_all();
}

int Switchboard::heldCount() const {
    const std::scoped_lock lock(_mutex);
    return _heldCount;
}

std::vector<ReceivedRequest> Switchboard::requests(std::string_view action, std::string_view kind) const {
    const std::scoped_lock lock(_mutex);
    std::vector<ReceivedRequest> found;
    std::ranges::copy_if(_requests, std::back_inserter(found),
                         [&](const ReceivedRequest& request) { return matches(request, action, kind); });
    return found;
}

std::int64_t Switchboard::requestCount() const {
    const std::scoped_lock lock(_mutex);
    return _requestCount;
}

std::vector<std::string> Switchboard::downloads() const {
    const std::scoped_lock lock(_mutex);
    return {_downloads.begin(), _downloads.end()};
}

Reply Switchboard::pass(const std::function<bool(const Next&)>& strikes, const Serve& serve) {
    Fault fault;
    {
        const std::scoped_lock lock(_mutex);
        const auto planned = std::ranges::find_if(_faults, strikes, &PlannedFault::next);
        if (planned != _faults.end()) {
            // Copied out because the erase below may destroy the plan, while the call comes after
            // the lock is gone.
            fault = planned->fault;
            if (--planned->next.count == 0) _faults.erase(planned);
        }
    }
    return fault ? fault(serve) : serve();
}

}  // namespace vorpa::server
