#pragma once

#include <string_view>

namespace vorpa::bake {

/// The General MIDI program of that name. Throws for an unknown one.
int instrumentProgram(std::string_view name);

/// The key of the General MIDI drum of that name. Throws for an unknown one.
int drumKey(std::string_view name);

}  // namespace vorpa::bake
