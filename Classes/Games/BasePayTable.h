#pragma once

#include <string>
#include <vector>

#include "Classes/Games/MachineDescription.h"
#include "Engine/Scene/Layer.h"
#include "Rules/Chips.h"

namespace vorpa {

class Label;

/// What a symbol pays at a line bet, a line for each length of run from the longest down: "5 - 2K\n4 - 500".
std::string payTableStringWithArray(const std::vector<rules::Pay>& paysByLength, Chips lineBet);

/// A text for each label of the machine's pay table.
std::vector<std::string> payTableTexts(const MachineDescription& machine, Chips lineBet);

/// The pages that list what a machine pays. The children of "_pageGroup" are the pages, and the labels directly on
/// them take the pays.
class BasePayTable : public Layer {
public:
    void setPayLabelValues(const std::vector<std::string>& texts);
    int pageCount() const { return static_cast<int>(_pages.size()); }

    void onEnter() override { listenToTouches(); }
    bool onAssignMemberVariable(Node* target, std::string_view name, Node* node) override;
    Handler onResolveControlSelector(Node* target, std::string_view name) override;
    void onNodeLoaded() override;

private:
    void touchPrev() { turnBy(-1); }
    void touchNext() { turnBy(1); }
    void touchClose();
    void turnBy(int pages);
    void showPage(int page);

    Ref<Node> _pageGroup;
    std::vector<Ref<Node>> _pages;
    std::vector<Ref<Label>> _payLabels;
    int _currentPage = 0;
};

}  // namespace vorpa
