#pragma once

#include <functional>

#include "Tools/Bake/Source/Functions.h"

namespace vorpa::bake {

/// What stands between "${" and "}", parsed.
struct Expression {
    enum class Kind { Literal, Variable, Index, Choice, And, Or, Call };
    using Lookup = std::function<const Value&(const std::string& name)>;

    static Expression parse(std::string_view text);

    /// The result is `scratch` or a part of a variable, which spares copying a table to read one cell.
    const Value& evaluate(const Lookup& lookup, Value& scratch) const;
    Value evaluate(const Lookup& lookup) const;

    Kind kind = Kind::Literal;
    Value value;
    const Function* function = nullptr;
    std::vector<Expression> operands;
};

}  // namespace vorpa::bake
