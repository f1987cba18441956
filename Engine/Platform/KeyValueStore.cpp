#include "Engine/Platform/KeyValueStore.h"

#include <charconv>

#include <nlohmann/json.hpp>

#include "Engine/Base/Json.h"
#include "Engine/Base/Log.h"
#include "Engine/Director.h"
#include "Engine/Platform/Files.h"

namespace vorpa {

KeyValueStore::KeyValueStore() {
    const auto text = files().readWritable(kFileName);
    if (!text) return;
    const Json stored = Json::parse(*text, nullptr, false);
    if (!stored.is_object()) {
        // The file holds the player's identity, so what is left of it is kept out of the way of the next save.
        const std::string copy = std::string(kFileName) + ".damaged";
        files().write(copy, *text);
        logging::warn("{} is damaged; it is kept as {}", kFileName, copy);
        return;
    }
    for (const auto& [key, value] : stored.items()) {
        if (value.is_string()) _values[key] = value;
    }
}

std::string KeyValueStore::getString(std::string_view key, std::string_view fallback) const {
    const auto found = _values.find(key);
    return found != _values.end() ? found->second : std::string(fallback);
}

std::int64_t KeyValueStore::getInteger(std::string_view key, std::int64_t fallback) const {
    const std::string text = getString(key);
    std::int64_t value = fallback;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

bool KeyValueStore::getBool(std::string_view key, bool fallback) const {
    return contains(key) ? getString(key) == "true" : fallback;
}

void KeyValueStore::setString(std::string_view key, std::string_view value) {
    if (contains(key) && getString(key) == value) return;
    _values[std::string(key)] = value;
    save();
}

void KeyValueStore::setInteger(std::string_view key, std::int64_t value) {
    setString(key, std::to_string(value));
}

void KeyValueStore::setBool(std::string_view key, bool value) {
    setString(key, value ? "true" : "false");
}

void KeyValueStore::erase(std::string_view key) {
    if (_values.erase(std::string(key)) > 0) save();
}

void KeyValueStore::save() const {
    files().write(kFileName, Json(_values).dump(2, ' ', false, Json::error_handler_t::replace));
}

KeyValueStore& keyValueStore() {
    return director().service<KeyValueStore>();
}

}  // namespace vorpa
