/*
 * Builds a cabinet's node tree in code: sheets first, then a base node with the screens stacked on
 * it, which scrolling moves as a whole.
 */
#include "Classes/Games/BuiltCabinet.h"

#include <cmath>

#include "Classes/Games/Panels/GameUI.h"
#include "Engine/Director.h"
#include "Engine/Graphics/PictureCache.h"

namespace vorpa {
namespace {

constexpr std::string_view kTopBar = "res/MainUi/MainTopUI.lytb";
// Shared by all scrolls, so that a new one can stop the one under way.
constexpr int kScrollAction = 0x5c2011;

}  // namespace

BuiltCabinet::BuiltCabinet(Node& layer, Cabinet& cabinet, int screens, MachineFolder folder,
                           std::span<const char* const> sheets)
    : _layer(layer), _cabinet(cabinet) {
    for (const char* sheet : sheets) {
        loadSheet(cabinet.sheets.emplace_back(folder(sheet)));
    }
    const Ref<Node> base = create<Node>();
    base->setContentSize(kDesignSize);
    place(base, layer, {}, 0, "_gameBasePositionNode");
    for (int index = 0; index < screens; ++index) {
        const Ref<Node> screen = create<Node>();
        screen->setContentSize(kDesignSize);
        _screens.push_back(place(screen, *base, {0, kScreenHeight * static_cast<float>(index)}));
    }
}

void BuiltCabinet::addPanels(int zOrder) {
    read(kTopBar, _layer, {}, zOrder);
    read<GameUI>(GameUI::kLayout, _layer, {}, zOrder, "_gameUI");
}

// The base moves down to show a higher screen: index 2 puts it at y = -1280. Its x is kept.
void BuiltCabinet::scrollTo(Node& base, int index, Seconds time) {
    const Vec2 shown{base.position().x, -kScreenHeight * static_cast<float>(index)};
    base.stopAction(kScrollAction);
    if (time <= 0) return base.setPosition(shown);
    base.run(act::moveTo(time, shown), kScrollAction);
}

// Rounds to the nearest screen: a base at y = -700 gives 700 / 640 = 1.09, so 1.
int BuiltCabinet::shownScreen(const Node& base) {
    return static_cast<int>(std::lround(-base.position().y / kScreenHeight));
}

}  // namespace vorpa
