#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

namespace vorpa {

/// A program started by a test or a benchmark, with its output in a file. It is killed if it still runs at the end.
class ChildProcess {
public:
    /// `environment` holds "NAME=value" entries on top of this process's own.
    ChildProcess(std::vector<std::string> arguments, const std::vector<std::string>& environment,
                 const std::filesystem::path& output);
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess();

    bool started() const { return _pid != 0; }
    pid_t pid() const { return _pid; }
    /// Its exit status once it has ended, 128 + the signal if one ended it, or nothing while it runs.
    std::optional<int> status();
    /// Ends it at once, by SIGKILL, and gives its status.
    int kill();

private:
    pid_t _pid = 0;
    std::optional<int> _status;
};

}  // namespace vorpa
