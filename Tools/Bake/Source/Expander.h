#pragma once

#include <deque>
#include <map>
#include <optional>

#include "Tools/Bake/Source/SourceNode.h"

namespace vorpa::bake {

/// Knows the templates and constants of all source files, and unfolds a file's sections with them.
class Expander {
public:
    /// The files outlive the expander. Evaluates every constant, after which any thread may expand.
    Expander(const std::vector<SourceNode>& files, Value tables);

    /// Null when the file has no such section.
    Value expandSection(const SourceNode& file, std::string_view section);

private:
    struct Definition {
        const SourceNode* file = nullptr;
        const SourceNode* node = nullptr;
        std::optional<Value> value;
        bool evaluating = false;
    };
    using Definitions = std::map<std::string, Definition, std::less<>>;

    struct Scope {
        const SourceNode* file = nullptr;
        const Scope* outer = nullptr;
        int depth = 0;
        Value variables = Value::object();

        Scope inner() const { return {file, this, depth}; }
    };

    static void define(Definitions& definitions, const SourceNode& file, std::string_view section);
    const Value& constant(Definition& definition);
    const Value& lookup(const std::string& name, const Scope& scope);

    Value expand(const SourceNode& node, const Scope& scope);
    Value expandScalar(const SourceNode& node, const Scope& scope);
    Value expandList(const SourceNode& node, const Scope& scope);
    void repeat(const SourceNode& node, std::size_t level, const Scope& scope, Value& results);
    Value expandOnce(const SourceNode& node, const Scope& outer);
    Value expandEntries(const SourceNode& node, const Scope& scope);
    void bind(const SourceNode* names, Scope& scope);
    Value call(const std::string& name, Value arguments, int depth);
    Value expandTemplate(const Definition& definition, Value& arguments, int depth);

    Definitions _templates;
    Definitions _values;
    std::map<const SourceNode*, Definitions> _fileConstants;
};

}  // namespace vorpa::bake
