#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace vorpa::server {

/// Unix seconds.
using Time = std::int64_t;

/// The settings of a practice server.
struct ServerOptions {
    std::filesystem::path dataFolder;    ///< Holds the players' database; when empty, they live in memory.
    std::filesystem::path servedFolder;  ///< Holds packages/ and pictures/: share/server of the build.
    std::string host = "127.0.0.1";
    int port = 0;           ///< 0 takes a free one.
    std::string publicUrl;  ///< How clients reach the server, when that is not its host and port.
    std::string cipherKey;
    std::optional<std::uint64_t> seed;  ///< The same seed and the same requests give the same outcomes.
    std::function<Time()> clock;        ///< Called from the server's threads; the system's clock when empty.
    /// A server started for testing honours the outcome that a test build asks for by "debug_spin_no"; any other
    /// plays the spin as if it had not been asked.
    bool forcesTestSpins = false;
};

}  // namespace vorpa::server
