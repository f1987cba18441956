/*
 * Implements the operators and functions that expressions can call. The expression parser finds an
 * entry by name through `findFunction` and keeps a pointer to it; evaluation later passes in the
 * finished arguments. The functions keep no state and leave their arguments unchanged, so the same
 * input gives the same result. Numeric results mostly pass through `fromNumber`, and angles are in
 * degrees.
 */
#include "Tools/Bake/Source/Functions.h"

#include <cmath>
#include <numbers>

#include "Tools/Bake/Art/Color.h"

namespace vorpa::bake {
namespace {

using In = const Arguments&;

constexpr double kRadiansPerDegree = std::numbers::pi / 180;

// One text among the operands makes this a joining of texts, two lists are put end to end, and all
// else is added as numbers. The text test comes first, so a list plus a text gives a text.
Value add(In in) {
    if (in[0].is_string() || in[1].is_string()) return toText(in[0]) + toText(in[1]);
    if (!in[0].is_array() || !in[1].is_array()) return fromNumber(toNumber(in[0]) + toNumber(in[1]));
    Value joined = in[0];
    joined.insert(joined.end(), in[1].begin(), in[1].end());
    return joined;
}

// Rounds the quotient down, so the result takes the sign of the divisor: -1 % 5 is -1 - (-1 * 5) =
// 4, where `std::fmod` would give -1. That suits positions that wrap around.
Value modulo(In in) {
    const double divisor = toNumber(in[1]);
    return fromNumber(toNumber(in[0]) - std::floor(toNumber(in[0]) / divisor) * divisor);
}

std::vector<double> numbers(In in) {
    // `flattened` yields pointers to values, so the list needs a name that lives through the loop.
    const Value all = in;
    std::vector<double> result;
    for (const Value* value : flattened(all)) {
        result.push_back(toNumber(*value));
    }
    // The smallest or largest of no numbers is undefined, as for "min([])".
    if (result.empty()) fail("expected at least one number");
    return result;
}

// Rounds to a whole number before grouping: 1234.5 becomes "1,235".
Value commas(In in) {
    return fmt::format("{}", fmt::group_digits(std::llround(toNumber(in[0]))));
}

Value brief(In in) {
    // The largest unit must come first, or a million would stop at K. 2500 passes over B and M and
    // becomes 2.5 with a K; anything below 1000, negative numbers included, keeps its plain text.
    for (const auto& [unit, suffix] : {std::pair{1e9, "B"}, {1e6, "M"}, {1e3, "K"}}) {
        if (toNumber(in[0]) >= unit) return toText(fromNumber(toNumber(in[0]) / unit)) + suffix;
    }
    return toText(in[0]);
}

Value length(In in) {
    if (in[0].is_string()) return toText(in[0]).size();
    // A map may carry an entry under `kOrigin`, which is left out of the count. On a list `count`
    // gives 0.
    return in[0].size() - in[0].count(kOrigin);
}

Value upper(In in) {
    std::string text = toText(in[0]);
    // The unsigned parameter matters: `std::toupper` is undefined for the negative values that
    // bytes beyond ASCII can have as plain `char`.
    std::ranges::transform(text, text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

// Nested lists are flattened first, and without a second argument a space separates the texts.
Value join(In in) {
    std::vector<std::string> texts;
    for (const Value* value : flattened(in[0])) {
        texts.push_back(toText(*value));
    }
    return fmt::format("{}", fmt::join(texts, in.size() > 1 ? toText(in[1]) : " "));
}

// Looks for a part of a text, a key of a map or an equal element of a list.
Value contains(In in) {
    if (in[0].is_string()) return toText(in[0]).find(toText(in[1])) != std::string::npos;
    if (in[0].is_object()) return in[0].contains(toText(in[1]));
    return std::find(in[0].begin(), in[0].end(), in[1]) != in[0].end();
}

/// Scatters things the same way in every bake.
Value noise(In in) {
    double seed = 0;
    for (const double number : numbers(in)) {
        // Each number is mixed with the seed left by those before it, so their order matters.
        // Without the added 1, a single 0 would give sin(0) and thus 0.
        seed = std::sin(seed * 78.233 + number * 12.9898 + 1) * 43758.5453;
        seed -= std::floor(seed);
    }
    return std::floor(seed * 1000) / 1000;
}

Value mix(const Value& from, const Value& to, double share) {
    return Color::parse(from).mixed(Color::parse(to), share).hex();
}

Value alpha(In in) {
    Color color = Color::parse(in[0]);
    color.alpha = toNumber(in[1]);
    return color.hex();
}

Value brighten(In in) {
    const Color color = Color::parse(in[0]);
    // Dividing by the strongest channel raises it to 1 and keeps the proportions: (0.5, 0.25, 0)
    // becomes (1, 0.5, 0). The floor of 0.01 prevents a division by zero for black, which stays
    // black.
    const double strongest = std::max({color.red, color.green, color.blue, 0.01});
    const Color vivid{color.red / strongest, color.green / strongest, color.blue / strongest};
    return color.mixed(vivid, toNumber(in[1])).hex();
}

Value shine(In in) {
    // Lists and the names that `metalStops` knows pass through unchanged; any other text is read
    // as a colour and becomes a list of a lighter, the given and a darker shade.
    if (!in[0].is_string() || !metalStops(toText(in[0])).is_null()) return in[0];
    return {mix(in[0], "white", 0.5), in[0], mix(in[0], "black", 0.35)};
}

// The angle starts at the second axis, as sine goes to the first coordinate: radius 10 at 0
// degrees gives [0, 10], and at 90 degrees 10 and nearly 0.
Value polar(In in) {
    const double radius = toNumber(in[0]);
    const double angle = toNumber(in[1]) * kRadiansPerDegree;
    return {radius * std::sin(angle), radius * std::cos(angle)};
}

// The number is the least count of arguments, and further ones are accepted, as `min`, `noise` and
// the separator of `join` rely on. Entries may index their arguments up to that count without a
// check, so it must cover each one read unconditionally. "list" takes 0 because "[]" is a valid
// list. `pad` fills with zeros on the left: 7 padded to 3 is "007".
constexpr Function kFunctions[] = {
    {"+", 2, add},
    {"-", 2, [](In in) { return fromNumber(toNumber(in[0]) - toNumber(in[1])); }},
    {"*", 2, [](In in) { return fromNumber(toNumber(in[0]) * toNumber(in[1])); }},
    {"/", 2, [](In in) { return fromNumber(toNumber(in[0]) / toNumber(in[1])); }},
    {"%", 2, modulo},
    {"==", 2, [](In in) { return Value(in[0] == in[1]); }},
    {"!=", 2, [](In in) { return Value(in[0] != in[1]); }},
    {"<", 2, [](In in) { return Value(toNumber(in[0]) < toNumber(in[1])); }},
    {">", 2, [](In in) { return Value(toNumber(in[0]) > toNumber(in[1])); }},
    {"<=", 2, [](In in) { return Value(toNumber(in[0]) <= toNumber(in[1])); }},
    {">=", 2, [](In in) { return Value(toNumber(in[0]) >= toNumber(in[1])); }},
    {"!", 1, [](In in) { return Value(!isTrue(in[0])); }},
    {"list", 0, [](In in) { return Value(in); }},
    {"min", 1, [](In in) { return fromNumber(std::ranges::min(numbers(in))); }},
    {"max", 1, [](In in) { return fromNumber(std::ranges::max(numbers(in))); }},
    {"abs", 1, [](In in) { return fromNumber(std::abs(toNumber(in[0]))); }},
    {"floor", 1, [](In in) { return fromNumber(std::floor(toNumber(in[0]))); }},
    {"ceil", 1, [](In in) { return fromNumber(std::ceil(toNumber(in[0]))); }},
    {"round", 1, [](In in) { return fromNumber(std::round(toNumber(in[0]))); }},
    {"pow", 2, [](In in) { return fromNumber(std::pow(toNumber(in[0]), toNumber(in[1]))); }},
    {"sin", 1, [](In in) { return fromNumber(std::sin(toNumber(in[0]) * kRadiansPerDegree)); }},
    {"cos", 1, [](In in) { return fromNumber(std::cos(toNumber(in[0]) * kRadiansPerDegree)); }},
    {"atan", 1, [](In in) { return fromNumber(std::atan(toNumber(in[0])) / kRadiansPerDegree); }},
    {"polar", 2, polar},
    {"noise", 1, noise},
    {"range", 2, [](In in) { return range(std::llround(toNumber(in[0])), std::llround(toNumber(in[1]))); }},
    {"len", 1, length},
    {"contains", 2, contains},
    {"isList", 1, [](In in) { return Value(in[0].is_array()); }},
    {"isMap", 1, [](In in) { return Value(in[0].is_object()); }},
    {"isNumber", 1, [](In in) { return Value(in[0].is_number()); }},
    {"join", 1, join},
    {"upper", 1, upper},
    {"commas", 1, commas},
    {"brief", 1, brief},
    {"pad", 2, [](In in) { return Value(fmt::format("{:0>{}}", toText(in[0]), std::lround(toNumber(in[1])))); }},
    {"lighten", 2, [](In in) { return mix(in[0], "white", toNumber(in[1])); }},
    {"brighten", 2, brighten},
    {"darken", 2, [](In in) { return mix(in[0], "black", toNumber(in[1])); }},
    {"mix", 3, [](In in) { return mix(in[0], in[1], toNumber(in[2])); }},
    {"alpha", 2, alpha},
    {"shine", 1, shine},
};

}  // namespace

// The reference points into a constant table, so a parsed expression may keep it for as long as it
// likes.
const Function& findFunction(std::string_view name, std::size_t argumentCount) {
    const auto* found = std::ranges::find(kFunctions, name, &Function::name);
    if (found == std::end(kFunctions)) fail("unknown function '{}'", name);
    if (argumentCount < found->leastArguments) fail("'{}' needs {} arguments", name, found->leastArguments);
    return *found;
}

Value range(std::int64_t first, std::int64_t last) {
    Value list = Value::array();
    // Gives an empty list when `last` is below `first`.
    for (std::int64_t number = first; number <= last; ++number) {
        list.push_back(number);
    }
    return list;
}

}  // namespace vorpa::bake
