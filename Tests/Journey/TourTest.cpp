/*
 * Each test lets a tour write its pictures into a temporary folder, then judges it by the failures
 * and warnings in its report and by the files it left. One test tours the screens with an empty
 * machine list; the other turns the screens off and names a single machine.
 */
#include <gmock/gmock.h>

#include "Classes/Games/MachineScenes.h"
#include "Engine/Platform/TempFolder.h"
#include "Rules/MachineCatalogue.h"
#include "Server/Machines/MachineRegistry.h"
#include "Tools/Pilot/Tour.h"

namespace vorpa {
namespace {

namespace fs = std::filesystem;

// Titles lose their spaces to match the picture files: a title "Big Top" would be looked for as
// "BigTop-rest.png".
std::string pictureName(SlotKind kind) {
    std::string name(rules::machineEntry(kind).title);
    std::erase(name, ' ');
    return name;
}

TEST(Tour, PicturesWhatTheLobbyOpensWithoutAWarning) {
    const TempFolder folder;
    const TourReport report = takeTour(folder.path(), {}, {.machines = std::vector<SlotKind>{}});
    EXPECT_THAT(report.failures, testing::IsEmpty());
    EXPECT_THAT(report.warnings, testing::IsEmpty());
    for (const char* screen : {"login", "lobby", "popup-Options"}) {
        // file_size throws when the file is missing, so this demands both that the picture exists
        // and that it holds bytes.
        EXPECT_GT(fs::file_size(folder.path() / (std::string(screen) + ".png")), 0) << screen;
    }
}

// Each machine is toured by itself, so that the machines' tours run side by side.
class TourOfAMachine : public testing::TestWithParam<SlotKind> {};

TEST_P(TourOfAMachine, PicturesItAtRestOnWinsInItsFeaturesAndOnItsPaysWithoutAWarning) {
    const TempFolder folder;
    const TourReport report =
        takeTour(folder.path(), {}, {.screens = false, .machines = std::vector<SlotKind>{GetParam()}});
    EXPECT_THAT(report.failures, testing::IsEmpty());
    EXPECT_THAT(report.warnings, testing::IsEmpty());
    const std::string name = pictureName(GetParam());
    for (const char* moment : {"-rest", "-win", "-bigwin", "-pays"}) {
        EXPECT_TRUE(fs::exists(folder.path() / (name + moment + ".png"))) << name << moment;
    }
}

// The class name becomes part of the test's name, so it must be unique among the built machines.
INSTANTIATE_TEST_SUITE_P(, TourOfAMachine, testing::ValuesIn(server::builtMachines()),
                         [](const auto& test) { return std::string(rules::machineEntry(test.param).className); });

}  // namespace
}  // namespace vorpa
