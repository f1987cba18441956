#include "Engine/Layout/CborReader.h"

#include <cmath>
#include <vector>

#include <nlohmann/json.hpp>

namespace vorpa {
namespace {

/// Builds the document as the JSON library's reader walks the bytes, once, and refuses on the way what a baked file
/// never holds: a byte string, a number that is not finite, or nesting deeper than the reader's stack should go.
class DocumentBuilder {
public:
    explicit DocumentBuilder(int maxDepth) : _maxDepth(maxDepth) {}

    bool null() { return put(nullptr) != nullptr; }
    bool boolean(bool value) { return put(value) != nullptr; }
    bool number_integer(Json::number_integer_t value) { return put(value) != nullptr; }
    bool number_unsigned(Json::number_unsigned_t value) { return put(value) != nullptr; }
    bool number_float(Json::number_float_t value, const std::string&) {
        return std::isfinite(value) && put(value) != nullptr;
    }
    bool string(std::string& value) { return put(std::move(value)) != nullptr; }
    bool binary(Json::binary_t&) { return false; }
    bool start_object(std::size_t) { return open(Json::object()); }
    bool start_array(std::size_t) { return open(Json::array()); }
    bool key(std::string& name) {
        _key = std::move(name);
        return true;
    }
    bool end_object() { return close(); }
    bool end_array() { return close(); }
    bool parse_error(std::size_t, const std::string&, const Json::exception&) { return false; }

    Json document;

private:
    /// Where the value lands: the document, the end of the open array, or the open object's last key, which a
    /// name given twice overwrites.
    Json* put(Json value) {
        if (_open.empty()) {
            document = std::move(value);
            return &document;
        }
        Json& container = *_open.back();
        if (container.is_array()) {
            container.push_back(std::move(value));
            return &container.back();
        }
        Json& slot = container[_key];
        slot = std::move(value);
        return &slot;
    }

    // A container's parent takes nothing more until the container closes, so the places held stay put.
    bool open(Json container) {
        if (static_cast<int>(_open.size()) >= _maxDepth) return false;
        _open.push_back(put(std::move(container)));
        return true;
    }

    bool close() {
        if (_open.empty()) return false;
        _open.pop_back();
        return true;
    }

    int _maxDepth;
    std::vector<Json*> _open;
    std::string _key;
};

}  // namespace

std::optional<Json> readCbor(std::string_view bytes, int maxDepth) {
    DocumentBuilder builder(maxDepth);
    if (!Json::sax_parse(bytes, &builder, Json::input_format_t::cbor)) return std::nullopt;
    return std::move(builder.document);
}

}  // namespace vorpa
