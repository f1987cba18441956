#include "Classes/TopBar/SupportCenter.h"
#include "Tests/Lobby/LobbyTest.h"

namespace vorpa {
namespace {

using Addresses = LobbyTest;

TEST_F(Addresses, ThePlayersKeyGoesToTheSupportPageEscaped) {
    GameInfo::setLocalKey("a b&c=d");
    pilot.tap("support");
    pilot.waitFor<SupportCenter>().touchMenu1();
    pilot.step(60);
    ASSERT_FALSE(pilot.openedAddresses().empty());
    EXPECT_THAT(pilot.openedAddresses().back(), testing::EndsWith("/qna_a.php?key=a%20b%26c%3Dd"));
}

TEST_F(Addresses, OnlyWebAndStoreAddressesAreOpened) {
    GameInfo::set("facebook_page", "file:///etc/passwd");
    expectWarning("not a web or store address");
    LobbyScene::visitPage(LobbyScene::PageReward::LikeUs, false);
    pilot.wait(1);
    EXPECT_TRUE(pilot.openedAddresses().empty());
}

}  // namespace
}  // namespace vorpa
