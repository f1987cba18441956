/*
 * Tests the server's transport: reading enciphered requests, answering repeats, running requests
 * side by side, dropping slow connections and serving files. Most tests post through the client of
 * ServerTest and judge by the balance, since a share that is rewarded shows whether a request took
 * effect, and how often. RawClient opens bare sockets for clients that send or read too slowly.
 * Other tests start servers of their own, on a kept folder or as a separate program, to see what
 * survives a restart and what a seed decides.
 */
#include <chrono>
#include <csignal>
#include <cstdio>
#include <future>
#include <memory>
#include <thread>

#include <fmt/format.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "Engine/Platform/TempFolder.h"
#include "Rules/MachineCatalogue.h"
#include "Server/Machines/MachineRegistry.h"
#include "Server/Machines/Seat.h"
#include "Server/ReplayWindow.h"
#include "Server/Shares.h"
#include "Tests/Support/ServerTest.h"

namespace vorpa::server {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// Takes what follows the last colon, since the scheme has a colon as well.
int portOf(const PracticeServer& server) {
    return std::stoi(server.url().substr(server.url().rfind(':') + 1));
}

/// A connection of its own, which sends and reads as slowly as a test likes.
class RawClient {
public:
    /// A small `receiveBuffer` keeps the server from sending far ahead of what is read.
    explicit RawClient(int port, int receiveBuffer = 0) : _socket(::socket(AF_INET, SOCK_STREAM, 0)) {
        // Set before connecting, because TCP settles the scale of its receive window in the
        // handshake. With 0 the system's default stays.
        if (receiveBuffer > 0) setsockopt(_socket, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        EXPECT_EQ(connect(_socket, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    }
    ~RawClient() { ::close(_socket); }
    // The destructor closes the socket, so a copy would close the same descriptor twice.
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;

    // The server may have dropped the connection already; without MSG_NOSIGNAL such a write would
    // raise SIGPIPE and end the whole test program.
    void send(std::string_view bytes) const { ::send(_socket, bytes.data(), bytes.size(), MSG_NOSIGNAL); }

    /// Whether the server closes the connection by `deadline`, reading what it sends on the way.
    bool isClosedBy(Clock::time_point deadline) const {
        // Waits only for the time that is left, worked out anew on each pass, so data arriving in
        // small pieces cannot stretch the deadline. Zero from recv is an orderly close and a
        // negative result a reset; both count as closed.
        for (char bytes[4096];;) {
            pollfd polled{_socket, POLLIN, 0};
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
            if (left <= 0 || poll(&polled, 1, static_cast<int>(left)) <= 0) return false;
            if (recv(_socket, bytes, sizeof bytes, 0) <= 0) return true;
        }
    }

private:
    int _socket;
};

/// A player with shares to be rewarded, so that a share is a request that pays.
class ServerTransport : public ServerTest {
protected:
    // More than the 24 shares that SimultaneousRequestsAllCount claims; fewer would leave some of
    // its requests without a reward.
    static constexpr int kOfferedShares = 30;

    ServerTransport() {
        server.edit([](Player& player) {
            for (int share = 0; share < kOfferedShares; ++share)
                offerShare(player);
        });
    }
};

const RequestParameters kShare{{"kind", "bonus_chip"}};

TEST_F(ServerTransport, RefusesWhatItCannotRead) {
    // Names and values take turns, parted by "!@#".
    const std::string share = "action!@#receive!@#kind!@#bonus_chip!@#local_user_key!@#" + client.localUserKey;
    // In order: nothing at all, an empty p, plain text, cipher text without "p=", cipher text
    // under another key, and a name at the end whose value is missing.
    for (const std::string& body :
         {std::string(), std::string("p="), "p=" + share, encipher(share, cipherKey),
          "p=" + encipher(share, randomCipherKey()), "p=" + encipher(share + "!@#kind!@#bonus_chip", cipherKey)}) {
        EXPECT_TRUE(Json::parse(httpPost(server.endpoint(), body).body).contains("reason")) << body;
    }
    // Far too long to be accepted. Its answer is not looked at; the unchanged balance below shows
    // that neither this request nor those before it paid.
    httpPost(server.endpoint(), "p=" + encipher(share + "!@#list!@#" + std::string(300'000, 'x'), cipherKey));
    EXPECT_TRUE(refuses("no_such_action"));
    EXPECT_TRUE(refuses("receive"));
    EXPECT_TRUE(refuses("receive", {{"kind", "no_such_kind"}}));
    EXPECT_TRUE(refuses("login", {{"local_user_key", ""}}));
    EXPECT_TRUE(refuses("login", {{"is_local", "0"}}));
    EXPECT_EQ(server.balance(), rules::kStartingBalance);

    // The same share with a list of 30,000 characters is paid, which also proves that the share
    // itself was good and the refusals above were due to the form of the requests.
    httpPost(server.endpoint(), "p=" + encipher(share + "!@#list!@#" + std::string(30'000, 'x'), cipherKey));
    EXPECT_EQ(server.balance(), rules::kStartingBalance + rules::kShareBonus) << "a long friend list must fit";
}

TEST_F(ServerTransport, EveryValueOfAnAnswerIsTextAndItsLinksOpen) {
    const Json answer = client.post("user_info", {{"info_kind", "loading"}});
    // Flattening turns the nested answer into a list of paths and leaves. Empty arrays and objects
    // become null there, which is why null is accepted beside text.
    const Json leaves = answer.flatten();
    for (const auto& [path, value] : leaves.items()) {
        EXPECT_TRUE(value.is_string() || value.is_null()) << path;
    }
    for (const char* link : {"play_store", "app_store", "facebook_page"}) {
        EXPECT_EQ(httpGet(answer.at(link)).status, 200) << link;
    }
}

TEST_F(ServerTransport, SimultaneousRequestsAllCount) {
    constexpr int kRequests = 24;
    {
        // The threads join when the vector leaves this block, so the balance is read only after
        // every request has been answered.
        std::vector<std::jthread> senders;
        for (int i = 0; i < kRequests; ++i) {
            senders.emplace_back([this] { ask("receive", kShare); });
        }
    }
    EXPECT_EQ(server.balance(), rules::kStartingBalance + kRequests * rules::kShareBonus);
}

TEST_F(ServerTransport, FaultsStrikeOnlyTheRequestsTheyName) {
    // The faults are used up one after the other: two requests are dropped unpaid, the third is
    // paid but its answer lost, the fourth is refused, and the fifth goes through. The lobby visit
    // matches none of them and must not use one up.
    server.dropRequests({.action = "receive", .count = 2});
    server.loseAnswers({.kind = "bonus_chip"});
    server.refuseRequests("Closed", 3, {.action = "receive"});
    visitLobby();

    EXPECT_TRUE(client.post("receive", kShare).is_null());
    EXPECT_TRUE(client.post("receive", kShare).is_null());
    EXPECT_EQ(server.balance(), rules::kStartingBalance);
    EXPECT_TRUE(client.post("receive", kShare).is_null());
    EXPECT_EQ(client.post("receive", kShare), (Json{{"reason", "Closed"}, {"status", "3"}}));
    EXPECT_EQ(server.balance(), rules::kStartingBalance + rules::kShareBonus);
    ask("receive", kShare);
    // All five are on record, including the two that were dropped.
    EXPECT_EQ(server.requests("receive", "bonus_chip").size(), 5u);
}

TEST_F(ServerTransport, AnswersCanBeReplacedRewrittenAndCarryAnUpdate) {
    // Strikes only the first login, which gets "[1]" as its whole answer; the rewriting and the
    // demand for an update show in the second.
    server.replaceAnswers("[1]");
    server.rewriteAnswers([](Json& answer) { answer["response"]["user_info"]["balance"] = 7; });
    server.demandUpdate(UpdateDemand::Maintenance, "Back soon");

    EXPECT_EQ(client.post("login"), Json::array({1}));
    Json answer = client.post("login");
    EXPECT_EQ(answer["response"]["user_info"]["balance"], 7);
    EXPECT_EQ(answer["force_update"], "3");
    EXPECT_EQ(answer["force_update_message"], "Back soon");
}

TEST_F(ServerTransport, AHeldAnswerWaitsWithoutBlockingOthers) {
    server.holdAnswers();
    auto held = std::async(std::launch::async, [this] { ask("receive", kShare); });
    // Waits until the answer is really held. The wait of a millisecond paces the loop and fails
    // the test if the request comes back in the meantime.
    while (server.heldAnswers() == 0) {
        ASSERT_EQ(held.wait_for(std::chrono::milliseconds(1)), std::future_status::timeout);
    }
    visitLobby();
    EXPECT_EQ(held.wait_for(std::chrono::milliseconds(0)), std::future_status::timeout);
    // Has to come before get(), which would otherwise wait for an answer that is still held.
    server.releaseAnswers();
    held.get();
}

TEST_F(ServerTransport, ARequestSentAgainIsAnsweredAsAtFirstAndChangesNothing) {
    const auto post = [this](const std::string& body) { return httpPost(server.endpoint(), body).body; };
    const auto paidSpins = [this] { return server.player().state<Seat>(SlotKind::Classic).paidSpins; };
    ask("enter_game", {{"slot_kind", "5"}, {"tier", "0"}});
    const RequestParameters spin = spinOf(SlotKind::Classic, 25'000);
    // Enciphered once and kept, so that the very same bytes can be posted again.
    const std::string played = client.bodyOf("game", spin);
    const std::string first = post(played);
    const Chips balance = server.balance();
    EXPECT_EQ(post(played), first);
    // Eight copies at the same moment: each must get the first answer, and none may slip in as a
    // second paid spin.
    std::vector<std::future<std::string>> together;
    for (int copy = 0; copy < 8; ++copy)
        together.push_back(std::async(std::launch::async, post, played));
    for (auto& answer : together)
        EXPECT_EQ(answer.get(), first);
    EXPECT_EQ(server.balance(), balance);
    EXPECT_EQ(paidSpins(), 1);

    const std::string guess =
        client.bodyOf("special", {{"kind", "red_or_blue"}, {"is_first_contact", "0"}, {"select_kind", "0"}});
    post(guess);
    post(guess);
    EXPECT_EQ(ask("special", {{"kind", "red_or_blue"}, {"is_first_contact", "1"}})["matching_card"], "1");

    // The same request enciphered anew is another.
    ask("game", spin);
    EXPECT_EQ(paidSpins(), 2);
}

/// The players' file keeps each player's latest answers, so neither a restart nor another player's flood of
/// requests lets the same cipher text of a paid spin be charged again.
class ServerReplays : public ServerTest {};

TEST_F(ServerReplays, ASpinSentAgainAfterAFloodOrARestartIsAnsweredAsAtFirst) {
    const TempFolder data;
    const ServerOptions options{.dataFolder = data.path(), .cipherKey = randomCipherKey(), .seed = 1};
    // Held by pointer so that the server can be stopped and started again on the same folder, key
    // and seed.
    auto kept = std::make_unique<PracticeServer>(options);
    ServerClient client{kept->endpoint(), options.cipherKey};
    const ServerClient other{kept->endpoint(), options.cipherKey, "another-device"};
    client.ask("login");
    client.ask("enter_game", {{"slot_kind", "5"}, {"tier", "0"}});
    const std::string played = client.bodyOf("game", spinOf(SlotKind::Classic, 25'000));
    // Posts the stored bytes. The first call is the spin itself, and the later ones repeat it.
    const auto replay = [&] { return Json::parse(httpPost(kept->endpoint(), played).body); };
    const Json first = replay();

    other.ask("login");
    // One request more than kMostAnswers, all from another device, so a store shared by all
    // players would have pushed the first player's answer out.
    for (std::size_t request = 0; request <= ReplayWindow::kMostAnswers; ++request)
        other.post("no_such_action");
    EXPECT_EQ(replay()["response"]["reel_index_list"], first["response"]["reel_index_list"]);

    // The old server must be gone before the new one starts on the same folder; a plain assignment
    // would build the new one first.
    kept.reset();
    kept = std::make_unique<PracticeServer>(options);
    client.endpoint = kept->endpoint();
    EXPECT_EQ(replay()["response"]["reel_index_list"], first["response"]["reel_index_list"]);
    const Json lobby = client.ask("user_info", {{"info_kind", "loading"}});
    // The balance is still the one told right after the spin, so neither repeat was charged.
    EXPECT_EQ(lobby["user_info"]["balance"], first["response"]["user_info"]["balance"]);
    EXPECT_EQ(kept->player().state<Seat>(SlotKind::Classic).paidSpins, 1);
}

TEST_F(ServerTransport, ClientsThatSendSlowlyKeepNobodyWaitingAndAreDroppedWhenTheirTimeIsUp) {
    std::vector<std::unique_ptr<RawClient>> slow;
    for (int count = 0; count < 64; ++count) {
        // The request line and one header without the closing blank line, so the server goes on
        // waiting for the rest of the head.
        slow.push_back(std::make_unique<RawClient>(portOf(server)));
        slow.back()->send("POST /do.php HTTP/1.1\r\nHost: 127.0.0.1\r\n");
    }
    const Clock::time_point connected = Clock::now();
    // A byte each every quarter of a second, and the head never ends.
    const std::jthread trickling([&](const std::stop_token& stop) {
        // Trickles on past the seven seconds allowed below, so the connections cannot close for
        // want of data alone. The thread is declared after the clients and therefore joins before
        // they are destroyed.
        while (!stop.stop_requested() && Clock::now() < connected + 8s) {
            for (const auto& client : slow)
                client->send("X");
            std::this_thread::sleep_for(250ms);
        }
    });
    std::this_thread::sleep_for(300ms);

    const Clock::time_point sent = Clock::now();
    ask("login");
    EXPECT_LT(Clock::now() - sent, 1s) << "a good login waited for the slow clients";
    for (const auto& client : slow)
        EXPECT_TRUE(client->isClosedBy(connected + 7s)) << "a request must arrive whole within a few seconds";
}

TEST_F(ServerTransport, DoesNotStartOnATakenPortOrWithABadKey) {
    const int port = std::stoi(server.url().substr(server.url().rfind(':') + 1));
    // The fixture's own server is still listening on that port.
    EXPECT_THROW(PracticeServer({.port = port, .cipherKey = cipherKey}), std::runtime_error);
    EXPECT_THROW(PracticeServer({.cipherKey = "short"}), std::runtime_error);
}

/// The stops of the first spins that the vorpa-server program, started with `options`, deals a new player.
Json stopsDealtByTheProgram(const std::string& options) {
    const TempFolder data;
    const std::string key = randomCipherKey();
    // The program is looked for in the folder of the running test, whatever the working directory
    // is.
    const auto program = std::filesystem::read_symlink("/proc/self/exe").replace_filename("vorpa-server");
    // The shell prints its process id and then exec puts the server in its place under the same
    // id, so the number read below is the server's. Port 0 lets the system choose a free port,
    // which the program tells in its first line.
    const auto command = fmt::format("echo $$; VORPA_CIPHER_KEY={} exec '{}' --port 0 --data '{}' {} 2>&1", key,
                                     program.string(), data.path().string(), options);
    std::FILE* output = popen(command.c_str(), "r");
    int id = 0;
    char url[100] = {};
    Json stops = Json::array();
    // Both the id and the address must be read; otherwise the list stays empty. The width of 99
    // leaves room in `url` for the closing zero.
    if (std::fscanf(output, "%d Listening at %99s", &id, url) == 2) {
        const ServerClient client{fmt::format("{}/do.php", url), key};
        client.ask("login");
        client.ask("enter_game", {{"slot_kind", "5"}, {"tier", "0"}});
        for (int spin = 0; spin < 5; ++spin) {
            stops.push_back(client.ask("game", {{"slot_kind", "5"},
                                                {"total_bet", "125"},
                                                {"tier", "0"},
                                                {"slot_no", "1"},
                                                {"is_bonus_mode", "0"},
                                                {"is_respin", "0"}})["reel_index_list"]);
        }
    }
    // Comes before pclose, which waits for the program to end, and the server would not end by
    // itself. The check keeps kill from getting 0, which would signal the whole process group.
    if (id > 0) kill(id, SIGKILL);
    pclose(output);
    return stops;
}

TEST(ServerProgram, DealsTheSameForTheSameSeed) {
    const Json seven = stopsDealtByTheProgram("--seed 7");
    // Without this, two runs that failed to start would give two empty lists and pass as equal.
    ASSERT_EQ(seven.size(), 5U);
    EXPECT_EQ(stopsDealtByTheProgram("--seed 7"), seven);
    EXPECT_NE(stopsDealtByTheProgram("--seed 8"), seven);
}

// TempFolder is the first base, so the folder exists before the server is given its path and is
// removed only after the server has gone.
class ServerDownloads : protected TempFolder, public ServerTest {
protected:
    ServerDownloads() : ServerTest(path()) {
        write("packages/Circus_v2.zip", kZip);
        write("packages/Circus_ver2.txt", "4711");
        write("pictures/notice.png", "picture");
        write("secret.txt", "secret");
    }

    HttpAnswer get(const std::string& address) const { return httpGet(server.url() + address); }

    // The length is given because the text holds a zero byte, at which a plain conversion would
    // stop after "PK".
    const std::string kZip{"PK\0\r\n", 5};
};

TEST_F(ServerDownloads, AnnouncesTheVersionThatItServes) {
    EXPECT_EQ(visitLobby()["circus_res_ver"], "4711");
    EXPECT_EQ(get("/packages/Circus_ver2.txt").body, "4711");
    EXPECT_EQ(get("/packages/Circus_v2.zip").body, kZip);

    // The new version has to reach both the lobby and the version file, or a client would fetch a
    // package that does not match what was announced.
    server.changePackage(SlotKind::Ridide, "4712");
    server.failPackage(SlotKind::Ridide);
    EXPECT_EQ(visitLobby()["circus_res_ver"], "4712");
    EXPECT_EQ(get("/packages/Circus_ver2.txt").body, "4712");
    // The failure strikes one download only: status 0 means that no answer came, and the next try
    // gets the whole package.
    EXPECT_EQ(get("/packages/Circus_v2.zip").status, 0);
    EXPECT_EQ(get("/packages/Circus_v2.zip").body, kZip);
}

TEST_F(ServerDownloads, ClientsThatDoNotReadTheirAnswersKeepNobodyWaiting) {
    write("pictures/large.png", std::string(std::size_t{8} << 20, 'p'));
    std::vector<std::unique_ptr<RawClient>> stalled;
    for (int count = 0; count < 8; ++count) {
        // Eight megabytes against a receive buffer of about 4 KB: the server cannot hand over the
        // answer while nobody reads, so its sending stalls.
        stalled.push_back(std::make_unique<RawClient>(portOf(server), 4096));
        stalled.back()->send("GET /pictures/large.png HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    }
    std::this_thread::sleep_for(300ms);

    const Clock::time_point sent = Clock::now();
    visitLobby();
    EXPECT_LT(Clock::now() - sent, 1s) << "a visit waited for the clients that do not read";
}

TEST_F(ServerDownloads, ListsExactlyTheUnbuiltMachinesAsComingSoon) {
    Json lobby = visitLobby();
    for (const rules::MachineEntry& machine : rules::kMachineCatalogue) {
        // Holds both ways: a machine that is not built must show "3", and one that is built must
        // not.
        EXPECT_EQ(lobby.at(machine.lobbyStateMember) == "3", !isBuilt(machine.kind)) << machine.className;
    }
}

TEST_F(ServerDownloads, ServesNothingOutsideItsFolders) {
    EXPECT_EQ(get("/pictures/notice.png?size=2").body, "picture");
    // Tries a file beside the served folders, climbing out with dots both plain and
    // percent-encoded, a bare folder, a zero byte in the name, a missing picture and the path for
    // requests, which is not served as a file.
    for (const char* address : {"/secret.txt", "/pictures/../secret.txt", "/pictures/%2e%2e/secret.txt", "/packages/",
                                "/pictures/notice.png%00.txt", "/pictures/none.png", "/", "/do.php"}) {
        EXPECT_EQ(get(address).status, 404) << address;
    }
}

}  // namespace
}  // namespace vorpa::server
