#pragma once

#include "Classes/Core/Events.h"
#include "Engine/Platform/PackageDownloader.h"
#include "Engine/Scene/Layer.h"

namespace vorpa {

/// Fetches one machine's package under the busy indicator, and tells the screen that shows how far it has got.
class DownloadManager : public Layer, public PackageDownloader::Delegate {
public:
    /// Starts the download of `kind` over `screen`, unless one is running.
    static void start(SlotKind kind, Node& screen);
    /// A layer that fetches `GameInfo::downloadSlotKind` once it is on the stage.
    static Ref<Node> createScene();

    void init() override;
    void onEnter() override;
    void onExit() override;

    void onError(PackageDownloader::Error error) override;
    void onProgress(int percent) override;
    void onSuccess() override;

private:
    struct Audience {
        Event<DownloadState> room;
        Event<DownloadState> lobby;
        Event<DownloadState> tournament;
    };

    void update();
    void announce(const Audience& audience, int percent) const;
    void endWait();
    void close();

    SlotKind _downloadKind = SlotKind::NoDownload;
    Ref<PackageDownloader> _downloader;
};

}  // namespace vorpa
