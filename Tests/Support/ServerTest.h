#pragma once

#include <filesystem>

#include <gmock/gmock.h>

#include "Rules/SlotKind.h"
#include "Rules/Window.h"
#include "Server/Player.h"
#include "Server/PracticeServer.h"
#include "Tests/Support/ServerClient.h"
#include "Wire/Cipher.h"

namespace vorpa {

/// The practice server without the game, started for testing: its clock stands still, and `client` is logged in as a
/// new guest.
class ServerTest : public testing::Test {
protected:
    static constexpr server::Time kStartTime = 1'800'000'000;

    explicit ServerTest(std::filesystem::path servedFolder = {})
        : server({.servedFolder = std::move(servedFolder),
                  .cipherKey = cipherKey,
                  .seed = 1,
                  .clock = [] { return kStartTime; },
                  .forcesTestSpins = true}) {
        client.ask("login");
    }

    /// The "response" of a request that has to succeed.
    Json ask(std::string_view action, RequestParameters parameters = {}) const {
        return client.ask(action, std::move(parameters));
    }

    /// A spin at a machine, asked for as the client does.
    static RequestParameters spinOf(SlotKind kind, Chips bet, bool isFree = false, bool isRespin = false) {
        return {{"slot_kind", std::to_string(toInt(kind))},
                {"total_bet", std::to_string(bet)},
                {"tier", "0"},
                {"slot_no", "1"},
                {"is_bonus_mode", isFree ? "1" : "0"},
                {"is_respin", isRespin ? "1" : "0"}};
    }

    /// The stops that a spin's answer names.
    static rules::Stops stopsOf(const Json& response) {
        return Json::parse('[' + response.at("reel_index_list").get<std::string>() + ']');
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
