/*
 * Visits the lobby with chosen advertisements switched on in the server's answer, taps the ad
 * frame and checks where the page leads: to a machine's room or to the notice popup. The shared
 * visit turns the new machine and the notice off unless asked for, so each test decides which
 * pages exist.
 */
#include "Classes/Lobby/NoticePopup.h"
#include "Classes/Lobby/SlideAd.h"
#include "Tests/Lobby/LobbyTest.h"

namespace vorpa {
namespace {

class Ads : public LobbyTest {
protected:
    void tapTheAd() {
        pilot.wait(0.5);
        pilot.tapAt(screen::centerOf(pilot.waitFor<Node>("_adFrame")));
    }
};

TEST_F(Ads, TheNewMachinesPageLeadsToItsRoomAndTheNoticeShowsItsPicture) {
    visitWith({{"new_slot", "1"}, {"frog", "1"}});
    journeys::dismissPopups(pilot);
    shot("lobby_ads");
    tapTheAd();
    expectRoomOf(SlotKind::VevaZadada);

    GameInfo::getInstance().currentSlotKind = SlotKind::Lobby;  // else the row shows the room's machine
    visitWith({{"notice", "1"}});
    journeys::dismissPopups(pilot);
    tapTheAd();
    pilot.waitFor<NoticePopup>();
    pilot.waitFor([&] { return server.downloads().back() == "/pictures/notice.png"; }, "the notice's picture");
    pilot.wait(0.5);
    shot("notice");
    EXPECT_TRUE(pilot.find("noticePicture"));
}

TEST_F(Ads, ATapOpensThePageThatTheFingerWentDownOnThoughTheNextOneFadesInBeneathIt) {
    visitWith({{"new_slot", "1"}, {"frog", "1"}, {"notice", "1"}});
    journeys::dismissPopups(pilot);
    const Ref<SlideAd> ad = &pilot.waitFor<SlideAd>();
    const Ref<Node> newMachine = ad->findChild("_adPage0");
    const Ref<Node> notice = ad->findChild("_adPage1");
    // The two waits place the touch inside the fade: first the new machine's page stands alone at
    // full opacity, then the notice has just become visible beneath it.
    pilot.waitFor([&] { return newMachine->opacity() == 255 && !notice->isVisible(); }, "the new machine's page");
    pilot.waitFor([&] { return notice->isVisible(); }, "the turn to the notice");
    // The finger goes down while the new machine's page still shows the more, and comes up over the notice.
    const Vec2 playNow = screen::centerOf(pilot.waitFor<Node>("_adFrame"));
    director().touchBegan(playNow);
    pilot.waitFor([&] { return notice->opacity() == 255; }, "the notice's page");
    shot("ad-turned-under-the-finger");
    // The finger lifts at the very point where it went down, so only the page under it has changed
    // in between.
    director().touchEnded(playNow);
    pilot.step();
    expectRoomOf(SlotKind::VevaZadada);
    EXPECT_FALSE(pilot.find<NoticePopup>());
}

}  // namespace
}  // namespace vorpa
