#include "Engine/Platform/Files.h"
#include "Engine/Platform/TempFolder.h"
#include "Tests/Support/GameTest.h"

namespace vorpa {
namespace {

namespace fs = std::filesystem;
using GameStart = GameTest;

TEST_F(GameStart, RemovesWhatAnInstallKilledHalfWayLeftAndNothingElse) {
    // A killed install leaves its staging folder, named like a temporary one, with part of a package in it.
    const TempFolder staging(pilot.dataFolder());
    staging.write("Frog/big.bin", std::string(1 << 20, '\0'));
    const fs::path installed = pilot.dataFolder() / "Frog/a.png";
    fs::create_directories(installed.parent_path());
    ASSERT_TRUE(writeFileAtomically(installed, "frog"));

    pilot.restartGame();
    EXPECT_FALSE(fs::exists(staging.path()));
    EXPECT_EQ(readFile(installed), "frog");
}

}  // namespace
}  // namespace vorpa
