/*
 * Starts a program through posix_spawnp with its output in a file, and remembers its pid, 0 when
 * the start failed, and its exit status once it has been reaped. Both ways of ending it ask
 * status() first, so that a child already reaped is neither signalled nor waited for again.
 */
#include "Tools/Pilot/ChildProcess.h"

#include <csignal>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace vorpa {
namespace {

std::vector<char*> pointersTo(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts)
        pointers.push_back(text.data());
    // The null ends the list for the spawn call; the pointers stay good only while `texts` lives
    // unchanged.
    pointers.push_back(nullptr);
    return pointers;
}

}  // namespace

ChildProcess::ChildProcess(std::vector<std::string> arguments, const std::vector<std::string>& environment,
                           const std::filesystem::path& output) {
    // The caller's entries go first, so a lookup that takes the first match prefers them.
    std::vector<std::string> variables = environment;
    for (char** variable = environ; *variable; ++variable)
        variables.emplace_back(*variable);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    const auto argv = pointersTo(arguments);
    const auto envp = pointersTo(variables);
    if (posix_spawnp(&_pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) _pid = 0;
    posix_spawn_file_actions_destroy(&actions);
}

ChildProcess::~ChildProcess() {
    if (_pid == 0 || status()) return;
    ::kill(_pid, SIGKILL);
    ::waitpid(_pid, nullptr, 0);
}

int ChildProcess::kill() {
    if (_pid != 0 && !status()) {
        ::kill(_pid, SIGKILL);
        int raw = 0;
        ::waitpid(_pid, &raw, 0);
        // A child ended by SIGKILL, signal 9, gives 128 + 9 = 137.
        _status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
    }
    return _status.value_or(-1);
}

std::optional<int> ChildProcess::status() {
    int status = 0;
    if (!_status && _pid && ::waitpid(_pid, &status, WNOHANG) == _pid) {
        _status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    return _status;
}

}  // namespace vorpa
