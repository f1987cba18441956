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

}  // namespace
}  // namespace vorpa
