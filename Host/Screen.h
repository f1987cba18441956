#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "Engine/Scene/Node.h"

/// What is on the screen now, as a test that plays the game sees it.
namespace vorpa::screen {

/// The shown nodes, front to back, that `path` names: a name, or "outer/inner" for a node anywhere inside another.
/// The empty path names them all.
std::vector<Node*> shownNodes(std::string_view path = {});
/// The frontmost of those that `fits` takes, or null: the walk ends there.
Node* firstShown(std::string_view path, const std::function<bool(Node&)>& fits);
/// The texts of the shown labels within `node`, or on the whole screen, back to front.
std::vector<std::string> shownTexts(const Node* node = nullptr);
/// The game's classes, the buttons and the texts that are shown, for the message of a failure.
std::string describe();

Vec2 centerOf(const Node& node);
/// Whether `node` is `outer` or one of its descendants.
bool liesWithin(const Node* node, const Node* outer);
bool contains(Vec2 place);
std::string className(const std::type_info& type);

}  // namespace vorpa::screen
