#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "Engine/Platform/Http.h"

namespace vorpa {

/// One request on its way. The worker owns `response` until it sets `finished`.
struct HttpTransfer {
    HttpRequest request;
    Interest wanted;
    HttpResponse response;
    std::atomic<int> percent = -1;
    std::atomic<bool> finished = false;
};

/// The thread behind `Http`. Transfers run side by side, but a POST lets the one before it finish unless that is
/// slow, so that the server sees them in the order they were sent.
class HttpWorker {
public:
    HttpWorker();
    /// Breaks off whatever is unfinished.
    ~HttpWorker();

    void add(std::shared_ptr<HttpTransfer> transfer);
    bool waitUntilAtMost(int count, Seconds patience);

private:
    class Session;

    void run();
    void finish(HttpTransfer& transfer);

    std::unique_ptr<Session> _session;
    std::mutex _mutex;
    std::condition_variable _finishedOne;
    std::vector<std::shared_ptr<HttpTransfer>> _added;
    int _unfinished = 0;
    std::atomic<bool> _stopping = false;
    std::thread _thread;
};

}  // namespace vorpa
