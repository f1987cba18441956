#include "Classes/Lobby/ScrollableButton.h"

#include "Engine/Nodes/ScrollView.h"

namespace vorpa {
namespace {

constexpr int kDepthInList = 5;

}  // namespace

ScrollView* ScrollableButton::scrollView() const {
    Node* ancestor = parent();
    for (int depth = 1; ancestor && depth < kDepthInList; ++depth) {
        ancestor = ancestor->parent();
    }
    return dynamic_cast<ScrollView*>(ancestor);
}

bool ScrollableButton::onTouchBegan(const Touch& touch) {
    _moved = false;
    // A touch that the button leaves alone reaches the list by itself.
    if (!Button::onTouchBegan(touch)) return false;
    if (ScrollView* list = scrollView()) list->onTouchBegan(touch);
    return true;
}

void ScrollableButton::onTouchMoved(const Touch& touch) {
    _moved = true;
    Button::onTouchMoved(touch);
    if (ScrollView* list = scrollView()) list->onTouchMoved(touch);
}

void ScrollableButton::onTouchEnded(const Touch& touch) {
    ScrollView* list = scrollView();
    if (list && _moved) {
        Button::onTouchCancelled(touch);
    } else {
        Button::onTouchEnded(touch);
    }
    if (list) list->onTouchEnded(touch);
}

void ScrollableButton::onTouchCancelled(const Touch& touch) {
    Button::onTouchCancelled(touch);
    // Or the list would stay held, and never spring back.
    if (ScrollView* list = scrollView()) list->onTouchCancelled(touch);
}

}  // namespace vorpa
