/*
 * Turns a machine's pays into label texts, and shows them on pages of which one is visible at a
 * time. The text functions need only the description and the line bet. The layer gathers its pages
 * and labels once its layout has loaded, so texts can be set only after that.
 */
#include "Classes/Games/BasePayTable.h"

#include <algorithm>
#include <iterator>

#include "Classes/Core/Sounds.h"
#include "Classes/Core/Text.h"
#include "Engine/Layout/Binders.h"
#include "Engine/Nodes/Label.h"

namespace vorpa {

// The index is the length of a run, and entry 0 is not read. Pays of {0, 0, 0, 5, 20} at a line
// bet of 100 give a line for 4 with 2000, then one for 3 with 500; lengths that pay nothing are
// left out. The signed size lets an empty vector start at -1 and give an empty text.
std::string payTableStringWithArray(const std::vector<rules::Pay>& paysByLength, Chips lineBet) {
    std::string text;
    for (auto length = std::ssize(paysByLength) - 1; length > 0; --length) {
        if (paysByLength[length] == 0) continue;
        if (!text.empty()) text += '\n';
        text += fmt::format("{} - {}", length, moneyString(paysByLength[length] * lineBet, false, true));
    }
    return text;
}

// The first source that yields an entry wins: the pays written for show, then the listed symbols,
// then all the rules' pays. The first two keep empty texts, so that each text stays at its own
// label; only the last drops them.
std::vector<std::string> payTableTexts(const MachineDescription& machine, Chips lineBet) {
    std::vector<std::string> texts;
    for (const auto& pays : machine.payTable.shownPays) {
        texts.push_back(payTableStringWithArray(pays, lineBet));
    }
    if (!texts.empty()) return texts;

    for (const rules::Symbol symbol : machine.payTable.symbols) {
        texts.push_back(payTableStringWithArray(machine.rules.pays.at(symbol), lineBet));
    }
    if (!texts.empty()) return texts;

    for (const auto& pays : machine.rules.pays) {
        texts.push_back(payTableStringWithArray(pays, lineBet));
    }
    std::erase(texts, "");
    return texts;
}

void BasePayTable::setPayLabelValues(const std::vector<std::string>& texts) {
    // Surplus texts are dropped, and labels beyond the last text stay as they were.
    for (std::size_t index = 0; index < std::min(texts.size(), _payLabels.size()); ++index) {
        _payLabels[index]->setVisible(true);
        _payLabels[index]->setText(texts[index]);
    }
}

bool BasePayTable::onAssignMemberVariable(Node*, std::string_view name, Node* node) {
    return MemberBinder{name, node}("_pageGroup", _pageGroup);
}

Handler BasePayTable::onResolveControlSelector(Node*, std::string_view name) {
    HandlerBinder handler{this, name};
    handler("touchPrev", &BasePayTable::touchPrev)("touchNext", &BasePayTable::touchNext);
    return handler("touchClose", &BasePayTable::touchClose);
}

void BasePayTable::onNodeLoaded() {
    if (_pageGroup) _pages = _pageGroup->children();
    // Page by page and child by child: this order decides which label takes which text.
    for (const Node* page : _pages) {
        for (Node* child : page->children()) {
            if (auto* label = dynamic_cast<Label*>(child)) _payLabels.emplace_back(label);
        }
    }
    showPage(0);
}

void BasePayTable::touchClose() {
    playButtonSound();
    removeFromParent();
}

void BasePayTable::turnBy(int pages) {
    playButtonSound();
    if (!_pages.empty()) showPage(rules::wrap(_currentPage + pages, static_cast<int>(_pages.size())));
}

void BasePayTable::showPage(int page) {
    _currentPage = page;
    for (int index = 0; index < std::ssize(_pages); ++index) {
        _pages[index]->setVisible(index == page);
    }
}

}  // namespace vorpa
