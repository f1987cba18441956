#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <type_traits>

namespace vorpa::server {

/// A thread of its own that carries out jobs one at a time, in the order they were handed in. Work that must not
/// overlap runs there without being passed from one waiting thread to the next, which keeps it busy under load.
class SerialDesk {
public:
    SerialDesk();
    /// Carries out the jobs already handed in, then ends the thread.
    ~SerialDesk();
    SerialDesk(const SerialDesk&) = delete;
    SerialDesk& operator=(const SerialDesk&) = delete;

    /// Carries out `job` on the desk's thread and returns what it returns, or throws what it throws.
    template <class Job>
    std::invoke_result_t<Job&> run(Job&& job) {
        using Result = std::invoke_result_t<Job&>;
        if constexpr (std::is_void_v<Result>) {
            perform([&] { job(); });
        } else {
            std::optional<Result> result;
            perform([&] { result.emplace(job()); });
            return std::move(*result);
        }
    }

private:
    struct Job;

    void perform(const std::function<void()>& work);
    void serve(const std::stop_token& stop);

    std::mutex _mutex;
    std::condition_variable_any _handedIn;
    std::deque<Job*> _waiting;
    // Last, so that the thread has ended before the queue goes.
    std::jthread _thread;
};

}  // namespace vorpa::server
