#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Engine/Base/Subscription.h"
#include "Engine/Base/Time.h"

namespace vorpa {

class HttpWorker;

struct HttpResponse {
    /// The whole body arrived, with a status of 2xx.
    bool succeeded = false;
    int status = 0;
    std::string body;
    std::string error;
};

struct HttpRequest {
    std::string url;
    /// Makes it a POST.
    std::optional<std::string> body;
    /// Real seconds, not game time.
    Seconds connectTimeout = 10;
    Seconds timeout = 30;
    /// A longer answer fails.
    std::size_t maxBytes = 4 << 20;
    /// Hears 0 to 100, on the main thread.
    std::function<void(int percent)> onProgress;
    /// Slow work on a successful answer, done on the worker thread before the completion.
    std::function<void(HttpResponse&)> digest;
};

/// Transfers on a worker thread; only web addresses are fetched. The completion always comes, in a later step on the
/// main thread, unless its subscription has ended. Ending it abandons a GET, but a POST is still sent.
class Http {
public:
    using Completion = std::function<void(const HttpResponse&)>;

    Http();
    ~Http();

    Subscription send(HttpRequest request, Completion completion);
    Subscription get(std::string url, Completion completion);
    Subscription post(std::string url, std::string body, Completion completion);

    /// Sends a request whose successful answer `digest` turns into a `Value` on the worker thread, so that slow work
    /// such as parsing or decoding keeps off the main thread. The completion gets it, or an empty `Value` for an
    /// answer that failed.
    template <class Value>
    Subscription send(HttpRequest request, std::function<Value(const HttpResponse&)> digest,
                      std::function<void(const HttpResponse&, Value)> completion) {
        // The worker writes it before the transfer is finished, and the main thread reads it only after.
        auto digested = std::make_shared<Value>();
        request.digest = [digested, digest = std::move(digest)](HttpResponse& response) {
            *digested = digest(response);
        };
        return send(std::move(request), [digested, completion = std::move(completion)](const HttpResponse& response) {
            completion(response, std::exchange(*digested, Value{}));
        });
    }

    /// Blocks until at most `count` transfers are unfinished; false if that takes longer than `patience`.
    bool waitUntilAtMost(int count, Seconds patience);

private:
    struct Pending;

    void deliver();

    std::unique_ptr<HttpWorker> _worker;
    std::vector<Pending> _pending;
    Subscription _stepping;
};

Http& http();

}  // namespace vorpa
