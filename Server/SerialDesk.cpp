#include "Server/SerialDesk.h"

#include <exception>
#include <semaphore>

namespace vorpa::server {

/// Lives on the stack of the thread that hands it in, which waits until it is done.
struct SerialDesk::Job {
    const std::function<void()>& work;
    std::exception_ptr error;
    std::binary_semaphore done{0};
};

SerialDesk::SerialDesk() : _thread([this](const std::stop_token& stop) { serve(stop); }) {}

SerialDesk::~SerialDesk() {
    _thread.request_stop();
    _handedIn.notify_all();
}

void SerialDesk::perform(const std::function<void()>& work) {
    Job job{work};
    {
        const std::scoped_lock lock(_mutex);
        _waiting.push_back(&job);
    }
    _handedIn.notify_one();
    job.done.acquire();
    if (job.error) std::rethrow_exception(job.error);
}

void SerialDesk::serve(const std::stop_token& stop) {
    for (;;) {
        Job* job = nullptr;
        {
            std::unique_lock lock(_mutex);
            // Returns false only once stopping is asked for and nothing is left.
            if (!_handedIn.wait(lock, stop, [this] { return !_waiting.empty(); })) return;
            job = _waiting.front();
            _waiting.pop_front();
        }
        try {
            job->work();
        } catch (...) {
            job->error = std::current_exception();
        }
        job->done.release();
    }
}

}  // namespace vorpa::server
