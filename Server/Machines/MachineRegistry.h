#pragma once

#include "Rules/SlotKind.h"

namespace vorpa::server {

/// Whether the server can play this machine. The lobby lists the others as coming soon.
bool isBuilt(SlotKind kind);

}  // namespace vorpa::server
