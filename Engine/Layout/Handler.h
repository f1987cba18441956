#pragma once

#include <functional>

namespace vorpa {

class Node;

/// What a button or a timeline calls, with the node that caused the call.
using Handler = std::function<void(Node* sender)>;

}  // namespace vorpa
