#include "Server/StateBag.h"

#include <fmt/format.h>

#include "Server/Answer.h"

namespace vorpa::server {

StateBag::Texts StateBag::changes() const {
    Texts changed;
    for (const auto& [name, open] : _open) {
        std::string text = toText(open.write(open.value));
        const auto before = _stored.find(name);
        if (before == _stored.end() || before->second != text) changed.emplace(name, std::move(text));
    }
    return changed;
}

std::string StateBag::nameOf(std::string_view type, std::string_view key) {
    return key.empty() ? std::string(type) : fmt::format("{}/{}", type, key);
}

Json StateBag::stored(std::string_view name) const {
    const auto text = _stored.find(name);
    return text == _stored.end() ? Json::object() : Json::parse(text->second);
}

}  // namespace vorpa::server
