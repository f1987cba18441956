/*
 * Runs one package download at a time as a layer over the screen that asked for it. The kind in
 * `GameInfo::downloadSlotKind` is both the request and the lock: `start` sets it, `init` copies
 * it, and `onExit` gives it back. Entering the stage either closes the layer again or starts the
 * downloader, whose callbacks pass progress on to the screens. Success and failure both end the
 * wait and then remove the layer.
 */
#include "Classes/Widgets/DownloadManager.h"

#include "Classes/Core/GameInfo.h"
#include "Classes/Core/Packages.h"
#include "Classes/Widgets/Indicator.h"
#include "Classes/Widgets/MessageBox.h"
#include "Classes/Widgets/ZOrder.h"
#include "Engine/Layout/Layout.h"
#include "Engine/Platform/Files.h"
#include "Rules/MachineCatalogue.h"

namespace vorpa {
namespace {

constexpr Seconds kConnectionTimeout = 3;
constexpr const char* kDamagedDownload = "The download was damaged.\nPlease try again.";

}  // namespace

// Does nothing while another kind holds the lock, so a second tap is dropped, not queued. The kind
// must be written before `createScene`, because `init` reads it from there.
void DownloadManager::start(SlotKind kind, Node& screen) {
    // Not `isDownloading`: the badges clear that at 0 and 100 percent, while the package is still being written.
    SlotKind& running = GameInfo::getInstance().downloadSlotKind;
    if (running != SlotKind::NoDownload) return;
    running = kind;
    screen.addChild(createScene(), z::kPopup);
}

Ref<Node> DownloadManager::createScene() {
    return create<DownloadManager>();
}

void DownloadManager::init() {
    _downloadKind = GameInfo::getInstance().downloadSlotKind;
}

// A machine that is not in the catalogue, has no package or already has the announced version
// needs no download. The layer then leaves through a timer of 0 seconds, so that it is not removed
// in the middle of its own entering.
void DownloadManager::onEnter() {
    const rules::MachineEntry* machine = rules::findMachine(_downloadKind);
    const bool isCurrent = packages::installedVersion(_downloadKind) == packages::announcedVersion(_downloadKind);
    if (!machine || !machine->hasPackage() || isCurrent) return after(0, [this] { close(); });

    // Set before the indicator is shown, because `showIndicator` reads it to decide on the
    // download caption.
    GameInfo::getInstance().isDownloading = true;
    Indicator::showIndicator(this);
    update();
}

// The one place that releases the lock, so however the layer leaves the stage, the next `start`
// can go ahead.
void DownloadManager::onExit() {
    GameInfo& info = GameInfo::getInstance();
    info.isDownloading = false;
    info.downloadSlotKind = SlotKind::NoDownload;
}

// Relies on the check in `onEnter` that the machine is in the catalogue and has a package.
void DownloadManager::update() {
    std::error_code reportedByTheDownloader;
    // The overload with an error code does not throw when the folder cannot be made.
    std::filesystem::create_directories(files().writableFolder(), reportedByTheDownloader);

    const PackagePlace place{files().writableFolder(), std::string(rules::machineEntry(_downloadKind).folder)};
    _downloader = create<PackageDownloader>(packages::packageUrl(_downloadKind), packages::versionUrl(_downloadKind),
                                            place, *this);
    _downloader->setConnectionTimeout(kConnectionTimeout);
    addChild(_downloader)->update();
}

void DownloadManager::onProgress(int percent) {
    announce({events::kDownloadProgressSlotLobby, events::kDownloadProgress, events::kDownloadProgressTournament},
             percent);
}

// The version and the installation are noted before the screens hear that the download is done, so
// a listener that asks finds the new state. The done event carries a progress of 0, not 100.
void DownloadManager::onSuccess() {
    packages::noteVersion(_downloadKind, _downloader->version());
    packages::noteInstalled(_downloadKind);
    purgeLayouts();
    endWait();
    announce({events::kDownloadDoneSlotLobby, events::kDownloadDone, events::kDownloadDoneTournament}, 0);
    close();
}

void DownloadManager::onError(PackageDownloader::Error error) {
    if (error == PackageDownloader::Error::NoNewVersion) {
        packages::noteVersion(_downloadKind, _downloader->version());
    } else if (error == PackageDownloader::Error::Unzip) {
        // A refused package is no fault of the connection, and the player may tap the tile again.
        showMessage(kDamagedDownload);
    } else {
        // An unwritable package leaves the player where a lost connection does: the tile did not open.
        showBriefMessage("Failed to connect to server.\n");
    }
    endWait();
    close();
}

// The slot lobby comes before the lobby when both flags are set, and the tournament popup is told
// in addition. At 40 percent in the slot lobby with that popup open, the room and tournament
// events both go out with 40.
void DownloadManager::announce(const Audience& audience, int percent) const {
    const GameInfo& info = GameInfo::getInstance();
    const DownloadState state{.kind = _downloadKind, .progress = percent};
    if (info.inSlotLobby) {
        dispatch(audience.room, state);
    } else if (info.inLobby) {
        dispatch(audience.lobby, state);
    }
    if (info.inTourneyPopup) dispatch(audience.tournament, state);
}

// Leaves `downloadSlotKind` alone: the lock holds until the layer is off the stage.
void DownloadManager::endWait() {
    GameInfo::getInstance().isDownloading = false;
    Indicator::hideIndicator();
}

void DownloadManager::close() {
    removeFromParent();
}

}  // namespace vorpa
