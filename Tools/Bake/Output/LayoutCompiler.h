#pragma once

#include <functional>

#include "Tools/Bake/Value.h"

namespace vorpa::bake {

/// Turns a description written inside a layout into an output of its own, and returns that file's path.
using InlineFileMaker = std::function<std::string(const Value& description, std::string_view extension)>;

/// Checks an expanded layout and returns the tree that the engine reads.
Value compileLayout(const Value& layout, const InlineFileMaker& makeFile);

}  // namespace vorpa::bake
