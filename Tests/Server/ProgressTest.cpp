/*
 * Checks what the server pays and reports as a player progresses, from level-ups and shares to
 * tickets and timed bonuses. The ServerProgress tests edit the stored player or script a spin,
 * then send requests and compare the answers, whose numbers travel as text. Claims are repeated to
 * show that a payment is not made twice. The ServerRequest tests call the rules directly on a
 * Request built from local parts.
 */
#include "Server/Bonuses.h"
#include "Server/Cooldowns.h"
#include "Server/Machines/Spin.h"
#include "Server/ServedFiles.h"
#include "Tests/Support/ServerTest.h"

namespace vorpa::server {
namespace {

using ServerProgress = ServerTest;

const RequestParameters kLevelUp{{"kind", "levelup"}};

TEST_F(ServerProgress, ALevelUpWaitsForItsClaimAndPaysOnceForEveryLevelReached) {
    server.edit([](Player& player) { player.gainExperience(499'999); });
    EXPECT_EQ(visitLobby()["user_info"]["levelup"], "0");
    EXPECT_TRUE(refuses("receive", kLevelUp));

    // Moves exp past two level starts but leaves the level alone, so the record still says 1. The
    // single claim below goes straight to level 3 and pays 125,000 for both levels together.
    server.edit([](Player& player) { player.exp = rules::kLevelStarts[3]; });
    Json waiting = visitLobby()["user_info"];
    EXPECT_EQ(waiting["level"], "1");
    EXPECT_EQ(waiting["levelup"], "1");
    EXPECT_GE(numberOf(waiting["exp"]), numberOf(waiting["exp_next"]));

    Json claimed = ask("receive", kLevelUp);
    EXPECT_EQ(claimed["levelup_bonus"], "125000");
    EXPECT_EQ(claimed["user_info"]["level"], "3");
    EXPECT_EQ(claimed["user_info"]["levelup"], "0");
    EXPECT_EQ(numberOf(claimed["user_info"]["balance"]), rules::kStartingBalance + 125'000);
    EXPECT_TRUE(refuses("receive", kLevelUp));
}

TEST_F(ServerProgress, TheTopLevelNeverAsksForAnother) {
    server.edit([](Player& player) {
        player.setLevel(rules::kMaxLevel);
        // Whatever is gained here, exp must stay below exp_next, since exp at or past exp_next
        // goes with a waiting level-up.
        player.gainExperience(1'000'000'000'000);
    });
    Json record = visitLobby()["user_info"];
    EXPECT_EQ(record["levelup"], "0");
    EXPECT_LT(numberOf(record["exp"]), numberOf(record["exp_next"]));
}

TEST_F(ServerProgress, ASharePaysTheServersAmountOnceForEachShareThatItsAnswersOffered) {
    const RequestParameters share{{"kind", "bonus_chip"}, {"money", "999999999"}};
    EXPECT_TRUE(refuses("receive", share)) << "nothing has been won";
    ask("enter_game", {{"slot_kind", "5"}, {"tier", "0"}});
    server.script(ForcedSpin{.outcomeClass = OutcomeClass::Loss});
    ask("game", spinOf(SlotKind::Classic, 25'000));
    EXPECT_TRUE(refuses("receive", share)) << "a loss offers no share";

    // Five diamonds on a line: a big win and a five of a kind, each of which the game offers to share.
    server.script(ForcedSpin{.stops = {4, 15, 20, 6, 7}});
    ask("game", spinOf(SlotKind::Classic, 25'000));
    // Read after the spin, so that its own win is not counted as a share payment.
    const Chips before = server.balance();
    int paid = 0;
    for (int repeat = 0; repeat < 30; ++repeat) {
        paid += client.post("receive", share).contains("response") ? 1 : 0;
    }
    EXPECT_EQ(paid, 2);
    EXPECT_EQ(server.balance(), before + 2 * rules::kShareBonus);
}

TEST_F(ServerProgress, APushGiftIsPaidOnlyWhenItWasSentAndOnce) {
    const auto claim = [this](int id) {
        return client.post("receive", {{"kind", "push"}, {"push_id", std::to_string(id)}});
    };
    for (const int madeUp : {1, 2, 77}) {
        EXPECT_TRUE(refuses("receive", {{"kind", "push"}, {"push_id", std::to_string(madeUp)}})) << madeUp;
    }
    int sent = 0;
    server.edit([&](Player& player) { sent = issuePushGift(player); });
    const Chips before = server.balance();
    EXPECT_EQ(claim(sent)["response"]["win"], "20000");
    // A gift already paid answers with a win of -1, while an id that was not issued is refused.
    EXPECT_EQ(claim(sent)["response"]["win"], "-1");
    EXPECT_TRUE(refuses("receive", {{"kind", "push"}, {"push_id", std::to_string(sent + 1)}}));
    EXPECT_EQ(server.balance(), before + 20'000);
}

TEST_F(ServerProgress, BetsEarnTicketsOfTheirOwnTier) {
    server.edit([](Player& player) {
        // This bet at tier -1 earns no ticket but still counts as experience: 2,000,000 +
        // 1,249,999 + 11 = 3,250,010.
        EXPECT_FALSE(player.wager(2'000'000, -1));
        EXPECT_FALSE(player.wager(1'249'999, 0));
        // Bets of a tier add up: 1,249,999 falls short of a ticket, and these 11 chips complete it
        // at 1,250,010.
        EXPECT_TRUE(player.wager(11, 0));
        // The refused bet must leave no trace: the balance and exp below reflect only the three
        // bets before it.
        EXPECT_THROW(player.wager(player.balance + 1, 0), Refusal);
    });
    Json record = visitLobby()["user_info"];
    EXPECT_EQ(record["exp"], "3250010");
    EXPECT_EQ(record["balance"], "1749990");
    EXPECT_EQ(record["vorpa_jackpot"]["bronze_ticket"], "1");
    EXPECT_EQ(record["vorpa_jackpot"]["bronze_point"], "40");
    EXPECT_EQ(record["vorpa_jackpot"]["silver_point"], "0");
}

TEST_F(ServerProgress, TheVipLevelFollowsThePoints) {
    server.edit([](Player& player) { player.vipPoints = 1'500; });
    Json record = visitLobby()["user_info"];
    EXPECT_EQ(record["vip"], "2");
    EXPECT_EQ(record["vip_info"][2]["point_current"], "1500");
    EXPECT_EQ(record["vip_info"][2]["dailybonus_multiplier"], "0.25");
    EXPECT_EQ(record["vip_info"][3]["chip_multiplier"], "2");
    EXPECT_EQ(record["vip_info"][3]["support_service"], "1");
}

TEST_F(ServerProgress, CountdownsRunOnTheServersClock) {
    server.edit([](Player& player) { player.bonusReadyAt(TimedBonus::Quick) = kStartTime + 900; });
    // One second short of the 900, so the quick bonus still counts 1 while the unclaimed daily
    // bonus shows 0.
    server.advanceClock(899);
    Json lobby = visitLobby();
    EXPECT_EQ(lobby["quick_bonus"], "1");
    EXPECT_EQ(lobby["daily_bonus"], "0");
}

/// A request made by hand, for what every action relies on.
struct ServerRequest : testing::Test {
    RequestParameters parameters;
    Player player;
    StateBag shared;
    Random random{1};
    ServerOptions options;
    ServedFiles files{{}};
    Script script;
    // Stays the last member because it is built from those above. It sees later changes to
    // parameters and script, so a test can fill them in afterwards.
    Request request{parameters, player, shared, random, 0, options, files, script};
};

TEST_F(ServerRequest, RefusesAMissingOrAbsurdNumber) {
    EXPECT_THROW(request.chips("bet"), Refusal);
    // The last two are digits alone: the largest signed 64-bit value, refused although it fits,
    // and a number too long for 64 bits.
    for (const char* text : {"", "-1", "12abc", " 1", "1.5", "9223372036854775807", "99999999999999999999"}) {
        parameters["bet"] = text;
        EXPECT_THROW(request.chips("bet"), Refusal) << text;
    }
    parameters = {{"bet", "5000000000"}, {"tier", "-1"}, {"slot_kind", "23"}};
    EXPECT_EQ(request.chips("bet"), 5'000'000'000);
    EXPECT_EQ(request.tier(), -1);
    EXPECT_THROW(request.machine(), Refusal);
}

TEST_F(ServerRequest, ABonusIsClaimedOncePerCooldown) {
    claimBonus(request, TimedBonus::Quick);
    claimBonus(request, TimedBonus::RedOrBlue);
    // Claimed at 0 with a cooldown of 900 seconds, the quick bonus is refused at 899 and allowed
    // at exactly 900.
    request.now = 899;
    EXPECT_THROW(claimBonus(request, TimedBonus::Quick), Refusal);
    request.now = 900;
    EXPECT_NO_THROW(claimBonus(request, TimedBonus::Quick));
}

TEST_F(ServerRequest, ScriptedOutcomesComeInOrderByType) {
    script.push(1);
    script.push(2.5);
    script.push(3);
    EXPECT_EQ(request.scripted<int>(), 1);
    // Passes over the 2.5 queued between the two ints and leaves it for the double asked for last.
    EXPECT_EQ(request.scripted<int>(), 3);
    EXPECT_EQ(request.scripted<int>(), std::nullopt);
    EXPECT_EQ(request.scripted<double>(), 2.5);
}

TEST_F(ServerRequest, WeightedDrawsFollowTheirWeights) {
    constexpr std::array kWeights{0, 1, 0, 3};
    std::array<int, kWeights.size()> counts{};
    for (int i = 0; i < 4'000; ++i) {
        ++counts.at(random.weighted(kWeights));
    }
    EXPECT_EQ(counts[0] + counts[2], 0);
    // A weight of 1 in 4 gives 1,000 of 4,000 draws on average, with a standard deviation of about
    // 27, so 120 allows over four deviations.
    EXPECT_NEAR(counts[1], 1'000, 120);
}

}  // namespace
}  // namespace vorpa::server
