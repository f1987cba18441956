/*
 * Keeps the busy indicator as a child of the running scene and holds no pointer to it. Showing,
 * hiding and asking all search that scene for the block, so the scene's children are the only
 * state.
 */
#include "Classes/Widgets/Indicator.h"

#include "Classes/Core/GameInfo.h"
#include "Classes/Widgets/LoadIndicatorBlock.h"
#include "Classes/Widgets/ZOrder.h"
#include "Engine/Director.h"
#include "Engine/Layout/Layout.h"

namespace vorpa {
namespace {

LoadIndicatorBlock* shownBlock() {
    const Scene* scene = director().runningScene();
    return scene ? scene->childOfType<LoadIndicatorBlock>() : nullptr;
}

}  // namespace

// The old block goes first, even if no new one can be read. `owner` is dereferenced once there is
// a scene and a block, so it must not be null then.
void Indicator::showIndicator(Node* owner) {
    hideIndicator();
    Scene* scene = director().runningScene();
    const auto block = readLayout<LoadIndicatorBlock>("res/MainUi/LoadIndicatorBlock.lytb");
    if (!scene || !block) return;

    block->leaveWith(*owner);
    if (GameInfo::getInstance().isDownloading) block->showDownloadCaption();
    scene->addChild(block, z::kIndicator);
}

void Indicator::hideIndicator() {
    if (Node* block = shownBlock()) block->removeFromParent();
}

bool Indicator::isShown() {
    return shownBlock() != nullptr;
}

}  // namespace vorpa
