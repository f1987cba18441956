#include "Server/StateBag.h"

#include <fmt/format.h>

#include "Server/Answer.h"

namespace vorpa::server {

StateBag::StateBag(const Texts& stored) {
    for (const auto& [name, text] : stored)
        _stored.emplace(name, Stored{.text = text});
}

StateBag::Kept StateBag::changes() const {
    Kept changed;
    for (const auto& [name, open] : _open) {
        Json now = open.write(open.value);
        if (!_stored.contains(name) || now != *open.stored) {
            std::string text = toText(now);
            changed.emplace(name, Stored{std::move(text), std::make_shared<const Json>(std::move(now))});
        }
    }
    return changed;
}

std::string StateBag::nameOf(std::string_view type, std::string_view key) {
    return key.empty() ? std::string(type) : fmt::format("{}/{}", type, key);
}

std::shared_ptr<const Json> StateBag::stored(std::string_view name) const {
    static const auto kNothing = std::make_shared<const Json>(Json::object());
    const auto found = _stored.find(name);
    if (found == _stored.end()) return kNothing;
    const Stored& state = found->second;
    return state.json ? state.json : std::make_shared<const Json>(Json::parse(state.text));
}

}  // namespace vorpa::server
