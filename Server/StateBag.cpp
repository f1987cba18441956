/*
 * Holds stored states in `_stored`, filled on construction, and those that callers have opened and
 * may change in `_open`. `changes` asks each opened one how it differs from its stored form, and
 * alters neither map. The remaining helpers serve the header's templates, which find a state by
 * name and parse its text when no struct is kept.
 */
#include "Server/StateBag.h"

#include <stdexcept>

#include <fmt/format.h>

#include "Server/Answer.h"

namespace vorpa::server {

StateBag::StateBag(const Texts& stored) {
    for (const auto& [name, text] : stored)
        _stored.emplace(name, Stored{.text = text});
}

StateBag::StateBag(const StateBag& other) : _stored(other._stored) {
    for (const auto& [name, open] : other._open)
        _open.emplace(name, open->copy());
}

StateBag& StateBag::operator=(const StateBag& other) {
    // The copy is complete before anything is replaced, so a copy that throws leaves this bag as
    // it was.
    if (this != &other) *this = StateBag(other);
    return *this;
}

StateBag::~StateBag() = default;

StateBag::Changes StateBag::changes() const {
    Changes changed;
    for (const auto& [name, open] : _open) {
        if (auto change = open->change()) changed.emplace(name, std::move(*change));
    }
    return changed;
}

std::string StateBag::nameOf(std::string_view type, std::string_view key) {
    return key.empty() ? std::string(type) : fmt::format("{}/{}", type, key);
}

void StateBag::checkText(const std::string& text, const Json& value) {
    if (text != toText(value))
        throw std::logic_error(fmt::format("A state was written as {} rather than {}", text, toText(value)));
}

const StateBag::Stored* StateBag::find(std::string_view name) const {
    const auto found = _stored.find(name);
    return found == _stored.end() ? nullptr : &found->second;
}

std::shared_ptr<const Json> StateBag::jsonOf(const Stored* stored) {
    static const auto kNothing = std::make_shared<const Json>(Json::object());
    if (!stored) return kNothing;
    return stored->json ? stored->json : std::make_shared<const Json>(Json::parse(stored->text));
}

}  // namespace vorpa::server
