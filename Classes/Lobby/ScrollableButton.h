#pragma once

#include "Engine/Nodes/Button.h"

namespace vorpa {

class ScrollView;

/// A button in a list: a finger that lands on it still drags the list, and it fires only if the finger never moved.
/// The list is its fifth ancestor; anywhere else it is a plain button.
class ScrollableButton : public Button {
public:
    bool onTouchBegan(const Touch& touch) override;
    void onTouchMoved(const Touch& touch) override;
    void onTouchEnded(const Touch& touch) override;
    void onTouchCancelled(const Touch& touch) override;

private:
    ScrollView* scrollView() const;

    bool _moved = false;
};

}  // namespace vorpa
