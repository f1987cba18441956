#pragma once

#include <string>
#include <vector>

#include <sys/types.h>

#include "Engine/Base/Subscription.h"

namespace vorpa {

/// Opens addresses in the desktop's own browser, as a desktop program does, and tells the player when the desktop
/// has nothing that opens them.
class BrowserOpener {
public:
    BrowserOpener() = default;
    BrowserOpener(const BrowserOpener&) = delete;
    BrowserOpener& operator=(const BrowserOpener&) = delete;
    ~BrowserOpener();

    /// Hands the address to the desktop's opener; false if that could not even be started.
    bool open(const std::string& address);
    /// Whether an opener that it started has not ended yet.
    bool isWaiting() const { return !_launches.empty(); }

private:
    struct Launch {
        pid_t process;
        std::string address;
    };

    /// Collects the openers that have ended, and tells of each that failed.
    void collect();

    std::vector<Launch> _launches;
    Subscription _everyStep;
};

}  // namespace vorpa
