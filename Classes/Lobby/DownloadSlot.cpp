/*
 * Keeps a download badge in step with the package of the machine whose kind is the node's tag.
 * Both listeners are set up on load and compare each event with that tag. When this machine's
 * download is done, the badge hides and the machine's room opens.
 */
#include "Classes/Lobby/DownloadSlot.h"

#include "Classes/Core/GameInfo.h"
#include "Classes/Core/Packages.h"
#include "Classes/Widgets/Navigation.h"
#include "Engine/Layout/Binders.h"

namespace vorpa {
namespace {

constexpr Size kFullBar{230, 12};

}  // namespace

bool DownloadSlot::onAssignMemberVariable(Node*, std::string_view name, Node* node) {
    return MemberBinder{name, node}("_progressBar", _progressBar);
}

void DownloadSlot::onNodeLoaded() {
    listen(events::kDownloadProgress, &DownloadSlot::receivedDownloadProgress);
    listen(events::kDownloadDone, &DownloadSlot::receivedDownloadDone);
}

void DownloadSlot::onEnter() {
    // setProgress makes the bar visible, so the hiding has to come after it.
    setProgress(0);
    _progressBar->setVisible(false);
    setIsDownloadedCheck();
}

void DownloadSlot::setIsDownloadedCheck() {
    // A machine that is coming soon cannot be fetched yet.
    setVisible(packages::needsDownload(kind()) && lobbyStateOf(kind()) != rules::LobbyState::ComingSoon);
}

void DownloadSlot::checkDownload() {
    if (packages::isInstalled(kind())) setVisible(false);
}

void DownloadSlot::setProgress(int percent) {
    _progressBar->setVisible(true);
    // At 50 percent the bar is 50 * 230 / 100 = 115 wide.
    _progressBar->setContentSize({static_cast<float>(percent) * kFullBar.width / 100, kFullBar.height});
}

void DownloadSlot::receivedDownloadProgress(const DownloadState& download) {
    if (download.kind == kind()) {
        setVisible(true);
        setProgress(download.progress);
    }
    // This stands outside the tag check, so another machine's progress sets the flag too; 0 and
    // 100 both count as not downloading.
    GameInfo::getInstance().isDownloading = download.progress > 0 && download.progress < 100;
}

void DownloadSlot::receivedDownloadDone(const DownloadState& download) {
    if (download.kind != kind()) return;
    setVisible(false);
    openMachineRoom();
}

}  // namespace vorpa
