/*
 * Drags and taps the lobby's row of machines and compares scroll offsets, the room reached and the
 * bounds of shown nodes.
 */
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
    // The finger travels 600 to the left, from 900 to 300, and the offset must fall by more than
    // half of that.
    EXPECT_LT(carouselOffset(), start - 300);
    EXPECT_FALSE(shows("SlotLobbyScene")) << "a drag that ends on a tile does not open it";

    journeys::tapTile(pilot, SlotKind::Classic);
    expectRoomOf(SlotKind::Classic);
}

TEST_F(Carousel, TheWheelsMarkStaysClearOfTheFloorWhereTheHatLands) {
    visitWith({{"raza_hat_event", "1"}});
    journeys::dismissPopups(pilot);
    dispatch(events::kEnableVorpaBonus);
    pilot.waitFor<SlotScrollLayer>().setSlotPos(SlotKind::VorpaHitStars);
    pilot.wait(1);
    shot("lobby-wheel-ready");
    // The hat lands anywhere along the floor, at one height.
    const Rect hat = pilot.waitFor<Node>("hat").worldBounds();
    const Rect mark = pilot.waitFor<Node>("vorpaBonusIcon").worldBounds();
    // Heights grow upwards here, so the mark is clear when its top lies below the hat's bottom.
    EXPECT_LT(mark.top(), hat.bottom()) << "the hat may cover WHEEL READY";
}

}  // namespace
}  // namespace vorpa
