#include "Classes/TopBar/SupportCenter.h"
#include "Classes/Widgets/Navigation.h"
#include "Tests/Lobby/LobbyTest.h"
#include "Tests/Support/MachineTest.h"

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
    visitPage(PageReward::LikeUs, false);
    pilot.wait(1);
    EXPECT_TRUE(pilot.openedAddresses().empty());
}

using InAMachine = MachineTest;

TEST_F(InAMachine, TheHostsRequestOpensTheSupportCentreWithItsNews) {
    machine.enter(SlotKind::Classic);
    GameInfo::set("answer_registered", 1);
    dispatch(events::kShowQna);
    SupportCenter& popup = pilot.waitFor<SupportCenter>();
    pilot.wait(0.5);
    shot("support-in-machine");
    EXPECT_THAT(pilot.text("_messageLabel"), testing::StartsWith("You've received an answer"));
    popup.touchMenu1();
    pilot.step(60);
    ASSERT_FALSE(pilot.openedAddresses().empty());
    EXPECT_THAT(pilot.openedAddresses().back(), testing::HasSubstr("/qna_a.php?key="));
}

}  // namespace
}  // namespace vorpa
