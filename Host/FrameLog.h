#pragma once

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>

namespace vorpa {

/// Tells a benchmark of the real window how its frames went: a line "END TOOK" for each frame, both in milliseconds,
/// END on the steady clock that every process of the machine shares.
class FrameLog {
public:
    explicit FrameLog(const std::filesystem::path& file);

    void add(std::chrono::nanoseconds took);

private:
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> _file;
};

}  // namespace vorpa
