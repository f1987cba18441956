#include "Server/StateBag.h"

#include <fmt/format.h>

#include "Server/Answer.h"

namespace vorpa::server {

StateBag::Texts StateBag::changes() const {
    Texts changed;
    for (const auto& [name, open] : _open) {
        const Json now = open.write(open.value);
        if (!_stored.contains(name) || now != open.stored) changed.emplace(name, toText(now));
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
