/*
 * Parses expression text into a tree and evaluates such trees against a variable lookup. The
 * parser descends from the loosest operator to the tightest and eats the text from the front, so
 * each method leaves the unread tail to its caller. Function names and argument counts are settled
 * while parsing, which leaves only variables and values to fail later. Evaluation hands references
 * up the tree; a call is the one kind that writes its result into the caller's scratch value.
 */
#include "Tools/Bake/Source/Expression.h"

#include <array>
#include <cctype>
#include <charconv>

namespace vorpa::bake {
namespace {

using Kind = Expression::Kind;

// From the loosest binding to the tightest; a longer sign comes before its prefix.
constexpr std::array<std::array<std::string_view, 6>, 5> kOperators{{
    {"||"},
    {"&&"},
    {"==", "!=", "<=", ">=", "<", ">"},
    {"+", "-"},
    {"*", "/", "%"},
}};

Expression literal(Value value) {
    return {.value = std::move(value)};
}

// Appends the operands one at a time because a braced list would copy whole subtrees instead of
// moving them.
template <typename... Operands>
Expression combine(Kind kind, Operands... operands) {
    Expression expression{.kind = kind};
    (expression.operands.push_back(std::move(operands)), ...);
    return expression;
}

// The braces initialise in order, so the operands are counted before they are moved away. An
// unknown name or too few arguments fails here, during parsing.
Expression call(std::string_view name, std::vector<Expression> operands) {
    return {.kind = Kind::Call, .function = &findFunction(name, operands.size()), .operands = std::move(operands)};
}

class Parser {
public:
    explicit Parser(std::string_view text) : _text(text), _rest(text) {}

    Expression whole() {
        Expression expression = choice();
        // Text left after a complete expression is an error: "1 2" stops at the 2.
        if (peek() != '\0') reject();
        return expression;
    }

private:
    // The last branch recurses, so "a ? b : c ? d : e" groups as "a ? b : (c ? d : e)".
    Expression choice() {
        Expression condition = binary(0);
        if (!accept("?")) return condition;
        Expression first = choice();
        expect(":");
        return combine(Kind::Choice, std::move(condition), std::move(first), choice());
    }

    // Operators of one level group to the left: for "7 - 2 - 1" the loop first builds 7 - 2, then
    // takes 1 from that, giving 4. The level past the table leads to the unary signs.
    Expression binary(std::size_t level) {
        if (level == kOperators.size()) return unary();
        Expression left = binary(level + 1);
        while (true) {
            // The search consumes the sign that it finds. The first match wins, hence the order
            // within a level: with "<" ahead of "<=", the "=" would be left over.
            const auto sign = std::ranges::find_if(kOperators[level], [this](auto each) { return accept(each); });
            if (sign == kOperators[level].end()) return left;
            Expression right = binary(level + 1);
            // These two become kinds of their own, not calls, because a call evaluates all of its
            // operands first and could not skip the right one.
            if (*sign == "||" || *sign == "&&") {
                left = combine(*sign == "||" ? Kind::Or : Kind::And, std::move(left), std::move(right));
            } else {
                left = call(*sign, {std::move(left), std::move(right)});
            }
        }
    }

    Expression unary() {
        // Negation is written as 0 minus the operand. The operand includes its suffixes, so "-a.b"
        // negates the member b of a.
        if (accept("-")) return call("-", {literal(0), unary()});
        if (accept("!")) return call("!", {unary()});
        Expression expression = primary();
        while (true) {
            if (accept(".")) {
                // A name after a dot must begin with a letter; a list position needs brackets, as
                // in "a[0]".
                expression = combine(Kind::Index, std::move(expression), literal(name()));
            } else if (accept("[")) {
                expression = combine(Kind::Index, std::move(expression), choice());
                expect("]");
            } else {
                return expression;
            }
        }
    }

    Expression primary() {
        if (accept("(")) {
            Expression inner = choice();
            expect(")");
            return inner;
        }
        // A bracket where an operand is due starts a list; after a finished operand, `unary` reads
        // it as an index.
        if (accept("[")) return call("list", listUntil("]"));
        if (peek() == '\'' || peek() == '"') return quoted();
        if (std::isdigit(peek()) || peek() == '.') return number();
        const std::string word = name();
        if (accept("(")) return call(word, listUntil(")"));
        if (isOneOf(word, "true false null")) return literal(Value::parse(word));
        return {.kind = Kind::Variable, .value = word};
    }

    // Accepts an empty list but no trailing comma: after a comma another element must follow.
    std::vector<Expression> listUntil(std::string_view end) {
        std::vector<Expression> elements;
        while (!accept(end)) {
            if (!elements.empty()) expect(",");
            elements.push_back(choice());
        }
        return elements;
    }

    Expression quoted() {
        // The next quote of the same sort ends the text, so a text holding one sort of quote has
        // to stand in the other.
        const std::size_t end = _rest.find(_rest.front(), 1);
        if (end == std::string_view::npos) reject();
        const std::string_view body = take(end + 1).substr(1, end - 1);
        std::string text;
        for (std::size_t at = 0;;) {
            const std::size_t escape = body.find("\\n", at);
            // Without a further escape the length is far too large, and `substr` cuts it to the
            // remaining text.
            text += body.substr(at, escape - at);
            if (escape == std::string_view::npos) return literal(std::move(text));
            text += '\n';
            at = escape + 2;
        }
    }

    Expression number() {
        double value = 0;
        const auto [end, error] = std::from_chars(_rest.data(), _rest.data() + _rest.size(), value);
        if (error != std::errc{}) reject();
        take(end - _rest.data());
        return literal(fromNumber(value));
    }

    std::string name() {
        if (!std::isalpha(peek())) reject();
        const auto end = std::ranges::find_if(_rest, [](unsigned char c) { return !std::isalnum(c) && c != '_'; });
        return std::string{take(end - _rest.begin())};
    }

    // Drops leading spaces for good before looking. The result is unsigned because the character
    // tests are undefined for negative values; '\0' means that the text has ended.
    unsigned char peek() {
        take(std::min(_rest.find_first_not_of(' '), _rest.size()));
        return _rest.empty() ? '\0' : _rest.front();
    }

    bool accept(std::string_view sign) {
        peek();
        // Rows of the operator table with fewer than six signs are filled up with empty ones,
        // which would otherwise match everywhere and keep `binary` looping.
        if (sign.empty() || !_rest.starts_with(sign)) return false;
        take(sign.size());
        return true;
    }

    void expect(std::string_view sign) {
        if (!accept(sign)) reject();
    }

    std::string_view take(std::size_t length) { return std::exchange(_rest, _rest.substr(length)).substr(0, length); }

    [[noreturn]] void reject() const { fail("cannot read the expression '{}' at '{}'", _text, _rest); }

    // Both are views, so the text must outlive the parser. The finished tree owns its strings and
    // does not need it.
    std::string_view _text;
    std::string_view _rest;
};

const Value& element(const Value& container, const Value& key) {
    if (container.is_object()) return member(container, toText(key));
    if (!container.is_array() || !key.is_number()) fail("{} has no member {}", describe(container), describe(key));
    const auto size = static_cast<std::int64_t>(container.size());
    const auto index = key.get<std::int64_t>();
    // Negative positions count from the end: in a list of 4, -1 reads element 3 and -5 fails. An
    // empty list has no valid position.
    if (index < -size || index >= size) fail("index {} is outside a list of {}", index, size);
    return container[index < 0 ? size + index : index];
}

}  // namespace

Expression Expression::parse(std::string_view text) {
    return Parser{text}.whole();
}

const Value& Expression::evaluate(const Lookup& lookup, Value& scratch) const {
    switch (kind) {
        case Kind::Literal:
            return value;
        case Kind::Variable:
            return lookup(value.get_ref<const std::string&>());
        case Kind::Index:
            // The key gets a scratch of its own, because the container may live in the shared one
            // and must survive until the element is picked.
            return element(operands[0].evaluate(lookup, scratch), operands[1].evaluate(lookup));
        case Kind::Choice:
            return operands[isTrue(operands[0].evaluate(lookup, scratch)) ? 1 : 2].evaluate(lookup, scratch);
        case Kind::And:
        case Kind::Or: {
            const Value& left = operands[0].evaluate(lookup, scratch);
            // Yields the deciding operand itself, not true or false. The right side is evaluated
            // only when the left does not settle the result, and may then overwrite the scratch.
            return isTrue(left) == (kind == Kind::Or) ? left : operands[1].evaluate(lookup, scratch);
        }
        case Kind::Call:
            break;
    }
    Arguments arguments;
    for (const Expression& operand : operands) {
        // Arguments are copied out one by one, so a later one cannot overwrite an earlier one.
        arguments.push_back(operand.evaluate(lookup));
    }
    return scratch = function->apply(arguments);
}

Value Expression::evaluate(const Lookup& lookup) const {
    // The result may refer to this local value, so it has to be returned as a copy.
    Value scratch;
    return evaluate(lookup, scratch);
}

}  // namespace vorpa::bake
