/*
 * Keeps the nodes of a layout's pay lines in a map ordered by line number, and shows, hides and
 * looks them up from there. The map fills while the layout is bound, and once that is done all
 * lines are hidden until drawn.
 */
#include "Classes/Games/BaseLineDrawer.h"

#include <charconv>

#include "Engine/Layout/Binders.h"
#include "Engine/Layout/TimelinePlayer.h"

namespace vorpa {

void BaseLineDrawer::hideAllLines() {
    for (const auto& [line, node] : _payLines) {
        node->setVisible(false);
        node->timelines().stop();
    }
}

void BaseLineDrawer::drawLine(int line, bool superFast) {
    const auto found = _payLines.find(line);
    if (found == _payLines.end()) return;
    found->second->setVisible(true);
    found->second->playTimeline(superFast ? "SuperFast" : "ShowEffect");
}

Node* BaseLineDrawer::lineNode(int line) const {
    const auto found = _payLines.find(line);
    return found == _payLines.end() ? nullptr : found->second.get();
}

std::vector<int> BaseLineDrawer::shownLines() const {
    std::vector<int> lines;
    for (const auto& [line, node] : _payLines) {
        if (node->isVisible()) lines.push_back(line);
    }
    return lines;
}

bool BaseLineDrawer::onAssignMemberVariable(Node*, std::string_view name, Node* node) {
    constexpr std::string_view kPrefix = "payLine";
    int number = 0;
    if (name.starts_with(kPrefix)) std::from_chars(name.data() + kPrefix.size(), name.data() + name.size(), number);
    if (number < 1) return MemberBinder{name, node}("_particleNode1", _particleNode1);
    _payLines[number - 1] = node;
    return true;
}

}  // namespace vorpa
