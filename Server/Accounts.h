#pragma once

#include "Server/Database.h"
#include "Wire/RequestText.h"

namespace vorpa::server {

/// The player whose keys a request carries. Refuses when they are absurd, or when nobody has logged in with them.
Player recognisePlayer(Database& database, const RequestParameters& parameters);

/// Likewise for a login, which opens an account for unknown keys. A social account that is new here takes over the
/// device's guest, whose chips move with it.
Player admitPlayer(Database& database, const RequestParameters& parameters, Time now);

}  // namespace vorpa::server
