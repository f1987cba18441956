/*
 * Runs the work of a request once per key and hands the same answer, or the same exception, to
 * every copy that finds its entry. The first copy files a shared future under the lock and then
 * works without it, so that other requests are not held up. Afterwards the answer's size is
 * counted and the oldest entries are dropped. The mutex guards the map, the order and the byte
 * total together.
 */
#include "Server/ReplayWindow.h"

namespace vorpa::server {
namespace {

/// The nonce, and who the request says that it comes from.
std::string keyOf(const std::string& nonce, const RequestParameters& parameters) {
    std::string key = nonce;
    for (const char* name : {"is_local", "local_user_key", "fb_user_key"}) {
        // The zero byte keeps neighbouring values apart: "ab" and "c" would otherwise give the
        // same key as "a" and "bc".
        key += '\0';
        key += parameterOrEmpty(parameters, name);
    }
    return key;
}

}  // namespace

Reply ReplayWindow::answerOnce(const std::string& nonce, const RequestParameters& parameters,
                               const std::function<Reply()>& carryOut) {
    const std::string key = keyOf(nonce, parameters);
    std::promise<Reply> promise;
    std::shared_future<Reply> first;
    {
        const std::scoped_lock lock(_mutex);
        const auto [entry, isNew] = _answers.try_emplace(key, Entry{promise.get_future().share()});
        if (isNew) {
            _order.push_back(key);
        } else {
            first = entry->second.reply;
        }
    }
    // A first that is still being carried out is waited for.
    if (first.valid()) return first.get();
    try {
        Reply reply = carryOut();
        promise.set_value(reply);
        remember(key, key.size() + reply.content.bytes.size());
        return reply;
    } catch (...) {
        promise.set_exception(std::current_exception());
        throw;
    }
}

void ReplayWindow::remember(const std::string& key, std::size_t bytes) {
    const std::scoped_lock lock(_mutex);
    // Newer requests may have pushed the entry out while its work ran. Its bytes are then left
    // uncounted, since no later removal would subtract them.
    if (const auto entry = _answers.find(key); entry != _answers.end()) {
        entry->second.bytes = bytes;
        _bytes += bytes;
    }
    // The newest entry survives the byte limit even when it alone exceeds it, but the limit on the
    // number of answers has no such exception.
    while (_order.size() > kMostAnswers || (_bytes > kMostBytes && _order.size() > 1)) {
        const auto oldest = _answers.find(_order.front());
        if (oldest != _answers.end()) {
            _bytes -= oldest->second.bytes;
            _answers.erase(oldest);
        }
        _order.pop_front();
    }
}

}  // namespace vorpa::server
