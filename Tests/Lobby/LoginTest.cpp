#include "Tests/Support/GameTest.h"
#include "Tools/Pilot/Journeys.h"
namespace vorpa {
TEST_F(GameTest, AGuestReachesTheLobby) {
    pilot.wait(1);
    shot("login");
    journeys::logIn(pilot);
    shot("lobby");
    journeys::installPackage(pilot, SlotKind::Ridide);
}
}  // namespace vorpa
