#pragma once

#include <cstdint>
#include <filesystem>

namespace vorpa {

/// How fast the practice server's own program answers paid spins over loopback to several players at once.
struct ServerLoad {
    double spinsPerSecond = 0;  ///< paid spins, as the players' books count them
    double p99Ms = 0;           ///< of a spin's round trip, paid or free
    std::int64_t requests = 0;  ///< spins asked for, the free ones included
    int refused = 0;            ///< spins that came back without a response
};

/// The slow clients that the bench measures the server beside.
inline constexpr int kSlowClients = 64;

struct ServerLoadOptions {
    std::filesystem::path program;  ///< `vorpa-server`
    int clients = 8;
    int spinsEach = 500;
    double mostSeconds = 30;  ///< a client stops early once this has passed
    /// Connections beside the players that send a request's first line and then a byte every quarter of a second, as
    /// many the whole time: one that the server drops is made again.
    int slowClients = 0;
};

ServerLoad measureServerLoad(const ServerLoadOptions& options);

}  // namespace vorpa
