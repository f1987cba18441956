#include <chrono>
#include <csignal>
#include <cstdio>
#include <future>
#include <thread>

#include <fmt/format.h>

#include "Engine/Platform/TempFolder.h"
#include "Rules/MachineCatalogue.h"
#include "Server/Machines/MachineRegistry.h"
#include "Server/Machines/Seat.h"
#include "Server/Shares.h"
#include "Tests/Support/ServerTest.h"

namespace vorpa::server {
namespace {

/// A player with shares to be rewarded, so that a share is a request that pays.
class ServerTransport : public ServerTest {
protected:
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
    const std::string share = "action!@#receive!@#kind!@#bonus_chip!@#local_user_key!@#" + client.localUserKey;
    for (const std::string& body :
         {std::string(), std::string("p="), "p=" + share, encipher(share, cipherKey),
          "p=" + encipher(share, randomCipherKey()), "p=" + encipher(share + "!@#kind!@#bonus_chip", cipherKey)}) {
        EXPECT_TRUE(Json::parse(httpPost(server.endpoint(), body).body).contains("reason")) << body;
    }
    httpPost(server.endpoint(), "p=" + encipher(share + "!@#list!@#" + std::string(300'000, 'x'), cipherKey));
    EXPECT_TRUE(refuses("no_such_action"));
    EXPECT_TRUE(refuses("receive"));
    EXPECT_TRUE(refuses("receive", {{"kind", "no_such_kind"}}));
    EXPECT_TRUE(refuses("login", {{"local_user_key", ""}}));
    EXPECT_TRUE(refuses("login", {{"is_local", "0"}}));
    EXPECT_EQ(server.balance(), rules::kStartingBalance);

    httpPost(server.endpoint(), "p=" + encipher(share + "!@#list!@#" + std::string(30'000, 'x'), cipherKey));
    EXPECT_EQ(server.balance(), rules::kStartingBalance + rules::kShareBonus) << "a long friend list must fit";
}

TEST_F(ServerTransport, EveryValueOfAnAnswerIsTextAndItsLinksOpen) {
    const Json answer = client.post("user_info", {{"info_kind", "loading"}});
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
        std::vector<std::jthread> senders;
        for (int i = 0; i < kRequests; ++i) {
            senders.emplace_back([this] { ask("receive", kShare); });
        }
    }
    EXPECT_EQ(server.balance(), rules::kStartingBalance + kRequests * rules::kShareBonus);
}

TEST_F(ServerTransport, FaultsStrikeOnlyTheRequestsTheyName) {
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
    EXPECT_EQ(server.requests("receive", "bonus_chip").size(), 5u);
}

TEST_F(ServerTransport, AnswersCanBeReplacedRewrittenAndCarryAnUpdate) {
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
    while (server.heldAnswers() == 0) {
        ASSERT_EQ(held.wait_for(std::chrono::milliseconds(1)), std::future_status::timeout);
    }
    visitLobby();
    EXPECT_EQ(held.wait_for(std::chrono::milliseconds(0)), std::future_status::timeout);
    server.releaseAnswers();
    held.get();
}

TEST_F(ServerTransport, ARequestSentAgainIsAnsweredAsAtFirstAndChangesNothing) {
    const auto post = [this](const std::string& body) { return httpPost(server.endpoint(), body).body; };
    const auto paidSpins = [this] { return server.player().state<Seat>(SlotKind::Classic).paidSpins; };
    ask("enter_game", {{"slot_kind", "5"}, {"tier", "0"}});
    const RequestParameters spin = spinOf(SlotKind::Classic, 25'000);
    const std::string played = client.bodyOf("game", spin);
    const std::string first = post(played);
    const Chips balance = server.balance();
    EXPECT_EQ(post(played), first);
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

TEST_F(ServerTransport, DoesNotStartOnATakenPortOrWithABadKey) {
    const int port = std::stoi(server.url().substr(server.url().rfind(':') + 1));
    EXPECT_THROW(PracticeServer({.port = port, .cipherKey = cipherKey}), std::runtime_error);
    EXPECT_THROW(PracticeServer({.cipherKey = "short"}), std::runtime_error);
}

/// The stops of the first spins that the vorpa-server program, started with `options`, deals a new player.
Json stopsDealtByTheProgram(const std::string& options) {
    const TempFolder data;
    const std::string key = randomCipherKey();
    const auto program = std::filesystem::read_symlink("/proc/self/exe").replace_filename("vorpa-server");
    const auto command = fmt::format("echo $$; VORPA_CIPHER_KEY={} exec '{}' --port 0 --data '{}' {} 2>&1", key,
                                     program.string(), data.path().string(), options);
    std::FILE* output = popen(command.c_str(), "r");
    int id = 0;
    char url[100] = {};
    Json stops = Json::array();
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
    if (id > 0) kill(id, SIGKILL);
    pclose(output);
    return stops;
}

TEST(ServerProgram, DealsTheSameForTheSameSeed) {
    const Json seven = stopsDealtByTheProgram("--seed 7");
    ASSERT_EQ(seven.size(), 5U);
    EXPECT_EQ(stopsDealtByTheProgram("--seed 7"), seven);
    EXPECT_NE(stopsDealtByTheProgram("--seed 8"), seven);
}

class ServerDownloads : protected TempFolder, public ServerTest {
protected:
    ServerDownloads() : ServerTest(path()) {
        write("packages/Circus_v2.zip", kZip);
        write("packages/Circus_ver2.txt", "4711");
        write("pictures/notice.png", "picture");
        write("secret.txt", "secret");
    }

    HttpAnswer get(const std::string& address) const { return httpGet(server.url() + address); }

    const std::string kZip{"PK\0\r\n", 5};
};

TEST_F(ServerDownloads, AnnouncesTheVersionThatItServes) {
    EXPECT_EQ(visitLobby()["circus_res_ver"], "4711");
    EXPECT_EQ(get("/packages/Circus_ver2.txt").body, "4711");
    EXPECT_EQ(get("/packages/Circus_v2.zip").body, kZip);

    server.changePackage(SlotKind::Ridide, "4712");
    server.failPackage(SlotKind::Ridide);
    EXPECT_EQ(visitLobby()["circus_res_ver"], "4712");
    EXPECT_EQ(get("/packages/Circus_ver2.txt").body, "4712");
    EXPECT_EQ(get("/packages/Circus_v2.zip").status, 0);
    EXPECT_EQ(get("/packages/Circus_v2.zip").body, kZip);
}

TEST_F(ServerDownloads, ListsExactlyTheUnbuiltMachinesAsComingSoon) {
    Json lobby = visitLobby();
    for (const rules::MachineEntry& machine : rules::kMachineCatalogue) {
        EXPECT_EQ(lobby.at(machine.lobbyStateMember) == "3", !isBuilt(machine.kind)) << machine.className;
    }
}

TEST_F(ServerDownloads, ServesNothingOutsideItsFolders) {
    EXPECT_EQ(get("/pictures/notice.png?size=2").body, "picture");
    for (const char* address : {"/secret.txt", "/pictures/../secret.txt", "/pictures/%2e%2e/secret.txt", "/packages/",
                                "/pictures/notice.png%00.txt", "/pictures/none.png", "/", "/do.php"}) {
        EXPECT_EQ(get(address).status, 404) << address;
    }
}

}  // namespace
}  // namespace vorpa::server
