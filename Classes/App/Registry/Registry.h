#pragma once

namespace vorpa {

/// Preloads the common sounds and registers every class that a layout file may name.
void initNodeLoader();

}  // namespace vorpa
