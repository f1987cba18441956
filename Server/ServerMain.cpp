/*
 * The command-line program that runs the practice server until SIGINT or SIGTERM. Options are
 * parsed first, then the key is taken from the environment, and only then is the server built.
 * Whatever it throws ends up as a message on stderr and a failing exit code.
 */
#include <csignal>
#include <cstdlib>
#include <exception>

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include "Server/PracticeServer.h"

namespace {

constexpr int kDefaultPort = 8'650;
constexpr int kHighestPort = 65'535;

/// The build puts share/ beside bin/.
std::filesystem::path defaultServedFolder() {
    std::error_code error;
    // An executable at /opt/game/bin/server gives /opt/game/share/server. If the link cannot be
    // read the path is empty, which leaves the relative "share/server".
    return std::filesystem::read_symlink("/proc/self/exe", error).parent_path().parent_path() / "share/server";
}

void serveUntilInterrupted(const vorpa::server::ServerOptions& options) {
    // Blocked before the server's threads start, so that only the wait below receives them.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    // New threads inherit this mask. A signal that arrives while the server is being built stays
    // pending and ends the wait at once.
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    const vorpa::server::PracticeServer server(options);
    fmt::print("Listening at {}\n", server.url());
    // Output to a pipe or file is buffered, and without this a program waiting there for the
    // address would not see it while the server runs.
    std::fflush(stdout);
    int received = 0;
    // Returning from here destroys the server in the ordinary way, which the signals' default
    // action would skip.
    sigwait(&signals, &received);
}

}  // namespace

int main(int argc, char** argv) {
    vorpa::server::ServerOptions options{.servedFolder = defaultServedFolder(), .port = kDefaultPort};
    CLI::App app("The practice server of Vorpa Corvel Slots. It takes its cipher key from VORPA_CIPHER_KEY.");
    // Must come before the options are added, as each copies these defaults when it is created.
    app.option_defaults()->always_capture_default();
    app.add_option("--data", options.dataFolder, "The folder that keeps the players")->required();
    app.add_option("--port", options.port, "0 takes a free port")->check(CLI::Range(0, kHighestPort));
    app.add_option("--host", options.host, "The address to listen on");
    app.add_option("--public-url", options.publicUrl, "How clients reach the server, if not by that host and port");
    app.add_option("--served", options.servedFolder, "The folder with packages/ and pictures/");
    app.add_flag("--test-spins", options.forcesTestSpins, "Force the outcomes that test builds ask for");
    app.add_option("--seed", options.seed, "Make the outcomes repeatable")->type_name("N");
    // Returns from main by itself on a bad argument, and also after printing the help.
    CLI11_PARSE(app, argc, argv);

    const char* key = std::getenv("VORPA_CIPHER_KEY");
    // Only an unset variable is caught here; a key that will not do makes the server's constructor
    // throw, which is reported below.
    if (!key) {
        fmt::print(stderr, "Set VORPA_CIPHER_KEY to the 32 characters that the game is given too\n");
        return EXIT_FAILURE;
    }
    options.cipherKey = key;

    try {
        serveUntilInterrupted(options);
    } catch (const std::exception& error) {
        fmt::print(stderr, "{}\n", error.what());
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
