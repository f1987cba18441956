#pragma once

#include <algorithm>
#include <atomic>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace vorpa::bake {

using Errors = std::set<std::string>;

/// Calls `work` with every index below `count`, on all cores. What a call throws is added to `errors`.
template <typename Work>
void inParallel(std::size_t count, Errors& errors, const Work& work) {
    std::atomic<std::size_t> next = 0;
    std::mutex errorsMutex;
    const auto drain = [&] {
        for (std::size_t index = next++; index < count; index = next++) {
            try {
                work(index);
            } catch (const std::exception& error) {
                const std::scoped_lock lock(errorsMutex);
                errors.insert(error.what());
            }
        }
    };
    std::vector<std::jthread> workers(std::min<std::size_t>(count, std::max(1U, std::thread::hardware_concurrency())));
    for (std::jthread& worker : workers) {
        worker = std::jthread(drain);
    }
}

}  // namespace vorpa::bake
