#pragma once

#include <string>

#include "Engine/Scene/Node.h"

namespace vorpa {

/// The counter of the free spins that are left.
class BaseBonusIndicator : public Node {
public:
    /// With a prefix, `_spinCount` is a sprite that shows the picture of the prefix, the count and ".png".
    /// Without one it is a label.
    explicit BaseBonusIndicator(std::string spinCountImagePrefix = {})
        : _spinCountImagePrefix(std::move(spinCountImagePrefix)) {}

    /// Shows the count with the caption that goes with it.
    void showCount(int count);
    virtual void setSpinCount(int count);
    void setSpinLeftText() { showCaption(true); }
    void setSpinsLeftText() { showCaption(false); }
    /// Whether the caption for `count` spins left is the singular one.
    virtual bool isSingular(int count) const { return count == 1; }
    /// A run begins. For counters with marks of their own.
    virtual void prepare() {}
    virtual void setHitCount(int) {}

    bool onAssignMemberVariable(Node* target, std::string_view name, Node* node) override;
    void onNodeLoaded() override;

private:
    void showCaption(bool singular);

    std::string _spinCountImagePrefix;
    Ref<Node> _spinCount;
    Ref<Node> _spinLeftText;
    Ref<Node> _spinsLeftText;
};

}  // namespace vorpa
