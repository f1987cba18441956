#pragma once

namespace vorpa {

class Node;

/// The question that the back key asks, never twice at once. It is a member of the screen that asks.
class ExitPrompt {
public:
    void show(Node& owner);

private:
    bool _shown = false;
};

}  // namespace vorpa
