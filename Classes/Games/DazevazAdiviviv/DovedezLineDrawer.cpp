#include "Classes/Games/DazevazAdiviviv/DovedezLineDrawer.h"

#include "Engine/Layout/TimelinePlayer.h"

namespace vorpa {

void DovedezLineDrawer::onNodeLoaded() {
    for (Node* line : children()) {
        addLine(_lineCount++, *line);
    }
    BaseLineDrawer::onNodeLoaded();
}

void DovedezLineDrawer::drawLine(int line, bool superFast) {
    Node* node = lineNode(line);
    if (!node) return;
    const char* timeline = superFast ? "SuperFast" : "ShowEffect";
    if (node->timelines().has(timeline)) return BaseLineDrawer::drawLine(line, superFast);
    node->setVisible(true);
}

}  // namespace vorpa
