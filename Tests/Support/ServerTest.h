#pragma once

#include <filesystem>

#include <gmock/gmock.h>

#include "Server/Player.h"
#include "Server/PracticeServer.h"
#include "Tests/Support/ServerClient.h"
#include "Wire/Cipher.h"

namespace vorpa {

/// The practice server without the game: its clock stands still, and `client` is logged in as a new guest.
class ServerTest : public testing::Test {
protected:
    static constexpr server::Time kStartTime = 1'800'000'000;

    explicit ServerTest(std::filesystem::path servedFolder = {})
        : server({.servedFolder = std::move(servedFolder), .cipherKey = cipherKey, .seed = 1, .clock = [] {
                      return kStartTime;
                  }}) {
        client.ask("login");
    }

    /// The "response" of a request that has to succeed.
    Json ask(std::string_view action, RequestParameters parameters = {}) const {
        return client.ask(action, std::move(parameters));
    }

    Json visitLobby() const { return ask("user_info", {{"info_kind", "loading"}}); }

    /// `EXPECT_TRUE(refuses("receive", {{"kind", "levelup"}}))`: a "reason" comes back and the balance stays.
    testing::AssertionResult refuses(std::string_view action, RequestParameters parameters = {}) const {
        const Chips before = server.balance();
        const Json answer = client.post(action, std::move(parameters));
        const bool refused = answer.contains("reason") && !answer.contains("response") && server.balance() == before;
        return testing::AssertionResult(refused) << "the answer was " << answer.dump();
    }

    const std::string cipherKey = randomCipherKey();
    server::PracticeServer server;
    ServerClient client{server.endpoint(), cipherKey};
};

}  // namespace vorpa
