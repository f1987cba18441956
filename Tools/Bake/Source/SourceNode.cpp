/*
 * Reads a YAML file into a tree of nodes whose expressions are already parsed. The text is handled
 * in two passes: expressions are first swapped for numbered marks, then yaml-cpp loads the result
 * and `convert` walks it, putting the parsed expressions back in place of the marks. The stored
 * marks and the marked text belong to one input, so each file gets its own reader. Errors carry
 * the shown name and line.
 */
#include "Tools/Bake/Source/SourceNode.h"

#include <cctype>
#include <charconv>
#include <cmath>

#include <yaml-cpp/yaml.h>

#include "Tools/Bake/Files.h"

namespace vorpa::bake {
namespace {

// "a ${x, 1} b" reaches YAML as "a $~0~ b", where 0 is the position in `_expressions`.
constexpr std::string_view kMarkStart = "$~";
constexpr char kMarkEnd = '~';

/// YAML would take the braces and commas of an expression for its own, so it gets to see a numbered mark instead.
class Reader {
public:
    explicit Reader(std::string name) : _name(std::move(name)) {}

    SourceNode read(std::string_view text) {
        try {
            // The marked text has to be kept, since the positions that YAML reports refer to it
            // and `requireValue` looks them up.
            _text = markExpressions(text);
            return convert(YAML::Load(_text));
        } catch (const YAML::Exception& error) {
            throw SourceError(originAt(error.mark), error.msg);
        }
    }

private:
    std::string markExpressions(std::string_view text) {
        std::string marked;
        for (std::size_t start = text.find("${"); start != std::string_view::npos; start = text.find("${")) {
            // An expression ends at the first closing brace, even one inside quotes, and cannot
            // run past its line. Line breaks therefore all remain, and the line numbers in errors
            // stay right.
            const std::size_t end = std::min(text.find_first_of("}\n", start), text.size());
            const bool closed = text.substr(end).starts_with('}');
            marked += fmt::format("{}{}{}{}", text.substr(0, start), kMarkStart, _expressions.size(), kMarkEnd);
            // An unclosed expression is stored with its "${", which the expression parser refuses,
            // so the error appears at the scalar that holds it.
            _expressions.push_back(closed ? text.substr(start + 2, end - start - 2) : text.substr(start, end - start));
            text.remove_prefix(closed ? end + 1 : end);
        }
        return marked.append(text);
    }

    SourceNode convert(const YAML::Node& yaml) {
        SourceNode node{.origin = originAt(yaml.Mark())};
        if (yaml.IsMap()) {
            node.kind = SourceNode::Kind::Map;
            for (const auto& entry : yaml) {
                requireValue(entry.first, entry.second);
                addEntry(node, convert(entry.first), convert(entry.second));
            }
        } else if (yaml.IsSequence()) {
            node.kind = SourceNode::Kind::List;
            for (const auto& element : yaml) {
                node.children.push_back(convert(element));
            }
        } else if (yaml.IsScalar()) {
            // yaml-cpp gives the tag "!" to scalars that were not written plain, which is how a
            // quoted "5" stays a text.
            node.parts = blaming(node.origin, [&] { return parseScalar(yaml.Scalar(), yaml.Tag() == "!"); });
        } else {
            // A null becomes a single literal part with a null value.
            node.parts.emplace_back();
        }
        return node;
    }

    /// An unquoted colour reads as a comment, and what follows a comma in an unquoted text as a key without a value.
    void requireValue(const YAML::Node& key, const YAML::Node& value) const {
        // A missing value and a written null look alike once loaded; only the text at the value's
        // position tells them apart.
        if (!value.IsNull()) return;
        const auto written = std::string_view{_text}.substr(std::min<std::size_t>(value.Mark().pos, _text.size()));
        if (written.starts_with('~') || written.starts_with("null")) return;
        throw SourceError(originAt(key.Mark()),
                          fmt::format("'{}' has no value (quote colours and texts with commas)", key.Scalar()));
    }

    static void addEntry(SourceNode& map, SourceNode key, SourceNode child) {
        const std::string_view name = key.plainText();
        // The merge key "<<" may be repeated, and keys without plain text, such as those with
        // expressions, are not compared.
        if (!name.empty() && name != "<<" && map.find(name)) {
            throw SourceError(key.origin, fmt::format("'{}' is given twice", name));
        }
        map.keys.push_back(std::move(key));
        map.children.push_back(std::move(child));
    }

    // A scalar that is one expression yields one part and so can keep a number or list as its
    // value. "a $~0~ b" yields three: "a ", expression 0 and " b".
    std::vector<Expression> parseScalar(std::string_view text, bool quoted) const {
        if (isReference(text)) return {Expression::parse(text.substr(1))};
        if (text.find(kMarkStart) == std::string_view::npos) return {{.value = quoted ? Value(text) : typed(text)}};
        std::vector<Expression> parts;
        while (!text.empty()) {
            const std::size_t start = std::min(text.find(kMarkStart), text.size());
            if (start > 0) parts.push_back({.value = text.substr(0, start)});
            if (start == text.size()) break;
            text.remove_prefix(start + kMarkStart.size());
            // `std::stoul` stops at the closing sign of the mark, so the rest of the text does no
            // harm.
            parts.push_back(Expression::parse(_expressions.at(std::stoul(std::string{text}))));
            text.remove_prefix(text.find(kMarkEnd) + 1);
        }
        return parts;
    }

    static bool isReference(std::string_view text) {
        const auto inName = [](unsigned char c) { return std::isalnum(c) || c == '_' || c == '.'; };
        // Demanding a letter after the "$" keeps prices such as "$5", and the marks themselves,
        // from being read as variables.
        return text.size() > 1 && text[0] == '$' && std::isalpha(static_cast<unsigned char>(text[1])) &&
               std::ranges::all_of(text.substr(1), inName);
    }

    static Value typed(std::string_view text) {
        if (text == "true" || text == "false") return text == "true";
        double number = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
        // Leading zeros mark a text: "007" stays as written, while "0" and "0.5" are numbers.
        const bool padded = text.size() > 1 && text[0] == '0' && text[1] != '.';
        // The number must fill the whole text, so "12px" stays a text, as do "inf" and "nan",
        // which `std::from_chars` would accept.
        const bool numeric = error == std::errc{} && end == text.data() + text.size() && std::isfinite(number);
        return numeric && !padded ? fromNumber(number) : Value(text);
    }

    // yaml-cpp counts lines from 0.
    std::string originAt(const YAML::Mark& mark) const { return fmt::format("{}:{}", _name, mark.line + 1); }

    std::string _name;
    std::string _text;
    // Views into the text given to `read`, not into `_text`; that text must live until conversion
    // ends.
    std::vector<std::string_view> _expressions;
};

}  // namespace

SourceNode SourceNode::read(const std::filesystem::path& path, const std::string& shownName) {
    return Reader{shownName}.read(readFile(path));
}

// Returns the first match, or null; a node that is not a map has no keys. The pointer is good only
// while this node's children stay in place.
const SourceNode* SourceNode::find(std::string_view key) const {
    const auto found = std::ranges::find(keys, key, &SourceNode::plainText);
    return found == keys.end() ? nullptr : &children[found - keys.begin()];
}

std::string_view SourceNode::plainText() const {
    // An unquoted number or boolean is no string, so it too counts as having no plain text. The
    // view refers to this node's own value.
    const bool plain = parts.size() == 1 && parts[0].kind == Expression::Kind::Literal && parts[0].value.is_string();
    return plain ? std::string_view{parts[0].value.get_ref<const std::string&>()} : std::string_view{};
}

}  // namespace vorpa::bake
