/*
 * Evaluates source trees into plain values, carrying out the loops, conditions, local names and
 * template calls written in them. The constructor gathers the definitions of all files before it
 * evaluates a constant, so a value may use one from a later file. After that, expandSection walks
 * a section recursively, with a chain of scopes for local names. Definitions and scopes point into
 * the files given to the constructor, so those nodes must stay in place while the Expander is in
 * use.
 */
#include "Tools/Bake/Source/Expander.h"

#include <cstdio>

namespace vorpa::bake {
namespace {

constexpr int kDeepestCall = 40;
constexpr std::string_view kDirectives[] = {"for", "let", "if", "do", "then", "else", "use"};

void requireMap(const SourceNode& node, std::string_view knownKeys = {}) {
    if (node.kind != SourceNode::Kind::Map) throw SourceError(node.origin, "expected a map");
    for (const SourceNode& key : node.keys) {
        if (knownKeys.empty() || isOneOf(key.plainText(), knownKeys)) continue;
        throw SourceError(key.origin, fmt::format("unknown key '{}' (known: {})", key.plainText(), knownKeys));
    }
}

/// What a `for` runs over: a list, a map, a count or "first..last".
Value toCollection(Value value) {
    if (value.is_number()) return range(0, std::llround(toNumber(value)) - 1);
    // The origin entry is bookkeeping and must not become a pass of the loop.
    if (value.is_object()) value.erase(kOrigin);
    if (!value.is_string()) return value;
    long first = 0;
    long last = 0;
    if (std::sscanf(toText(value).c_str(), "%ld..%ld", &first, &last) != 2) fail("cannot repeat over {}", value.dump());
    return range(first, last);
}

}  // namespace

Expander::Expander(const std::vector<SourceNode>& files, Value tables) {
    // This entry has a value but no node, so constant() never expands it, and a file that defines
    // `tables` itself is refused as a duplicate.
    _values["tables"].value = std::move(tables);
    for (const SourceNode& file : files) {
        if (file.kind != SourceNode::Kind::Scalar) requireMap(file, "let values templates outputs packages");
        define(_templates, file, "templates");
        define(_values, file, "values");
        // Makes an entry even for a file without `let`, which lookup relies on.
        define(_fileConstants[&file], file, "let");
    }
    for (auto& [name, definition] : _templates) {
        requireMap(*definition.node, "params let body");
        if (!definition.node->find("body")) throw SourceError(definition.node->origin, "a template needs a body");
    }
    for (auto& [name, definition] : _values) {
        constant(definition);
    }
    for (auto& [file, definitions] : _fileConstants) {
        for (auto& [name, definition] : definitions) {
            constant(definition);
        }
    }
}

// The file must be one of the nodes given to the constructor, as its address is the key to its
// `let` constants. A section that the file lacks gives null.
Value Expander::expandSection(const SourceNode& file, std::string_view section) {
    const SourceNode* node = file.find(section);
    return node ? expand(*node, {.file = &file}) : Value{};
}

void Expander::define(Definitions& definitions, const SourceNode& file, std::string_view section) {
    const SourceNode* map = file.find(section);
    if (!map) return;
    requireMap(*map);
    for (std::size_t index = 0; index < map->keys.size(); ++index) {
        const SourceNode& key = map->keys[index];
        const auto [entry, added] = definitions.emplace(key.plainText(), Definition{&file, &map->children[index]});
        if (added) continue;
        const SourceNode* first = entry->second.node;
        throw SourceError(key.origin,
                          fmt::format("'{}' is already defined at {}", entry->first, first ? first->origin : "start"));
    }
}

// Evaluates on first use and keeps the result, so constants may stand in any order. The flag is
// set before expanding: if a needs b and b needs a, the second visit to a finds it set and fails
// instead of recursing without end.
const Value& Expander::constant(Definition& definition) {
    if (!definition.value) {
        if (std::exchange(definition.evaluating, true)) fail("a constant is defined by itself");
        definition.value = expand(*definition.node, {.file = definition.file});
    }
    return *definition.value;
}

// The nearest name wins: local scopes from the inside out, then the file's own `let`, then the
// values shared by all files.
const Value& Expander::lookup(const std::string& name, const Scope& scope) {
    for (const Scope* each = &scope; each; each = each->outer) {
        if (const auto found = each->variables.find(name); found != each->variables.end()) return *found;
    }
    for (Definitions* definitions : {&_fileConstants.at(scope.file), &_values}) {
        if (const auto found = definitions->find(name); found != definitions->end()) return constant(found->second);
    }
    fail("unknown name '{}'", name);
}

Value Expander::expand(const SourceNode& node, const Scope& scope) {
    return blaming(node.origin, [&] {
        if (node.kind == SourceNode::Kind::Scalar) return expandScalar(node, scope);
        if (node.kind == SourceNode::Kind::List) return expandList(node, scope);
        if (!node.find("for")) return expandOnce(node, scope);
        Value results = Value::array();
        repeat(node, 0, scope, results);
        return results;
    });
}

Value Expander::expandScalar(const SourceNode& node, const Scope& scope) {
    const Expression::Lookup find = [&](const std::string& name) -> const Value& { return lookup(name, scope); };
    // A lone expression keeps its type, so a number stays a number. Otherwise the parts are joined
    // as text.
    if (node.parts.size() == 1) return node.parts[0].evaluate(find);
    std::string text;
    for (const Expression& part : node.parts) {
        text += toText(part.evaluate(find));
    }
    return text;
}

Value Expander::expandList(const SourceNode& node, const Scope& scope) {
    Value list = Value::array();
    for (const SourceNode& child : node.children) {
        if (child.find("for")) {
            // The results go straight into this list: a loop with 3 results between two plain
            // elements gives 5 elements, not a nested list.
            blaming(child.origin, [&] { repeat(child, 0, scope, list); });
        } else if (Value element = expand(child, scope); !element.is_null() || !child.find("if")) {
            // A false `if` without `else` adds no element, while a null from an element without
            // `if` is kept.
            list.push_back(std::move(element));
        }
    }
    return list;
}

// Runs the keys of `for` as nested loops, the first one outermost, with one level for each call:
// counts of 2 and 3 give 6 passes. Each collection is expanded in the scope of the loops around
// it, so it may depend on their variables. Past the last level the node itself is expanded, and a
// null result is left out.
void Expander::repeat(const SourceNode& node, std::size_t level, const Scope& scope, Value& results) {
    const SourceNode& loops = *node.find("for");
    requireMap(loops);
    if (level == loops.keys.size()) {
        if (Value result = expandOnce(node, scope); !result.is_null()) results.push_back(std::move(result));
        return;
    }
    const std::string name{loops.keys[level].plainText()};
    Value collection = toCollection(expand(loops.children[level], scope));
    Scope inner = scope.inner();
    int index = 0;
    for (auto element = collection.begin(); element != collection.end(); ++element) {
        inner.variables[name] = std::move(*element);
        inner.variables[name + "_index"] = index++;
        if (collection.is_object()) inner.variables[name + "_key"] = element.key();
        repeat(node, level + 1, inner, results);
    }
}

// Binds `let` first, so that the condition, its branches and the entries can use those names. A
// false condition without `else` gives null.
Value Expander::expandOnce(const SourceNode& node, const Scope& outer) {
    Scope scope = outer.inner();
    bind(node.find("let"), scope);
    if (const SourceNode* condition = node.find("if"); condition && !isTrue(expand(*condition, scope))) {
        const SourceNode* otherwise = node.find("else");
        return otherwise ? expand(*otherwise, scope) : Value{};
    }
    if (const SourceNode* body = node.find("do") ? node.find("do") : node.find("then")) {
        requireMap(node, "for let if do then else");
        return expand(*body, scope);
    }
    Value entries = expandEntries(node, scope);
    const SourceNode* use = node.find("use");
    return use ? call(toText(expand(*use, scope)), std::move(entries), scope.depth + 1) : std::move(entries);
}

Value Expander::expandEntries(const SourceNode& node, const Scope& scope) {
    Value map = {{kOrigin, node.origin}};
    for (std::size_t index = 0; index < node.keys.size(); ++index) {
        const SourceNode& key = node.keys[index];
        if (std::ranges::count(kDirectives, key.plainText()) > 0) continue;
        Value value = expand(node.children[index], scope);
        if (key.plainText() == "<<") {
            // Overwrites the keys set so far, and later keys overwrite these in turn, so the place
            // of `<<` in the map decides which value wins.
            map.update(merged(value));
        } else if (!value.is_null()) {
            // A null never gets here: its key is left out, and a value merged under that key
            // earlier stays.
            map[toText(expand(key, scope))] = std::move(value);
        }
    }
    return map;
}

void Expander::bind(const SourceNode* names, Scope& scope) {
    if (!names) return;
    requireMap(*names);
    for (std::size_t index = 0; index < names->keys.size(); ++index) {
        // Expanded before the name is set, so a name can be redefined from its outer value. Later
        // names can use earlier ones.
        Value value = expand(names->children[index], scope);
        scope.variables[names->keys[index].plainText()] = std::move(value);
    }
}

// Expanding the template takes its parameters out of the arguments. What is left overrides the
// entries of a map result, whose origin becomes that of the call. A result that is neither a map
// nor null has nowhere to put leftovers, so they are checked against an empty list of known keys.
Value Expander::call(const std::string& name, Value arguments, int depth) {
    const auto found = _templates.find(name);
    if (found == _templates.end()) fail("unknown template '{}'", name);
    if (depth > kDeepestCall) fail("'{}' uses itself without end", name);
    Value result;
    try {
        result = expandTemplate(found->second, arguments, depth);
    } catch (const SourceError& error) {
        throw SourceError(originOf(arguments), fmt::format("in '{}':\n  {}", name, error.what()));
    }
    if (result.is_object()) {
        result.update(arguments);
    } else if (!result.is_null()) {
        requireKnownKeys(arguments, name, "");
    }
    return result;
}

/// Takes the template's parameters out of `arguments`.
Value Expander::expandTemplate(const Definition& definition, Value& arguments, int depth) {
    // There is no outer scope: a template sees its parameters and the constants of its own file,
    // but not the caller's variables.
    Scope scope{.file = definition.file, .depth = depth};
    const SourceNode* params = definition.node->find("params");
    for (std::size_t index = 0; params && index < params->keys.size(); ++index) {
        const std::string name{params->keys[index].plainText()};
        Value value;
        if (const auto given = arguments.find(name); given != arguments.end()) {
            value = std::move(*given);
            arguments.erase(given);
        } else if (params->children[index].plainText() == "required") {
            fail("the parameter '{}' is required", name);
        } else {
            // A default can use the parameters listed before it, which are already in the scope.
            value = expand(params->children[index], scope);
        }
        scope.variables[name] = std::move(value);
    }
    bind(definition.node->find("let"), scope);
    return expand(*definition.node->find("body"), scope);
}

}  // namespace vorpa::bake
