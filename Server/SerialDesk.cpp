#include "Server/SerialDesk.h"

#include <algorithm>
#include <exception>
#include <semaphore>

namespace vorpa::server {
namespace {

/// The jobs behind a round wait for all of it, so it is kept short.
constexpr std::size_t kMostInARound = 16;

}  // namespace

/// Lives on the stack of the thread that hands it in, which waits until it is done.
struct SerialDesk::Job {
    const std::function<void()>& work;
    std::exception_ptr error;
    std::binary_semaphore done{0};

    void carryOut() {
        error = nullptr;
        try {
            work();
        } catch (...) {
            error = std::current_exception();
        }
    }
};

SerialDesk::SerialDesk(Round round)
    : _round(std::move(round)), _thread([this](const std::stop_token& stop) { serve(stop); }) {}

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

std::size_t SerialDesk::waiting() const {
    const std::scoped_lock lock(_mutex);
    return _waiting.size();
}

void SerialDesk::serve(const std::stop_token& stop) {
    for (std::vector<Job*> jobs = takeWaiting(stop); !jobs.empty(); jobs = takeWaiting(stop)) {
        carryOut(jobs);
        for (Job* job : jobs)
            job->done.release();
    }
}

std::vector<SerialDesk::Job*> SerialDesk::takeWaiting(const std::stop_token& stop) {
    std::unique_lock lock(_mutex);
    // Returns false only once stopping is asked for and nothing is left.
    if (!_handedIn.wait(lock, stop, [this] { return !_waiting.empty(); })) return {};
    const auto end =
        _waiting.begin() + static_cast<std::ptrdiff_t>(std::min(_waiting.size(), _round ? kMostInARound : 1));
    std::vector<Job*> jobs(_waiting.begin(), end);
    _waiting.erase(_waiting.begin(), end);
    return jobs;
}

void SerialDesk::carryOut(const std::vector<Job*>& jobs) {
    if (jobs.size() > 1) {
        try {
            _round([&] {
                for (Job* job : jobs)
                    job->carryOut();
            });
            return;
        } catch (...) {
            // The round has undone what its jobs did, so each is carried out again on its own.
        }
    }
    for (Job* job : jobs)
        job->carryOut();
}

}  // namespace vorpa::server
