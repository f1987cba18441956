/*
 * Checks the chips that a player gets outside the machines: lobby offers, the daily stamp and the
 * offer wall. Most tests claim through the server, expect the balance to move by the exact reward
 * and expect a second claim to be refused. An offer has to be shown by a lobby visit before its
 * claim is good, so the helpers bring an occasion forward, visit and only then claim. The last
 * test asks the visit schedule directly, without a server.
 */
#include <nlohmann/json.hpp>

#include "Rules/LobbyRewards.h"
#include "Rules/SpecialBonuses.h"
#include "Server/VisitSchedule.h"
#include "Tests/Support/ServerTest.h"

namespace vorpa {
namespace {

using server::Occasion;

class LobbyRewards : public ServerTest {
protected:
    // Edits the stored player so that the occasion is due, then returns the lobby's answer, which
    // carries the offer. The visit is what opens the claim.
    Json visitWhenDue(Occasion occasion) {
        server.edit([occasion](server::Player& player) { bringForward(player, occasion); });
        return visitLobby();
    }

    void expectPaysOnce(const RequestParameters& claim, Chips chips) {
        const Chips before = server.balance();
        EXPECT_FALSE(ask("receive", claim).contains("user_info")) << "the client would add the chips twice";
        EXPECT_EQ(server.balance(), before + chips);
        EXPECT_TRUE(refuses("receive", claim));
    }
};

TEST_F(LobbyRewards, EachPaysOnceAndOnlyAfterItWasOffered) {
    const RequestParameters coin{{"kind", "lobby_chip"}};
    const RequestParameters hat{{"kind", "raza_hat"}};
    const RequestParameters gift{{"kind", "special_gift"}, {"gift_id", "1"}};
    const RequestParameters like{{"kind", "like_us"}};
    visitLobby();
    for (const RequestParameters& claim : {coin, hat, gift, like}) {
        EXPECT_TRUE(refuses("receive", claim));
    }

    const std::string event = visitWhenDue(Occasion::LobbyChip)["lobby_chip_event"];
    expectPaysOnce(coin, rules::lobbyChipReward(std::stoi(event)));
    const std::string kind = visitWhenDue(Occasion::RazaHat)["raza_hat_event"];
    expectPaysOnce(hat, rules::razaHatPrize(std::stoi(kind)));

    visitWhenDue(Occasion::SpecialGift);
    // Only the gift on offer can be claimed: with gift 1 offered, gift 2 is refused, and it comes
    // up once gift 1 has been paid.
    EXPECT_TRUE(refuses("receive", {{"kind", "special_gift"}, {"gift_id", "2"}}));
    expectPaysOnce(gift, 250'000);
    EXPECT_EQ(visitWhenDue(Occasion::SpecialGift)["special_gift_list"]["id"], "2");

    visitWhenDue(Occasion::LikeUs);
    expectPaysOnce(like, rules::kLikeUsReward);
}

TEST_F(LobbyRewards, TheOfferWallPaysNoMoreThanADaysAllowance) {
    const RequestParameters claim{{"point_value", "60000"}};
    ask("tapjoy", claim);
    EXPECT_TRUE(refuses("tapjoy", claim));
    EXPECT_TRUE(refuses("tapjoy", {{"point_value", "-5"}}));
    server.advanceClock(24 * 60 * 60);
    ask("tapjoy", claim);
    // Two days of 60,000 each. The refused claims, a repeat on the same day and a negative amount,
    // add nothing.
    EXPECT_EQ(server.balance(), rules::kStartingBalance + 120'000);
}

/// The built-in server runs on the player's own clock, which they can set back and forth as they like.
TEST_F(LobbyRewards, AClockSwingingBackAndForthPaysNoDayAgain) {
    constexpr server::Time kDay = 24 * 60 * 60;
    const RequestParameters stamp{{"kind", "daily_stamp"}};
    const RequestParameters claim{{"point_value", "60000"}};
    ask("receive", stamp);
    ask("tapjoy", claim);
    // Counted from the first day, the clock stands at -1, 0, -1, -2 and 0 days, so it never gets
    // past the day already paid.
    for (const server::Time swing : {-kDay, kDay, -kDay, -kDay, 2 * kDay}) {
        server.advanceClock(swing);
        EXPECT_TRUE(refuses("receive", stamp)) << "after a swing of " << swing;
        EXPECT_TRUE(refuses("tapjoy", claim)) << "after a swing of " << swing;
    }
    const Chips paidOnTheFirstDay = rules::kStartingBalance + rules::kStampRewards[0] + 60'000;
    EXPECT_EQ(server.balance(), paidOnTheFirstDay);

    // One day beyond the first is new ground: the second stamp and a fresh allowance are paid.
    server.advanceClock(kDay);
    EXPECT_EQ(numberOf(ask("receive", stamp)["balance"]), rules::kStampRewards[1]);
    ask("tapjoy", claim);
}

TEST(VisitSchedule, StartsQuietlyAndNeverLetsOnePopupHideAnother) {
    // Counts the occasions due at a visit, from the first enumerator up to and including the given
    // one.
    const auto dueAmong = [](Occasion last, int visit) {
        const server::PlayerRecord player{.visits = visit};
        int due = 0;
        for (int occasion = 0; occasion <= static_cast<int>(last); ++occasion) {
            due += isDue(player, static_cast<Occasion>(occasion));
        }
        return due;
    };
    EXPECT_EQ(dueAmong(Occasion::Halloween, 1), 0);
    for (int visit = 2; visit < 200; ++visit) {
        EXPECT_LE(dueAmong(Occasion::DailyStamp, visit), 1) << visit;
    }
}

}  // namespace
}  // namespace vorpa
