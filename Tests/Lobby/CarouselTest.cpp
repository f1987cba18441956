#include "Classes/Lobby/SlotScrollLayer.h"
#include "Tests/Lobby/LobbyTest.h"

namespace vorpa {
namespace {

using Carousel = LobbyTest;

TEST_F(Carousel, ADragScrollsTheRowWithoutChoosingAMachineAndATapChoosesOne) {
    visitWith();
    const float start = carouselOffset();
    pilot.drag({900, 300}, {300, 300});
    pilot.wait(1);
    EXPECT_LT(carouselOffset(), start - 300);
    EXPECT_FALSE(shows("SlotLobbyScene")) << "a drag that ends on a tile does not open it";

    journeys::tapTile(pilot, SlotKind::Classic);
    expectRoomOf(SlotKind::Classic);
}

}  // namespace
}  // namespace vorpa
