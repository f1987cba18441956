#pragma once

#include <string>
#include <string_view>

namespace vorpa {

/// An id that cannot be guessed, made on first use and kept in the key-value store under `key`.
std::string keptId(std::string_view key);

}  // namespace vorpa
