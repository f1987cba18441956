/*
 * Follows a machine's package from the tap on its tile to the open room, including packages that
 * are missing, outdated, refused or damaged. The practice server serves the package a test gives
 * it and records each path fetched, so the tests can tell a new download from a reuse. A changed
 * package is followed by a new visit to the lobby before the tile is tapped, and the tests then
 * check the room, the installed state and the number of fetches.
 */
#include "Classes/Core/Packages.h"
#include "Classes/Lobby/DownloadSlot.h"
#include "Classes/Lobby/LoadingScene.h"
#include "Classes/Widgets/DownloadManager.h"
#include "Classes/Widgets/Indicator.h"
#include "Engine/Platform/Files.h"
#include "Tests/Lobby/LobbyTest.h"
#include "Tests/Support/Zips.h"

namespace vorpa {
namespace {

namespace fs = std::filesystem;

constexpr SlotKind kMachine = SlotKind::Ridide;

class Download : public LobbyTest {
protected:
    // The base class has already logged in by now; this visit then puts every machine into the
    // open state the tests start from.
    Download() { visitWith(); }

    // Counts over the server's whole record, so the numbers in a test add up: 1 after the first
    // download, still 1 after a reuse, 2 after a changed version.
    int packageFetches() const {
        return static_cast<int>(std::ranges::count_if(server.downloads(), [](const std::string& path) {
            return path.ends_with(rules::machineEntry(kMachine).packageFile);
        }));
    }

    static std::string realPackage(SlotKind kind) {
        return readFile(installedShareFolder() / "server/packages" / rules::machineEntry(kind).packageFile).value();
    }

    /// Taps the tile and gives the progress that the lobby heard until the room opened.
    std::vector<int> tapAndFollowTheProgress() {
        std::vector<int> heard;
        // Subscribed before the tap so that the first progress is heard too. The subscription is
        // local because its handler writes to `heard`, which ends with this call.
        const Subscription progress =
            subscribe(events::kDownloadProgress, [&](const DownloadState& state) { heard.push_back(state.progress); });
        journeys::tapTile(pilot, kMachine);
        pilot.waitFor([] { return shows("SlotLobbyScene"); }, "the room");
        return heard;
    }
};

TEST_F(Download, AMissingPackageFillsItsBarThenOpensTheRoomAndIsFetchedOnlyWhenItChanges) {
    // The road back from a machine that could not be entered must still hear the downloads.
    server.refuseRequests("Try again later.", 1, {.action = "enter_game"});
    GameInfo::getInstance().currentSlotKind = SlotKind::Classic;
    LoadingScene::open(SlotKind::Classic);
    journeys::waitForLobby(pilot);
    journeys::dismissPopups(pilot);
    ASSERT_TRUE(GameInfo::getInstance().inLobby);

    const std::vector<int> progress = tapAndFollowTheProgress();
    expectRoomOf(kMachine);
    ASSERT_FALSE(progress.empty()) << "the tile's bar heard nothing";
    // Equal neighbours pass as sorted, so progress may repeat but must not fall back.
    EXPECT_TRUE(std::ranges::is_sorted(progress));
    EXPECT_EQ(progress.back(), 100);
    EXPECT_EQ(packageFetches(), 1);

    rebuildLobby();
    journeys::tapTile(pilot, kMachine);
    expectRoomOf(kMachine);
    EXPECT_EQ(packageFetches(), 1) << "a second visit downloads nothing";

    server.changePackage(kMachine, "99");
    visitWith();
    journeys::dismissPopups(pilot);
    tapAndFollowTheProgress();
    EXPECT_EQ(packageFetches(), 2);
    EXPECT_EQ(packages::installedVersion(kMachine), "99");
}

TEST_F(Download, AFailedDownloadSaysSoAndCanBeTriedAgain) {
    server.failPackage(kMachine);
    journeys::tapTile(pilot, kMachine);
    pilot.waitFor<DownloadManager>();
    pilot.waitUntilGone<DownloadManager>();
    EXPECT_TRUE(pilot.find<MiniPopup>()) << "the failure is told";
    EXPECT_TRUE(LobbyScene::live());
    EXPECT_TRUE(packages::needsDownload(kMachine));
    pilot.wait(2.5);

    tapAndFollowTheProgress();
    expectRoomOf(kMachine);
}

TEST_F(Download, ARefusedPackageIsToldWritesNothingAndIsFetchedAgainAtTheNextTap) {
    const fs::path storage = files().writableFolder();
    const std::string own{rules::machineEntry(kMachine).folder};
    const std::string other{rules::machineEntry(SlotKind::DazariZuru).folder};
    // Every archive begins with a proper entry in the machine's own folder and, except for the
    // bomb, follows it with one that belongs elsewhere. Finding no own folder afterwards thus
    // shows that the good entry was not kept either. The bomb holds 1000 bytes but claims
    // 4,294,967,295.
    const std::map<std::string, std::string> hostile{
        {"another machine's folder", zipOf({{own + "/a.png"}, {other + "/Dazari.lytb", "taken"}})},
        {"climbing", zipOf({{own + "/a.png"}, {own + "/../../gameinfo.dat", "taken"}})},
        {"absolute", zipOf({{own + "/a.png"}, {(storage / "escaped").string(), "taken"}})},
        {"a bomb", claimingSize(zipOf({{own + "/a.png", std::string(1000, 'x')}}), 0xFFFF'FFFF)},
    };
    expectWarning(fmt::format("package {} is refused", rules::machineEntry(kMachine).packageFile));
    int version = 1;
    for (const auto& [fault, zip] : hostile) {
        // The number rises before use, so the four archives go out as versions 2 to 5, in the
        // map's alphabetical order.
        server.changePackage(kMachine, std::to_string(++version), zip);
        visitWith();
        journeys::dismissPopups(pilot);
        journeys::tapTile(pilot, kMachine);
        pilot.waitFor<DownloadManager>();
        pilot.waitUntilGone<DownloadManager>();
        // The message must still stand after three seconds, as it waits for the player's tap.
        pilot.wait(3);
        EXPECT_TRUE(pilot.sees("The download was damaged.\nPlease try again.")) << fault << ": until it is closed";
        if (fault == "another machine's folder") shot("refused-package");
        pilot.tap("yes");
        EXPECT_TRUE(LobbyScene::live()) << fault;
        EXPECT_FALSE(fs::exists(storage / other)) << fault;
        EXPECT_FALSE(fs::exists(storage / own)) << fault;
        EXPECT_TRUE(packages::needsDownload(kMachine)) << fault;
    }
    // One fetch for each archive: a refusal neither repeats the download by itself nor stops the
    // next tap from trying again.
    EXPECT_EQ(packageFetches(), std::ssize(hostile));

    // The real package carries version 5, the same as the last refused one, so it is fetched only
    // if the refusal did not count as an installation.
    server.changePackage(kMachine, std::to_string(version), realPackage(kMachine));
    tapAndFollowTheProgress();
    expectRoomOf(kMachine);
    rebuildLobby();
    // One archive aimed at this machine's folder, so it is entered too.
    journeys::tapTile(pilot, SlotKind::DazariZuru);
    expectRoomOf(SlotKind::DazariZuru);
}

TEST_F(Download, APackageWithDamagedPicturesIsFetchedAgainOnceTheMachineFailsToOpen) {
    std::vector<ZipEntry> entries = entriesOf(realPackage(kMachine));
    // Only the pictures are spoilt. The archive itself stays well formed and installs, so the
    // damage comes to light when the machine is loaded, not during the download.
    for (ZipEntry& entry : entries) {
        if (entry.name.ends_with(".png")) entry.bytes = "not a picture";
    }
    server.changePackage(kMachine, "2", zipOf(entries));
    visitWith();
    journeys::dismissPopups(pilot);
    tapAndFollowTheProgress();

    allowWarning("is damaged");
    GameInfo::getInstance().currentSlotKind = kMachine;
    LoadingScene::open(kMachine);
    journeys::waitForLobby(pilot);
    EXPECT_TRUE(packages::needsDownload(kMachine)) << "the damaged version is forgotten";

    // The version stays "2": had the game still held it as installed, the tap would open the
    // damaged files again.
    server.changePackage(kMachine, "2", realPackage(kMachine));
    journeys::dismissPopups(pilot);
    tapAndFollowTheProgress();
    EXPECT_EQ(packageFetches(), 2) << "the same version is fetched again";
    journeys::enterMachine(pilot, kMachine);
}

TEST_F(Download, NothingToFetchEndsAtOnceWithoutLeavingTheWait) {
    journeys::installPackage(pilot, kMachine);
    // Taken after the installation, so that only fetches made by the loop would show.
    const int fetches = packageFetches();
    // An installed machine and two kinds for which nothing is to be fetched; each must also clear
    // the downloading flag and the indicator, or the lobby would stay in its wait.
    for (const SlotKind kind : {kMachine, SlotKind::Classic, SlotKind::Lobby}) {
        DownloadManager::start(kind, *LobbyScene::live());
        pilot.waitUntilGone<DownloadManager>();
        EXPECT_FALSE(GameInfo::getInstance().isDownloading) << toInt(kind);
        EXPECT_FALSE(Indicator::isShown()) << toInt(kind);
    }
    EXPECT_EQ(packageFetches(), fetches);
}

TEST_F(Download, AMachineComingSoonOffersNoDownload) {
    const auto badgeShown = [this] {
        return std::ranges::any_of(pilot.findAll<DownloadSlot>(),
                                   [](const DownloadSlot* badge) { return badge->tag() == toInt(kMachine); });
    };
    ASSERT_TRUE(badgeShown()) << "the package is missing";

    // This "3" replaces the "0" that the visit otherwise gives the machine. The package is still
    // missing, so the badge goes because of the state alone.
    visitWith({{rules::machineEntry(kMachine).lobbyStateMember, "3"}});
    EXPECT_FALSE(badgeShown());
    journeys::tapTile(pilot, kMachine);
    pilot.waitFor<MiniPopup>();
    EXPECT_EQ(packageFetches(), 0);
}

}  // namespace
}  // namespace vorpa
