#pragma once

#include "Tools/Bake/Value.h"

namespace vorpa::bake {

/// The tables of Rules/ that the sources read as `tables.<name>`.
Value collectTables();

}  // namespace vorpa::bake
