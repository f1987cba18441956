#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace vorpa {

/// Small settings that outlive the run. Each change is on the disk when its setter returns. A file that is no object
/// of texts counts as damaged: it is kept aside, and the last good copy is read in its place.
class KeyValueStore {
public:
    static constexpr std::string_view kFileName = "settings.json";
    /// The same, written after it: read when the file is damaged.
    static constexpr std::string_view kBackupName = "settings.json.good";

    KeyValueStore();

    bool contains(std::string_view key) const { return _values.contains(key); }
    std::string getString(std::string_view key, std::string_view fallback = {}) const;
    std::int64_t getInteger(std::string_view key, std::int64_t fallback = 0) const;
    bool getBool(std::string_view key, bool fallback = false) const;

    void setString(std::string_view key, std::string_view value);
    void setInteger(std::string_view key, std::int64_t value);
    void setBool(std::string_view key, bool value);
    void erase(std::string_view key);

    /// Whether the file and its good copy were both damaged at the start, so that what they held is gone.
    bool wasLost() const { return _wasLost; }

private:
    void save() const;

    std::map<std::string, std::string, std::less<>> _values;
    bool _wasLost = false;
};

KeyValueStore& keyValueStore();

}  // namespace vorpa
