#pragma once

#include <nlohmann/json_fwd.hpp>

namespace vorpa {

using Json = nlohmann::json;

}  // namespace vorpa
