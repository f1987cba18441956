#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <type_traits>
#include <vector>

namespace vorpa::server {

/// A thread of its own that carries out jobs one at a time, in the order they were handed in. Work that must not
/// overlap runs there without being passed from one waiting thread to the next, which keeps it busy under load.
///
/// Jobs that are waiting together when the desk comes to them can be carried out as one round, inside what the desk
/// was given for it (such as one transaction for them all). Each job's caller hears of it only once its round has
/// ended; a round that fails as a whole is carried out again job by job, each on its own.
class SerialDesk {
public:
    /// Carries out the jobs of a round, which it is handed as one function, around what they have in common. One
    /// that throws must have undone all that its jobs did.
    using Round = std::function<void(const std::function<void()>& jobs)>;

    /// With no round, every job is carried out on its own.
    explicit SerialDesk(Round round = {});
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

    /// The jobs handed in and not yet begun.
    std::size_t waiting() const;

private:
    struct Job;

    void perform(const std::function<void()>& work);
    void serve(const std::stop_token& stop);
    /// Up to a round's worth of the jobs waiting, or none once stopping is asked for and nothing is left.
    std::vector<Job*> takeWaiting(const std::stop_token& stop);
    void carryOut(const std::vector<Job*>& jobs);

    const Round _round;
    mutable std::mutex _mutex;
    std::condition_variable_any _handedIn;
    std::deque<Job*> _waiting;
    // Last, so that the thread has ended before the queue goes.
    std::jthread _thread;
};

}  // namespace vorpa::server
