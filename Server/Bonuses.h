#pragma once

namespace vorpa::server {

/// Where a test stops the Vorpa bonus wheels: `server.script(ForcedDailySpin{0, 3})`.
struct ForcedDailySpin {
    int first = 0;
    int second = 0;
};

}  // namespace vorpa::server
