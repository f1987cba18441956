#pragma once

#include <cstdint>

namespace vorpa {

/// A small seeded source of numbers for show: sparkles, idle reels, coin paths. Outcomes are the server's.
class Random {
public:
    using result_type = std::uint64_t;

    explicit Random(std::uint64_t seed) : _state(seed) {}

    static constexpr result_type min() { return 0; }
    static constexpr result_type max() { return UINT64_MAX; }
    result_type operator()() {
        std::uint64_t bits = _state += 0x9e3779b97f4a7c15;
        bits = (bits ^ (bits >> 30)) * 0xbf58476d1ce4e5b9;
        bits = (bits ^ (bits >> 27)) * 0x94d049bb133111eb;
        return bits ^ (bits >> 31);
    }

    /// 0 to `count` - 1; 0 when there is nothing to choose from.
    int below(int count) { return count > 0 ? static_cast<int>((*this)() % count) : 0; }
    /// `low` to `high`, both included.
    int between(int low, int high) { return low + below(high - low + 1); }
    float uniform(float low, float high) { return low + (high - low) * static_cast<float>((*this)() >> 40) * 0x1p-24f; }

private:
    std::uint64_t _state;
};

}  // namespace vorpa
