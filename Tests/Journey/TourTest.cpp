#include <gmock/gmock.h>

#include "Classes/Games/MachineScenes.h"
#include "Engine/Platform/TempFolder.h"
#include "Rules/MachineCatalogue.h"
#include "Server/Machines/MachineRegistry.h"
#include "Tools/Pilot/Tour.h"

namespace vorpa {
namespace {

namespace fs = std::filesystem;

TEST(Tour, PicturesEveryBuiltMachineAndWhatTheLobbyOpensWithoutAWarning) {
    const TempFolder folder;
    const TourReport report = takeTour(folder.path());
    EXPECT_THAT(report.failures, testing::IsEmpty());
    EXPECT_THAT(report.warnings, testing::IsEmpty());

    const auto pictured = [&](const std::string& name) { return fs::file_size(folder.path() / (name + ".png")) > 0; };
    for (const char* screen : {"login", "lobby", "popup-Options"}) {
        EXPECT_TRUE(pictured(screen)) << screen;
    }
    for (const SlotKind kind : server::builtMachines()) {
        std::string name(rules::machineEntry(kind).title);
        std::erase(name, ' ');
        for (const char* moment : {"-rest", "-win", "-bigwin", "-pays"}) {
            EXPECT_TRUE(fs::exists(folder.path() / (name + moment + ".png"))) << name << moment;
        }
    }
}

}  // namespace
}  // namespace vorpa
