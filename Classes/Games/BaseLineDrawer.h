#pragma once

#include <map>

#include "Engine/Scene/Layer.h"

namespace vorpa {

/// The overlay of a machine's pay lines. Its layout has a node for each, "payLine1" and so on, and each of those is
/// the root of a file with the timelines "ShowEffect" and "SuperFast".
class BaseLineDrawer : public Layer {
public:
    void hideAllLines();
    /// Lines are counted from 0. One that the overlay lacks is ignored.
    virtual void drawLine(int line, bool superFast);
    std::vector<int> shownLines() const;

    bool onAssignMemberVariable(Node* target, std::string_view name, Node* node) override;
    void onNodeLoaded() override { hideAllLines(); }

protected:
    /// The node of a line, or null.
    Node* lineNode(int line) const;
    void addLine(int line, Node& node) { _payLines[line] = &node; }

private:
    std::map<int, Ref<Node>> _payLines;
    Ref<Node> _particleNode1;
};

}  // namespace vorpa
