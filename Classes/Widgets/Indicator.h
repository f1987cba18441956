#pragma once

namespace vorpa {

class Node;

/// The busy indicator, which covers the running scene and takes every touch. There is never more than one.
class Indicator {
public:
    /// Shows it until it is hidden or `owner`, the screen or popup that is waiting, leaves the stage.
    static void showIndicator(Node* owner);
    static void hideIndicator();
    static bool isShown();
};

}  // namespace vorpa
