/*
 * Plays tournament rounds on the classic machine and follows the prize from the board to the
 * lobby, the claim and the history. The spins are scripted to lose, so chips won by chance do not
 * blur the balance or the board. Time passes only by advancing the server's clock, which moves the
 * rivals' points and ends the ten-minute rounds without waiting. Entering the machine comes first,
 * in the fixture's constructor, and each test continues from there.
 */
#include <nlohmann/json.hpp>

#include "Rules/Tournaments.h"
#include "Server/Machines/MachineRegistry.h"
#include "Server/Machines/Spin.h"
#include "Tests/Support/ServerTest.h"

namespace vorpa {
namespace {

constexpr Chips kRookieBet = 18'750;  ///< the highest line bet of Rookie, on 25 lines

/// A guest in the classic machine, whose tournament round has just begun.
class ServerTournaments : public ServerTest {
protected:
    ServerTournaments() { ask("enter_game", {{"slot_kind", "5"}, {"tier", "-1"}}); }

    // Even a losing spin earns a place on the board, so the tests can climb without winning.
    Json spin(Chips bet = kRookieBet) {
        server.script(server::ForcedSpin{.outcomeClass = server::OutcomeClass::Loss});
        return ask("game", {{"slot_kind", "5"},
                            {"total_bet", std::to_string(bet)},
                            {"slot_no", "1"},
                            {"is_bonus_mode", "0"},
                            {"is_respin", "0"}});
    }

    Json tournamentInfo() const { return ask("user_info", {{"info_kind", "tournament_info"}}); }

    // Finds the player as the one entry whose local_user_key is not empty; the rivals' keys are
    // empty. Ranks start at 1, so 0 means that the player is not on the list.
    static int playerRank(const Json& list) {
        for (const Json& entry : list) {
            if (!entry["local_user_key"].get<std::string>().empty()) return std::stoi(entry["rank"].get<std::string>());
        }
        return 0;
    }
};

TEST_F(ServerTournaments, ASpinClimbsABoardOfRivalsInRankOrder) {
    Json answer = spin();
    EXPECT_EQ(answer["enter_tournament"], "1");
    EXPECT_EQ(answer["tournament_left_time"], "600");
    const Json& list = answer["tournament_list"];
    ASSERT_GE(list.size(), 5U);
    // Ranks must run 1, 2, 3 and so on without a gap or a shared place, and points may stay level
    // but not rise from one place to the next.
    for (std::size_t place = 0; place < list.size(); ++place) {
        EXPECT_EQ(list[place]["rank"], std::to_string(place + 1));
        if (place == 0) continue;
        EXPECT_GE(std::stoll(list[place - 1]["point"].get<std::string>()),
                  std::stoll(list[place]["point"].get<std::string>()));
    }
    EXPECT_EQ(playerRank(list), 1) << "the rivals have not started at the round's first second";

    server.advanceClock(300);
    answer = spin();
    EXPECT_EQ(answer["tournament_left_time"], "300");
    const int halfway = playerRank(answer["tournament_list"]);
    EXPECT_GT(halfway, 1) << "the rivals have caught up";
    // Ten more spins without moving the clock: the rivals stand still, so only the player's own
    // points can better the rank.
    for (int more = 0; more < 10; ++more)
        answer = spin();
    EXPECT_LT(playerRank(answer["tournament_list"]), halfway);
    EXPECT_GE(std::stoll(answer["tournament_prize"].get<std::string>()), rules::kTournamentSeedPools[0]);
}

TEST_F(ServerTournaments, TheRoundsPrizeIsPaidOnceAndStaysInTheHistory) {
    for (int count = 0; count < 12; ++count)
        spin();
    server.advanceClock(600);
    const int rank = 2;  // behind the busiest rival, who plays on to the end

    // The prize is announced by the first visit to the lobby after the round has ended, and its id
    // is needed for the claim.
    const Json lobby = visitLobby();
    ASSERT_TRUE(lobby.contains("receive_tournament_prize")) << lobby.dump();
    const Json prize = lobby["receive_tournament_prize"];
    EXPECT_EQ(prize["rank"], std::to_string(rank));

    const Chips before = server.balance();
    const RequestParameters claim{{"kind", "tournament"}, {"id", prize["id"].get<std::string>()}};
    const Json paid = ask("receive", claim);
    EXPECT_EQ(paid["tier"], "0") << "Rookie";
    EXPECT_EQ(server.balance(), before + std::stoll(prize["prize"].get<std::string>()));
    // A second claim with the same id is refused, and the lobby stops announcing the prize once it
    // is paid.
    EXPECT_TRUE(refuses("receive", claim));
    EXPECT_FALSE(visitLobby().contains("receive_tournament_prize"));

    const Json info = tournamentInfo();
    ASSERT_EQ(info["history"].size(), 1U);
    EXPECT_EQ(info["history"][0]["rank"], std::to_string(rank));
    EXPECT_EQ(info["history"][0]["prize"], prize["prize"]);
    EXPECT_EQ(info["history"][0]["at"], "2027-01-15 08:10:00");
    // The next round is already under way with its full ten minutes.
    EXPECT_EQ(info["tournament_left_time"], "600");
}

TEST_F(ServerTournaments, TheLobbyListsTheRoundsMachines) {
    const Json joins = tournamentInfo()["tournament_info"][0];
    int listed = 0;
    // Counts the entries marked "1" over the whole table, so a sixth machine or a missing one is
    // noticed along with the two named above.
    for (const rules::TournamentEntry& entry : rules::kTournamentEntries)
        listed += joins[std::string(entry.joinKey)] == "1" ? 1 : 0;
    EXPECT_EQ(joins["join_vegas"], "1");
    EXPECT_EQ(joins["join_hansel"], "1");
    EXPECT_EQ(listed, 5);
    EXPECT_EQ(tournamentInfo()["history"], Json::array());
}

TEST_F(ServerTournaments, EveryRoundListsOnlyMachinesThatCanBePlayed) {
    for (int round = 0; round < 8; ++round) {
        const Json joins = tournamentInfo()["tournament_info"][0];
        for (const rules::TournamentEntry& entry : rules::kTournamentEntries) {
            if (joins[std::string(entry.joinKey)] == "1") {
                EXPECT_TRUE(server::isBuilt(entry.kind)) << entry.joinKey << " in round " << round;
            }
        }
        // Moves on by one full round, so each pass sees the next round's choice of machines.
        server.advanceClock(rules::kTournamentRound);
    }
}

TEST_F(ServerTournaments, APlaceBelowTheSixthWinsNothing) {
    // There is nothing to claim before a round has been played, and the same claim is refused
    // again at the end, after a round that won nothing.
    EXPECT_TRUE(refuses("receive", {{"kind", "tournament"}, {"id", "1"}}));
    // One spin is enough to take part but leaves the player behind the rivals by the end. The
    // round still enters the history, with a prize of "0".
    spin();
    server.advanceClock(600);
    const Json history = tournamentInfo()["history"];
    ASSERT_EQ(history.size(), 1U);
    EXPECT_GT(std::stoi(history[0]["rank"].get<std::string>()), 6);
    EXPECT_EQ(history[0]["prize"], "0");
    EXPECT_FALSE(visitLobby().contains("receive_tournament_prize"));
    EXPECT_TRUE(refuses("receive", {{"kind", "tournament"}, {"id", "1"}}));
}

}  // namespace
}  // namespace vorpa
