#pragma once

#include "Classes/Core/Events.h"
#include "Engine/Scene/Node.h"

namespace vorpa {

/// The badge on the tile of a machine that needs its package, with the bar of its download. Its tag is the machine.
class DownloadSlot : public Node {
public:
    void setIsDownloadedCheck();
    /// Hides the badge if any version of the package is installed.
    void checkDownload();
    void setProgress(int percent);

    void onEnter() override;
    bool onAssignMemberVariable(Node* target, std::string_view name, Node* node) override;
    void onNodeLoaded() override;

private:
    SlotKind kind() const { return static_cast<SlotKind>(tag()); }
    void receivedDownloadProgress(const DownloadState& download);
    void receivedDownloadDone(const DownloadState& download);

    Ref<Node> _progressBar;
};

}  // namespace vorpa
