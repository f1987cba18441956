#pragma once

#include "Tools/Bake/Value.h"

namespace vorpa::bake {

using Arguments = std::vector<Value>;

/// An operator or a function of the expression language.
struct Function {
    std::string_view name;
    std::size_t leastArguments;
    Value (*apply)(const Arguments&);
};

const Function& findFunction(std::string_view name, std::size_t argumentCount);

/// The integers from `first` to `last`, both included.
Value range(std::int64_t first, std::int64_t last);

}  // namespace vorpa::bake
