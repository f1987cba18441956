/*
 * Keeps texts by key in memory and writes them all out as one JSON object whenever a value
 * changes. Integers and booleans are stored as texts too, so their setters pass through
 * `setString`, which saves. The constructor reads the file back and, if it is damaged, falls back
 * on the backup that `save` writes.
 */
#include "Engine/Platform/KeyValueStore.h"

#include <charconv>
#include <optional>

#include <nlohmann/json.hpp>

#include "Engine/Base/Json.h"
#include "Engine/Base/Log.h"
#include "Engine/Director.h"
#include "Engine/Platform/Files.h"

namespace vorpa {

namespace {

using Values = std::map<std::string, std::string, std::less<>>;

/// The values, if the text is an object of texts as `save` writes it.
std::optional<Values> parseValues(std::string_view text) {
    // Parsing without exceptions turns broken text into a discarded value, which is no object and
    // so is refused below.
    const Json stored = Json::parse(text, nullptr, false);
    if (!stored.is_object()) return std::nullopt;
    Values values;
    for (const auto& [key, value] : stored.items()) {
        if (!value.is_string()) return std::nullopt;
        values[key] = value;
    }
    return values;
}

}  // namespace

KeyValueStore::KeyValueStore() {
    const auto text = files().readWritable(kFileName);
    if (!text) return;
    if (auto values = parseValues(*text)) {
        _values = std::move(*values);
        return;
    }
    // The file holds the player's identity, so what is left of it is kept out of the way of the next save.
    const std::string copy = files().keepAside(kFileName, *text);
    const auto backup = files().readWritable(kBackupName);
    auto values = backup ? parseValues(*backup) : std::nullopt;
    if (!values) {
        logging::warn("{} is damaged; it is kept as {}, and there is no good copy", kFileName, copy);
        _wasLost = true;
        return;
    }
    logging::warn("{} is damaged; it is kept as {}, and the last good copy {} is read in its place", kFileName, copy,
                  kBackupName);
    _values = std::move(*values);
    // Puts a good main file back at once, rather than at the next change.
    save();
}

std::string KeyValueStore::getString(std::string_view key, std::string_view fallback) const {
    const auto found = _values.find(key);
    return found != _values.end() ? found->second : std::string(fallback);
}

std::int64_t KeyValueStore::getInteger(std::string_view key, std::int64_t fallback) const {
    const std::string text = getString(key);
    std::int64_t value = fallback;
    // Text that starts with no number, or one out of range, leaves `value` at the fallback; "12x"
    // gives 12.
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

bool KeyValueStore::getBool(std::string_view key, bool fallback) const {
    // The fallback serves a missing key only; a stored text other than "true" reads as false.
    return contains(key) ? getString(key) == "true" : fallback;
}

void KeyValueStore::setString(std::string_view key, std::string_view value) {
    // An unchanged value costs no disk write.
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
    // Bytes that are not valid UTF-8 are replaced in the file, where the default handler would
    // throw. The backup is written only after the main file succeeded, so a failed save leaves the
    // earlier backup alone.
    const std::string text = Json(_values).dump(2, ' ', false, Json::error_handler_t::replace);
    // Whatever later befalls the one file, the other is whole.
    if (files().write(kFileName, text)) files().write(kBackupName, text);
}

KeyValueStore& keyValueStore() {
    return director().service<KeyValueStore>();
}

}  // namespace vorpa
