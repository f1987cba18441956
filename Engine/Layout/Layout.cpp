/*
 * Finds node makers by class name and reads each layout with a LayoutReader of its own.
 * playLayerOnce builds on this: it adds the layer to the parent, plays one timeline and has the
 * layer removed at its end.
 */
#include "Engine/Layout/Layout.h"

#include "Engine/Actions/Action.h"
#include "Engine/Base/Log.h"
#include "Engine/Director.h"
#include "Engine/Layout/LayoutReader.h"
#include "Engine/Layout/TimelinePlayer.h"

namespace vorpa {

LayoutRegistry::Maker LayoutRegistry::find(std::string_view className) const {
    const auto found = _loaders.find(className);
    return found != _loaders.end() ? found->second : nullptr;
}

LayoutRegistry& layoutRegistry() {
    return director().service<LayoutRegistry>();
}

Ref<Node> readLayout(std::string_view path) {
    return LayoutReader{}.read(path);
}

void detail::warnOfWrongRoot(std::string_view path) {
    logging::warn("the root of the layout \"{}\" is not of the class that the code expects", path);
}

Node* playLayerOnce(Node& parent, std::string_view path, std::string_view timeline, std::function<void()> ended) {
    const Ref<Node> layer = readLayout(path);
    if (!layer) return nullptr;
    Node* shown = parent.addChild(layer);
    if (!shown->timelines().has(timeline)) {
        shown->playTimeline(timeline);  // which says what is missing
        // Here the layer is gone before `ended` runs; after a played timeline, `ended` runs first.
        shown->removeFromParent();
        if (ended) ended();
        return nullptr;
    }
    // The callback keeps a bare pointer to the layer, so it does not own it.
    shown->playTimeline(timeline, [shown, ended = std::move(ended)] {
        if (ended) ended();
        shown->run(act::removeSelf());
    });
    return shown;
}

}  // namespace vorpa
