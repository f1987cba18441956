/*
 * Tests how the game opens web pages and what it tells a player when it cannot. The pilot records
 * the addresses instead of showing pages, so a test triggers a page, lets some steps pass and
 * looks at the record. The last test starts from a slot machine instead of the lobby.
 */
#include "Classes/TopBar/SupportCenter.h"
#include "Classes/Widgets/Navigation.h"
#include "Tests/Lobby/LobbyTest.h"
#include "Tests/Support/MachineTest.h"

namespace vorpa {
namespace {

using Addresses = LobbyTest;

TEST_F(Addresses, ThePlayersKeyGoesToTheSupportPageEscaped) {
    // The space, & and = would break up the query if sent as they are, so they must arrive as %20,
    // %26 and %3D.
    GameInfo::setLocalKey("a b&c=d");
    pilot.tap("support");
    pilot.waitFor<SupportCenter>().touchMenu1();
    pilot.step(60);
    ASSERT_FALSE(pilot.openedAddresses().empty());
    EXPECT_THAT(pilot.openedAddresses().back(), testing::EndsWith("/qna_a.php?key=a%20b%26c%3Dd"));
}

TEST_F(Addresses, OnlyWebAndStoreAddressesAreOpened) {
    GameInfo::set("facebook_page", "file:///etc/passwd");
    // The refusal has to be logged as well: the test fails if this warning does not come.
    expectWarning("not a web or store address");
    visitPage(PageReward::LikeUs, false);
    pilot.wait(1);
    // Checked after a second's wait, so that an address opened with a delay would be caught too.
    EXPECT_TRUE(pilot.openedAddresses().empty());
}

TEST_F(Addresses, ADesktopThatCannotOpenAPageSaysSoInABox) {
    // Must come before the visit, which then fails and brings up the box.
    pilot.refuseAddresses();
    pilot.tap("support");
    pilot.tap("visit");
    pilot.waitToSee("This page could not be opened here:");
    pilot.wait(0.6);
    shot("page-cannot-open");
    EXPECT_TRUE(pilot.sees("/qna_a.php"));
    // The box shows the address without its query, where the key stands.
    EXPECT_FALSE(pilot.sees("key=")) << "the player's key stays off the screen";
}

TEST_F(Addresses, TheOfferWallThatADesktopLacksIsToldOfInABox) {
    journeys::dismissPopups(pilot);
    pilot.tap("special");
    pilot.tap("earnChips");
    pilot.waitToSee("Offers of free chips are not available on this computer.");
    pilot.wait(0.6);
    shot("no-offer-wall");
}

using InAMachine = MachineTest;

TEST_F(InAMachine, TheHostsRequestOpensTheSupportCentreWithItsNews) {
    machine.enter(SlotKind::Classic);
    // Set before the popup opens, so that its message can tell of the answer.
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
