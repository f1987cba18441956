/*
 * Returns the stored id or, when that is empty, first stores 32 random hexadecimal digits, so
 * later calls give the same id.
 */
#include "Host/KeptId.h"

#include <random>

#include <fmt/format.h>

#include "Engine/Platform/KeyValueStore.h"

namespace vorpa {

std::string keptId(std::string_view key) {
    if (keyValueStore().getString(key).empty()) {
        std::random_device source;
        // Padding keeps the length fixed: the number 42 becomes 0000002a.
        keyValueStore().setString(key, fmt::format("{:08x}{:08x}{:08x}{:08x}", source(), source(), source(), source()));
    }
    return keyValueStore().getString(key);
}

}  // namespace vorpa
