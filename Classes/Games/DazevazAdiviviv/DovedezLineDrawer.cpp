/*
 * Registers each child of the overlay as a pay line, numbered from 0 in child order, before the
 * base class's own loading step.
 */
#include "Classes/Games/DazevazAdiviviv/DovedezLineDrawer.h"

namespace vorpa {

void DovedezLineDrawer::onNodeLoaded() {
    for (Node* line : children()) {
        addLine(_lineCount++, *line);
    }
    BaseLineDrawer::onNodeLoaded();
}

void DovedezLineDrawer::drawLine(int line, bool /*superFast*/) {
    if (Node* node = lineNode(line)) node->setVisible(true);
}

}  // namespace vorpa
