/*
 * Starts the desktop game from the command line and the environment, and turns errors into a
 * message and an exit status. `main` parses the options and hands them to `play`, which settles
 * the key, claims the data folder and checks the resources before it opens a window. It then
 * starts the built-in server if no other was named, builds the run, applies the address overrides,
 * launches the game and stays in the frame loop until the end. Problems on the way are thrown as
 * exceptions and reported in `main`.
 */
#include <csignal>
#include <cstdlib>
#include <optional>
#include <random>
#include <stdexcept>

#include <CLI/CLI.hpp>
#include <SDL.h>
#include <fcntl.h>
#include <fmt/format.h>
#include <sys/file.h>

#include "Classes/App/Application.h"
#include "Classes/Core/GameSettings.h"
#include "Engine/Audio/Audio.h"
#include "Engine/Base/Log.h"
#include "Engine/Graphics/Display.h"
#include "Engine/Platform/Files.h"
#include "Host/BrowserOpener.h"
#include "Host/ButtonMap.h"
#include "Host/FrameLog.h"
#include "Host/FrameLoop.h"
#include "Host/GameRun.h"
#include "Server/PracticeServer.h"
#include "Wire/Cipher.h"

namespace vorpa {

namespace {

namespace fs = std::filesystem;

constexpr char kTitle[] = "Vorpa Corvel Slots";
constexpr char kKeyVariable[] = "VORPA_CIPHER_KEY";
/// For a test that clicks its way through the game: the file where the game says where its buttons are.
constexpr char kButtonMapVariable[] = "VORPA_BUTTON_MAP";
/// For a benchmark of the real window: the file where the game writes when each frame ended and how long it took.
constexpr char kFrameLogVariable[] = "VORPA_FRAME_LOG";
// Differs from EXIT_FAILURE, so that a script can tell a wrong command line from a game that
// failed.
constexpr int kUsageError = 2;

/// The environment variables that replace a setting, for a game whose pages are not all on one server.
constexpr std::pair<const char*, std::string GameSettings::*> kAddressVariables[]{
    {"VORPA_LIVE_ENDPOINT", &GameSettings::liveEndpoint},
    {"VORPA_TEST_ENDPOINT", &GameSettings::testEndpoint},
    {"VORPA_PACKAGE_FOLDER", &GameSettings::packageFolder},
    {"VORPA_SHARE_IMAGE_FOLDER", &GameSettings::shareImageFolder},
    {"VORPA_SUPPORT_PAGE", &GameSettings::supportPage},
    {"VORPA_APP_LINK", &GameSettings::appLink},
    {"VORPA_PLAY_STORE_LINK", &GameSettings::playStoreLink},
    {"VORPA_APP_STORE_LINK", &GameSettings::appStoreLink},
    {"VORPA_SOCIAL_PAGE_LINK", &GameSettings::facebookPageLink},
};

// An empty folder or URL means that the option was not given; `play` fills both in.
struct Options {
    fs::path dataFolder;
    std::string serverUrl;
    // Goes to the director as well as to the built-in server; without it the director gets a
    // random seed.
    std::optional<std::uint64_t> seed;
    bool fullscreen = false;
    bool testSpins = false;
};

// A variable that is unset and one that is empty look the same to the callers.
std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

void declareOptions(CLI::App& app, Options& options) {
    // CLI11 takes an empty text as approval and any other as the error to show.
    const auto webAddress = [](const std::string& url) { return isWebAddress(url) ? "" : "not a web address"; };
    app.add_option("--data", options.dataFolder, "The player's folder (default: vorpa in the XDG data folder)")
        ->type_name("DIR");
    app.add_option("--server", options.serverUrl, "Play against this server, not the built-in practice server")
        ->type_name("URL")
        ->check(webAddress);
    app.add_option("--seed", options.seed, "Make the built-in server's outcomes repeatable")->type_name("N");
    app.add_flag("--fullscreen", options.fullscreen, "Fill the screen");
    app.add_flag("--test-spins", options.testSpins,
                 "Play as a test build: the machines that have one offer a menu of outcomes that the server forces");
    app.set_version_flag("--version", fmt::format("{} {}", kTitle, DesktopHost::version()));

    std::string footer = fmt::format(
        "Environment:\n  {}  the key shared with the server that --server names\n"
        "  VORPA_TRACE       log host calls, notifications and failed transfers\nThese each replace one address:",
        kKeyVariable);
    for (const auto& [name, setting] : kAddressVariables)
        footer += fmt::format("\n  {}", name);
    app.footer(footer);
}

fs::path defaultDataFolder() {
    // A relative path is passed over, as is an empty one. With only HOME set, to /home/player, the
    // result is /home/player/.local/share/vorpa.
    if (const fs::path xdg = environment("XDG_DATA_HOME"); xdg.is_absolute()) return xdg / "vorpa";
    if (const fs::path home = environment("HOME"); home.is_absolute()) return home / ".local/share/vorpa";
    throw std::runtime_error("there is no home folder: name a folder with --data");
}

/// Makes the folder and locks it until the program ends, since two games would overwrite each other's files.
void claimDataFolder(const fs::path& folder) {
    std::error_code error;
    // `create_directories` returns true only if it made the folder, so an existing one keeps its
    // permissions. Errors are not examined here, because the checks below catch a folder that
    // cannot be used.
    if (fs::create_directories(folder, error)) fs::permissions(folder, fs::perms::owner_all, error);
    // The descriptor is left open on purpose: closing it would give up the lock, which the system
    // releases when the process ends. O_CLOEXEC keeps programs started by the game from holding
    // the lock after it.
    const int lock = ::open((folder / ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR);
    // An existing lock file may open even where the folder does not let new files be made, so the
    // folder is tested too.
    if (lock < 0 || ::access(folder.c_str(), W_OK) != 0) {
        throw std::runtime_error(fmt::format("cannot write to the data folder {}", folder.string()));
    }
    // Only a lock held elsewhere stops the game; on other errors, as on a file system without
    // locks, it goes on.
    if (::flock(lock, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
        throw std::runtime_error(fmt::format("the game is already running in {}", folder.string()));
    }
}

void requireResources() {
    const fs::path folder = installedShareFolder() / "res";
    // The order matters: `is_empty` throws its own error if the folder does not exist.
    if (!fs::is_directory(folder) || fs::is_empty(folder)) {
        throw std::runtime_error(fmt::format("the resources are missing from {}: run ./play", folder.string()));
    }
}

std::string takeCipherKey(const Options& options) {
    const std::string key = environment(kKeyVariable);
    ::unsetenv(kKeyVariable);  // a browser that the game opens inherits the environment
    // The built-in server is handed the same key, so a random one will do. A key that is set is
    // used there too, and must be valid even then.
    if (key.empty() && options.serverUrl.empty()) return randomCipherKey();
    if (isCipherKey(key)) return key;
    throw std::runtime_error(
        fmt::format("{} must hold the server's key of {} characters", kKeyVariable, kCipherKeyLength));
}

void applyEnvironment(GameSettings& settings) {
    // Variables that are empty leave their setting as it was; the first bad address stops the
    // start.
    for (const auto& [name, setting] : kAddressVariables) {
        const std::string address = environment(name);
        if (address.empty()) continue;
        if (!isWebAddress(address) && !isStoreAddress(address)) {
            throw std::runtime_error(fmt::format("{} is not a web address", name));
        }
        settings.*setting = address;
    }
}

void play(Options options) {
    // Taken first, so that the variable is gone from the environment before anything else is
    // started.
    const std::string key = takeCipherKey(options);
    if (options.dataFolder.empty()) options.dataFolder = defaultDataFolder();
    claimDataFolder(options.dataFolder);
    requireResources();
    const auto display = Display::window(kTitle, options.fullscreen);

    // Declared before `run`, and so destroyed after it: the server outlives the game that talks to
    // it.
    std::optional<server::PracticeServer> practiceServer;
    if (options.serverUrl.empty()) {
        practiceServer.emplace(server::ServerOptions{.dataFolder = options.dataFolder,
                                                     .servedFolder = installedShareFolder() / "server",
                                                     .cipherKey = key,
                                                     .seed = options.seed,
                                                     .forcesTestSpins = options.testSpins});
        options.serverUrl = practiceServer->url();
    }
    // Paths that begin with a slash are appended to this, so trailing slashes go: a URL ending in
    // `play//` then ends in `play`.
    options.serverUrl.erase(options.serverUrl.find_last_not_of('/') + 1);

    // The opener below holds a reference to this, so it too must be declared before `run`.
    BrowserOpener browser;
    const GameRun run({
        .dataFolder = options.dataFolder,
        .serverUrl = options.serverUrl,
        .cipherKey = key,
        .director = {.seed = options.seed.value_or(std::random_device{}())},
        .opener = {[&browser](const std::string& address) { return browser.open(address); }},
    });
    // Must follow the construction of `run`, which replaces the settings as a whole, and precede
    // the launch.
    applyEnvironment(gameSettings());
    // A developer's test build; a player's is a live one.
    gameSettings().isTestServer = options.testSpins;
    audio().openDevice();
    Application::launch();
    std::optional<ButtonMap> buttonMap;
    if (const std::string file = environment(kButtonMapVariable); !file.empty()) buttonMap.emplace(file);
    std::optional<FrameLog> frameLog;
    if (const std::string file = environment(kFrameLogVariable); !file.empty()) frameLog.emplace(file);
    runFrameLoop(*display, [&](std::chrono::nanoseconds took) {
        if (buttonMap) buttonMap->update(*display);
        if (frameLog) frameLog->add(took);
    });
}

int fail(const std::exception& error, int status) {
    fmt::print(stderr, "vorpa: {}\n", error.what());
    return status;
}

}  // namespace

}  // namespace vorpa

int main(int argc, char** argv) {
    using namespace vorpa;
    // Writing to a connection that the other side has closed then returns an error instead of
    // killing the process.
    std::signal(SIGPIPE, SIG_IGN);
    if (!environment("VORPA_TRACE").empty()) {
        logging::setSink([](logging::Level, std::string_view message) { fmt::print(stderr, "{}\n", message); });
    }

    // CLI11 writes into these fields while parsing, so they must live as long as `app` is used.
    Options options;
    CLI::App app(fmt::format("{}: a casino game for play money.", kTitle), "vorpa");
    declareOptions(app, options);
    try {
        app.parse(argc, argv);
        play(options);
        return EXIT_SUCCESS;
    } catch (const CLI::Success& request) {
        // CLI11 throws for --help and --version too; `exit` prints their text and returns 0.
        // `Success` derives from `ParseError`, which is a standard exception, so the handlers must
        // stay in this order.
        return app.exit(request);
    } catch (const CLI::ParseError& error) {
        return fail(error, kUsageError);
    } catch (const std::exception& error) {
        return fail(error, EXIT_FAILURE);
    }
}
