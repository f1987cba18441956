/*
 * Writes the shown layers and buttons to a text file for another program to read. Each update
 * describes the whole screen anew and compares that text with the last one, so an unchanged screen
 * costs no writing.
 */
#include "Host/ButtonMap.h"

#include <cmath>
#include <fstream>

#include <fmt/format.h>

#include "Engine/Director.h"
#include "Engine/Graphics/Display.h"
#include "Engine/Nodes/Button.h"
#include "Host/Screen.h"

namespace vorpa {
namespace {

std::string describe(const Display& display) {
    std::string lines;
    const Scene* scene = director().runningScene();
    for (const Node* node : screen::shownNodes()) {
        if (node->parent() == scene) lines += fmt::format("layer {}\n", screen::className(typeid(*node)));
    }
    for (const Node* node : screen::shownNodes()) {
        const auto* button = dynamic_cast<const Button*>(node);
        // A button whose centre lies off the screen is left out, since that centre is the point to
        // click.
        if (!button || !screen::contains(screen::centerOf(*button))) continue;
        const Vec2 place = display.toWindow(screen::centerOf(*button));
        lines += fmt::format("button {} {} {} {} {}\n", button->name().empty() ? "-" : button->name(), button->tag(),
                             std::lround(place.x), std::lround(place.y), button->isEnabled() ? "on" : "off");
    }
    return lines;
}

}  // namespace

void ButtonMap::update(const Display& display) {
    std::string lines = describe(display);
    if (lines == _written) return;
    const std::filesystem::path draft = _file.string() + ".new";
    // The temporary stream closes at the end of this statement, so the draft is complete before
    // the rename puts it in place of the old file.
    std::ofstream(draft) << lines;
    std::error_code error;
    std::filesystem::rename(draft, _file, error);
    _written = std::move(lines);
}

}  // namespace vorpa
