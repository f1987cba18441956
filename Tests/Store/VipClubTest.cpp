/*
 * Opens the VIP club with chosen points and checks its texts, pictures and progress bar at a
 * middle, the lowest and the top level, then the chart of benefits. The points are set on the
 * server and reach the club through a new visit to the lobby.
 */
#include "Classes/Store/VipClub.h"
#include "Tests/Store/StoreTest.h"

namespace vorpa {
namespace {

class Vip : public StoreTest {
protected:
    // The points come first, because the visit to the lobby is what brings them to the game. The
    // last wait lets the bar finish filling, so that its width can be checked.
    void openClubWith(std::int64_t points) {
        setVipPoints(points);
        journeys::revisitLobby(pilot);
        journeys::dismissPopups(pilot);
        pilot.tap("vip");
        pilot.waitFor<VipClub>();
        pilot.wait(2);
    }

    // The width as it is at this moment, which is still growing while the bar fills.
    float barWidth() { return pilot.waitFor<Node>("_vipExpBar").contentSize().width; }
};

TEST_F(Vip, ShowsTheLevelTheNextOneAndTheShareOfItsPoints) {
    openClubWith(5'000);
    shot("vip gold");
    EXPECT_EQ(pilot.text("_currentVipPoint"), "5,000");
    EXPECT_EQ(pilot.text("_needNextVipPoint"), "5,000 VIP Points\nto the Next Status");
    EXPECT_EQ(pilot.text("_currentQuickBonus") + " " + pilot.text("_nextQuickBonus"), "25 50");
    EXPECT_EQ(pilot.text("_currentSupportService") + " " + pilot.text("_nextSupportService"), "No Yes");
    // 5,000 held and 5,000 missing make a goal of 10,000, so half the bar. The share counts from
    // zero, not from where Gold begins.
    EXPECT_FLOAT_EQ(barWidth(), VipClub::kBarWidth / 2);
    EXPECT_TRUE(pilot.find("_currentGoldImg") && pilot.find("_nextPlatinumImg") && !pilot.find("_nextGoldImg"));
}

TEST_F(Vip, TheLowestLevelStartsEmpty) {
    openClubWith(0);
    shot("vip bronze");
    EXPECT_EQ(pilot.text("_needNextVipPoint"), "150 VIP Points\nto the Next Status");
    // An exact zero: no points draw no bar at all.
    EXPECT_EQ(barWidth(), 0);
}

TEST_F(Vip, TheTopLevelHasAFullBarThatStops) {
    openClubWith(2'000'000);
    shot("vip black diamond");
    EXPECT_TRUE(pilot.find("_currentBigBlackDiamondImg"));
    EXPECT_FLOAT_EQ(barWidth(), VipClub::kBarWidth);
    // The timer that fills the bar has to end at the full width, or it would run on for as long as
    // the club is open.
    EXPECT_FALSE(pilot.find<VipClub>()->hasTimer("VipExpPar"));
    // There is no level above this one, so its column shows a dash.
    EXPECT_EQ(pilot.text("_nextChipBonus"), "-");
}

TEST_F(Vip, TheChartExplainsOneBenefitAtATime) {
    openClubWith(0);
    pilot.tap("benefits");
    pilot.waitFor<VipBenefits>();
    pilot.tap("info0");
    pilot.wait(0.5);
    shot("vip chart");
    EXPECT_TRUE(pilot.find("_chipInfoImg"));
    // A tap on another benefit swaps the pictures, and a second tap on the same one closes it.
    pilot.tap("info4");
    EXPECT_FALSE(pilot.find("_chipInfoImg"));
    EXPECT_TRUE(pilot.find("_pushInfoImg"));
    pilot.tap("info4");
    EXPECT_FALSE(pilot.find("_pushInfoImg"));

    pilot.tap("info0");
    pilot.tapAt({568, 560});  // the chart's title, away from every button
    EXPECT_FALSE(pilot.find("_chipInfoImg"));
    pilot.tap("info0");
    EXPECT_FALSE(pilot.find("_chipInfoImg")) << "the first touch after that only forgets the open picture";
    pilot.tap("info0");
    EXPECT_TRUE(pilot.find("_chipInfoImg"));

    // Drags the chart by 300 to bring its last rows into view, where the support is listed.
    pilot.drag({568, 150}, {568, 450});
    pilot.wait(1);
    shot("vip chart bottom");
    EXPECT_TRUE(pilot.sees("Yes")) << "the chart words the support as the club does";
}

}  // namespace
}  // namespace vorpa
