#include "Classes/Core/Packages.h"
#include "Classes/Lobby/DownloadSlot.h"
#include "Classes/Lobby/LoadingScene.h"
#include "Classes/Widgets/DownloadManager.h"
#include "Classes/Widgets/Indicator.h"
#include "Tests/Lobby/LobbyTest.h"

namespace vorpa {
namespace {

constexpr SlotKind kMachine = SlotKind::Ridide;

class Download : public LobbyTest {
protected:
    Download() { visitWith(); }

    int packageFetches() const {
        return static_cast<int>(std::ranges::count_if(server.downloads(), [](const std::string& path) {
            return path.ends_with(rules::machineEntry(kMachine).packageFile);
        }));
    }

    /// Taps the tile and gives the progress that the lobby heard until the room opened.
    std::vector<int> tapAndFollowTheProgress() {
        std::vector<int> heard;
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

TEST_F(Download, NothingToFetchEndsAtOnceWithoutLeavingTheWait) {
    journeys::installPackage(pilot, kMachine);
    const int fetches = packageFetches();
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

    visitWith({{rules::machineEntry(kMachine).lobbyStateMember, "3"}});
    EXPECT_FALSE(badgeShown());
    journeys::tapTile(pilot, kMachine);
    pilot.waitFor<MiniPopup>();
    EXPECT_EQ(packageFetches(), 0);
}

}  // namespace
}  // namespace vorpa
