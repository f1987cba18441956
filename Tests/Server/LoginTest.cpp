/*
 * Checks which player record a login opens and what happens to its chips. A client is known by its
 * device key, or by its social key when it has one, and copies of the client with one key changed
 * play the other devices and accounts.
 */
#include "Tests/Support/ServerTest.h"

namespace vorpa {
namespace {

using ServerLogin = ServerTest;

Chips balanceAtLogin(const ServerClient& client) {
    return numberOf(client.ask("login")["user_info"]["balance"]);
}

TEST_F(ServerLogin, EachDeviceKeepsItsOwnGuest) {
    server.setBalance(123);
    ServerClient other = client;
    other.localUserKey = "other-device";

    EXPECT_TRUE(other.post("receive", {{"kind", "bonus_chip"}}).contains("reason")) << "it has not logged in";
    EXPECT_EQ(balanceAtLogin(other), rules::kStartingBalance);
    EXPECT_EQ(balanceAtLogin(client), 123);
    EXPECT_EQ(server.balance(), 123);
}

TEST_F(ServerLogin, ANewSocialAccountTakesOverTheGuestAndAKnownOneDoesNot) {
    server.setBalance(777);
    ServerClient social = client;
    social.socialKey = "1001";
    // The byte 0xFF cannot occur in UTF-8, so the stored name has the replacement character in its
    // place.
    Json record = social.ask("login", {{"user_name", "Ada \xff"}})["user_info"];
    EXPECT_EQ(record["balance"], "777");
    EXPECT_EQ(record["user_name"], "Ada \uFFFD");

    EXPECT_EQ(balanceAtLogin(client), rules::kStartingBalance) << "the chips moved, and were not copied";
    server.setBalance(5);
    EXPECT_EQ(balanceAtLogin(social), 777);
    EXPECT_EQ(balanceAtLogin(client), 5);

    social.localUserKey = "other-device";
    EXPECT_EQ(balanceAtLogin(social), 777);
}

TEST_F(ServerLogin, ARefusalHalfwayUndoesWhatWasWritten) {
    server.setBalance(777);
    // The name of 500 characters is refused. The guest's 777 chips must still be there, not half
    // moved to the account.
    EXPECT_TRUE(refuses("login", {{"is_local", "0"}, {"fb_user_key", "1001"}, {"user_name", std::string(500, 'x')}}));
    EXPECT_EQ(balanceAtLogin(client), 777);
}

TEST_F(ServerLogin, AGuestKeyDoesNotOpenASocialAccount) {
    ServerClient social = client;
    social.socialKey = "1001";
    social.ask("login");
    server.setBalance(777);

    // The device key now equals the social key, yet it must open a new guest and not the account.
    client.localUserKey = "1001";
    EXPECT_EQ(balanceAtLogin(client), rules::kStartingBalance);
}

TEST(ServerBeforeLogin, AnEditReachesTheFirstPlayerOnly) {
    const std::string key = randomCipherKey();
    server::PracticeServer server({.cipherKey = key});
    // Nobody has logged in yet, so the edit waits for the first player.
    server.setBalance(42);

    EXPECT_EQ(balanceAtLogin({server.endpoint(), key, "first"}), 42);
    EXPECT_EQ(balanceAtLogin({server.endpoint(), key, "second"}), rules::kStartingBalance);
}

}  // namespace
}  // namespace vorpa
