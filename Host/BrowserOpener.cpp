#include "Host/BrowserOpener.h"

#include <algorithm>
#include <csignal>

#include <spawn.h>
#include <sys/wait.h>

#include "Classes/App/LobbyEntries.h"
#include "Engine/Base/Log.h"
#include "Engine/Director.h"

extern char** environ;

namespace vorpa {

BrowserOpener::~BrowserOpener() {
    // An opener still running is left to finish by itself; only its exit is no longer awaited.
    for (const Launch& launch : _launches) {
        waitpid(launch.process, nullptr, WNOHANG);
    }
}

bool BrowserOpener::open(const std::string& address) {
    // The address goes to the opener as one argument, never through a shell.
    std::string program = "xdg-open";
    std::vector<char*> arguments{program.data(), const_cast<char*>(address.c_str()), nullptr};
    pid_t process = 0;
    if (posix_spawnp(&process, program.c_str(), nullptr, nullptr, arguments.data(), environ) != 0) {
        logging::warn("no program opens web pages here: {} is not installed", program);
        return false;
    }
    _launches.push_back({process, address});
    if (!_everyStep.isActive()) _everyStep = director().eachStep([this] { collect(); });
    return true;
}

void BrowserOpener::collect() {
    std::erase_if(_launches, [](const Launch& launch) {
        int status = 0;
        if (waitpid(launch.process, &status, WNOHANG) != launch.process) return false;
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            logging::warn("the desktop could not open {}", launch.address);
            entry::tellCannotOpen(launch.address);
        }
        return true;
    });
    if (_launches.empty()) _everyStep.cancel();
}

}  // namespace vorpa
