/*
 * Measures how fast a separate server process answers spins from several simulated players at
 * once, and checks the result against that server's own books. The server runs as a child on a
 * temporary folder, and its address is read from its output. Each player then has a thread and a
 * connection, logs in, enters the machine and spins until the count or the deadline is reached,
 * while optional slow connections occupy the server beside them. Once the threads have joined and
 * the server is killed, its database is opened here and the paid spins in it must equal those the
 * players counted.
 */
#include "Tools/Pilot/ServerLoad.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <memory>
#include <mutex>
#include <regex>
#include <stdexcept>
#include <thread>

#include <fmt/format.h>
#include <httplib.h>
#include <netinet/in.h>
#include <nlohmann/json.hpp>
#include <sys/socket.h>
#include <unistd.h>

#include "Engine/Base/Json.h"
#include "Engine/Platform/Files.h"
#include "Engine/Platform/TempFolder.h"
#include "Rules/SlotKind.h"
#include "Server/Accounts.h"
#include "Tools/Pilot/ChildProcess.h"
#include "Wire/Cipher.h"
#include "Wire/RequestText.h"

namespace vorpa {
namespace {

using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::duration<double, std::milli>;

constexpr auto kStartPatience = std::chrono::seconds(30);
constexpr auto kPoll = std::chrono::milliseconds(5);
/// The classic machine's smallest bet, 25 lines of 5 chips, which a new player can afford for thousands of spins.
constexpr char kTotalBet[] = "125";

/// Waits for the line in which the server says where it listens.
std::string listeningAddress(ChildProcess& server, const std::filesystem::path& output) {
    static const std::regex kListening("Listening at http://([0-9.]+):([0-9]+)");
    const auto deadline = Clock::now() + kStartPatience;
    // A server that exits early ends the wait at once, and the error below then carries whatever
    // it printed.
    for (std::smatch found; Clock::now() < deadline && !server.status(); std::this_thread::sleep_for(kPoll)) {
        const std::string text = readFile(output).value_or("");
        if (std::regex_search(text, found, kListening)) return found[1].str() + ":" + found[2].str();
    }
    throw std::runtime_error("vorpa-server did not start: " + readFile(output).value_or(""));
}

// Shared by the players and by `bookedSpins`, which finds their books again by the same keys; both
// must number from 0.
std::string deviceKeyOf(int number) {
    return fmt::format("load-{}", number);
}

/// What one spin's answer says.
struct SpinAnswer {
    // The defaults stand for a spin without a usable answer: with no free spins left, the loop of
    // free spins ends too.
    bool answered = false;
    int freeSpinsLeft = 0;
};

/// One player on a connection of their own, who logs in, sits at the classic machine and spins as the game does: each
/// paid spin's free spins are played before the next paid one, which the server would otherwise answer by telling the
/// spin that won them again, for nothing.
class LoadClient {
public:
    LoadClient(const std::string& host, int port, std::string cipherKey, int number)
        : _http(host, port), _cipherKey(std::move(cipherKey)), _deviceKey(deviceKeyOf(number)) {
        // Keeps one connection open across requests, so that the latencies measure spins and not a
        // new connection for each.
        _http.set_keep_alive(true);
    }

    Json ask(std::string_view action, RequestParameters parameters = {}) {
        parameters.insert(
            {{"action", std::string(action)}, {"local_user_key", _deviceKey}, {"fb_user_key", ""}, {"is_local", "1"}});
        const auto answer =
            _http.Post("/do.php", "p=" + encipher(joinRequestText(parameters), _cipherKey), "text/plain");
        // This tests whether an HTTP answer arrived at all. The status code is not looked at, only
        // whether the body parses.
        if (!answer) return {};
        // Read once, as the game does; text that is not JSON counts as no answer.
        Json read = Json::parse(answer->body, nullptr, false);
        // With exceptions off, the parser marks bad text as discarded; turning that into null
        // leaves callers one case to test.
        return read.is_discarded() ? Json() : read;
    }

    SpinAnswer spin(bool isFree) {
        const Json answer = ask("game", {{"slot_kind", std::to_string(toInt(SlotKind::Classic))},
                                         {"total_bet", kTotalBet},
                                         {"tier", "0"},
                                         {"slot_no", "1"},
                                         {"is_bonus_mode", isFree ? "1" : "0"},
                                         {"is_respin", "0"}});
        if (!answer.is_object() || !answer.contains("response")) return {};
        // `value` returns a temporary, which this reference keeps alive to the end of the
        // function. A missing member reads as "0".
        const Json& left = answer["response"].value("left_bonus_spin", Json("0"));
        // The count is read from a string, so "3" gives 3, and a member of another type counts as
        // none left.
        return {.answered = true, .freeSpinsLeft = left.is_string() ? std::stoi(left.get<std::string>()) : 0};
    }

private:
    httplib::Client _http;
    std::string _cipherKey;
    std::string _deviceKey;
};

/// Connections that never finish their requests, each sending a byte every quarter of a second for as long as they
/// last, and made again when the server drops them.
class SlowClients {
public:
    // -1 marks a place without a connection, so the thread's first round opens them all. `_thread`
    // is declared last because it uses the other members as soon as it starts.
    SlowClients(int port, int count)
        : _port(port),
          _sockets(static_cast<std::size_t>(count), -1),
          _thread([this](const std::stop_token& stop) { trickle(stop); }) {}

    ~SlowClients() {
        // The thread must be joined before the sockets are closed, since it replaces entries in
        // `_sockets` until it ends.
        _thread.request_stop();
        _thread.join();
        for (const int socket : _sockets)
            if (socket >= 0) close(socket);
    }

private:
    static constexpr auto kPace = std::chrono::milliseconds(250);

    int connected() const {
        const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(_port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // No blank line follows, so the headers stay unfinished and each later byte merely
        // lengthens them.
        constexpr std::string_view kStart = "POST /do.php HTTP/1.1\r\nHost: 127.0.0.1\r\n";
        // MSG_NOSIGNAL turns a write to a closed connection into an error; otherwise SIGPIPE could
        // end the whole process.
        if (connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
            send(socket, kStart.data(), kStart.size(), MSG_NOSIGNAL) < 0) {
            close(socket);
            return -1;
        }
        return socket;
    }

    // Also sends the periodic byte, as its last test. A read of 0 means that the server closed the
    // connection, while EAGAIN means that it is open with nothing to read.
    static bool isDropped(int socket) {
        char byte = 0;
        const ssize_t read = recv(socket, &byte, 1, MSG_DONTWAIT);
        return read == 0 || (read < 0 && errno != EAGAIN && errno != EWOULDBLOCK) ||
               send(socket, "X", 1, MSG_NOSIGNAL) < 0;
    }

    void trickle(const std::stop_token& stop) {
        while (!stop.stop_requested()) {
            for (int& socket : _sockets) {
                if (socket >= 0 && isDropped(socket)) {
                    close(socket);
                    socket = -1;
                }
                // A failed attempt leaves -1 here, so the next round tries again.
                if (socket < 0) socket = connected();
            }
            std::this_thread::sleep_for(kPace);
        }
    }

    int _port;
    std::vector<int> _sockets;
    std::jthread _thread;
};

/// The paid spins that the players' books show, each one bet of `kTotalBet`.
std::int64_t bookedSpins(const std::filesystem::path& folder, int clients) {
    server::Database database(folder);
    std::int64_t bets = 0;
    // All the players are read within one transaction. With 2 players of 10 paid spins each, the
    // bets come to 2500, and 2500 / 125 gives 20.
    database.transact([&] {
        for (int number = 0; number < clients; ++number) {
            bets += server::recognisePlayer(database, {{"local_user_key", deviceKeyOf(number)}, {"is_local", "1"}})
                        .books.bets;
        }
    });
    return bets / std::stoll(kTotalBet);
}

}  // namespace

ServerLoad measureServerLoad(const ServerLoadOptions& options) {
    const TempFolder folder;
    const std::string cipherKey = randomCipherKey();
    // Port 0 lets the system pick a free port, so the real one has to be read from the output. The
    // child gets the key that the clients encipher with.
    ChildProcess server({options.program.string(), "--data", folder.path().string(), "--port", "0"},
                        {"VORPA_CIPHER_KEY=" + cipherKey}, folder.path() / "output");
    const std::string address = listeningAddress(server, folder.path() / "output");
    const std::string host = address.substr(0, address.find(':'));
    const int port = std::stoi(address.substr(address.find(':') + 1));

    const auto slow = options.slowClients > 0 ? std::make_unique<SlowClients>(port, options.slowClients) : nullptr;
    std::mutex lock;
    std::vector<double> latencies;
    std::int64_t paid = 0;
    int refused = 0;
    const auto start = Clock::now();
    const auto deadline = start + std::chrono::duration<double>(options.mostSeconds);
    const auto play = [&](int number) {
        LoadClient client(host, port, cipherKey, number);
        client.ask("login");
        client.ask("enter_game", {{"slot_kind", std::to_string(toInt(SlotKind::Classic))}, {"tier", "0"}});
        // Each player tallies on its own and merges once at the end, so the lock is not contended
        // between timed spins.
        std::vector<double> own;
        std::int64_t ownPaid = 0;
        int ownRefused = 0;
        const auto spin = [&](bool isFree) {
            const auto sent = Clock::now();
            const SpinAnswer answer = client.spin(isFree);
            // Spins without an answer are timed as well, so they count in `requests` and in the
            // percentile.
            own.push_back(Milliseconds(Clock::now() - sent).count());
            if (!answer.answered) ++ownRefused;
            return answer;
        };
        for (int spins = 0; spins < options.spinsEach && Clock::now() < deadline; ++spins) {
            SpinAnswer answer = spin(false);
            if (answer.answered) ++ownPaid;
            // An answer with free spins left is followed by free ones until one reports 0, fails,
            // or the deadline passes.
            while (answer.freeSpinsLeft > 0 && Clock::now() < deadline)
                answer = spin(true);
        }
        const std::scoped_lock held(lock);
        latencies.insert(latencies.end(), own.begin(), own.end());
        paid += ownPaid;
        refused += ownRefused;
    };
    // Declared after everything that `play` captures by reference, so if an exception unwinds, the
    // threads are joined before those variables go.
    std::vector<std::jthread> clients;
    for (int number = 0; number < options.clients; ++number)
        clients.emplace_back(play, number);
    // Destroying the threads joins them, so from here the totals can be read without the lock. The
    // time taken below therefore runs from before the logins to the last player's end.
    clients.clear();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    // The server has to be gone before its database is opened here, so that it no longer changes
    // the books being counted.
    server.kill();

    const std::int64_t booked = bookedSpins(folder.path(), options.clients);
    // A paid spin that the server booked but whose answer was lost makes the two differ, and the
    // measurement then fails instead of giving a figure.
    if (booked != paid)
        throw std::runtime_error(
            fmt::format("The load counted {} paid spins, and the server's books {}", paid, booked));
    std::ranges::sort(latencies);
    // Of 4000 sorted latencies this takes index 3960, which leaves 39 after it; a single latency
    // gives index 0.
    const double p99 = latencies.empty() ? 0 : latencies[std::min(latencies.size() - 1, latencies.size() * 99 / 100)];
    return {.spinsPerSecond = static_cast<double>(paid) / seconds,
            .p99Ms = p99,
            .requests = std::ssize(latencies),
            .refused = refused};
}

}  // namespace vorpa
