#pragma once

#include <optional>
#include <string_view>

#include "Engine/Base/Json.h"

namespace vorpa {

/// Reads the CBOR of a baked file in one pass over its bytes with the JSON library's reader, taking nothing
/// longer than the bytes, no container nested deeper than `maxDepth`, no number that is not finite, no byte string
/// and no tag. Nothing, if the bytes are damaged or do not end with the document.
std::optional<Json> readCbor(std::string_view bytes, int maxDepth);

}  // namespace vorpa
