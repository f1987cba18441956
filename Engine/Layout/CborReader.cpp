#include "Engine/Layout/CborReader.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

#include <nlohmann/json.hpp>

namespace vorpa {
namespace {

enum class Major : std::uint8_t { Unsigned, Negative, Bytes, Text, Array, Map, Tag, Simple };

constexpr std::uint8_t kIndefinite = 31;
constexpr std::uint8_t kBreak = 0xff;
constexpr std::uint8_t kFalse = 20, kTrue = 21, kNull = 22, kHalf = 25, kSingle = 26, kDouble = 27;

/// A half-precision float, whose subnormals, infinities and NaN need no special case: they are refused later or
/// come out as they should.
double halfToDouble(std::uint16_t half) {
    const int exponent = half >> 10 & 0x1f;
    const int mantissa = half & 0x3ff;
    double value = exponent == 0    ? std::ldexp(mantissa, -24)
                   : exponent == 31 ? (mantissa == 0 ? INFINITY : NAN)
                                    : std::ldexp(mantissa + 1024, exponent - 25);
    return half & 0x8000 ? -value : value;
}

class Reader {
public:
    Reader(std::string_view bytes, int maxDepth) : _bytes(bytes), _maxDepth(maxDepth) {}

    std::optional<Json> document() {
        Json value;
        if (!item(value, 0) || _at != _bytes.size()) return std::nullopt;
        return value;
    }

private:
    bool byte(std::uint8_t& value) {
        if (_at >= _bytes.size()) return false;
        value = static_cast<std::uint8_t>(_bytes[_at++]);
        return true;
    }

    /// A big-endian number of `length` bytes.
    bool number(std::size_t length, std::uint64_t& value) {
        if (_bytes.size() - _at < length) return false;
        value = 0;
        for (std::size_t index = 0; index < length; ++index)
            value = value << 8 | static_cast<std::uint8_t>(_bytes[_at++]);
        return true;
    }

    /// The number that follows a head's first byte: its count, length or value.
    bool argument(std::uint8_t info, std::uint64_t& value) {
        if (info < 24) {
            value = info;
            return true;
        }
        if (info > 27) return false;
        return number(std::size_t{1} << (info - 24), value);
    }

    bool head(Major& major, std::uint8_t& info) {
        std::uint8_t first = 0;
        if (!byte(first)) return false;
        major = static_cast<Major>(first >> 5);
        info = first & 0x1f;
        return true;
    }

    bool atBreak() {
        if (_at >= _bytes.size() || static_cast<std::uint8_t>(_bytes[_at]) != kBreak) return false;
        ++_at;
        return true;
    }

    /// A text string, definite or made of definite chunks.
    bool text(std::uint8_t info, std::string& value) {
        if (info != kIndefinite) {
            std::uint64_t length = 0;
            if (!argument(info, length) || length > _bytes.size() - _at) return false;
            value.append(_bytes.substr(_at, length));
            _at += length;
            return true;
        }
        while (!atBreak()) {
            Major major{};
            std::uint8_t chunk = 0;
            if (!head(major, chunk) || major != Major::Text || chunk == kIndefinite || !text(chunk, value))
                return false;
        }
        return true;
    }

    bool key(std::string& value) {
        Major major{};
        std::uint8_t info = 0;
        return head(major, info) && major == Major::Text && text(info, value);
    }

    /// The items of an array or the pairs of a map, `count` of them or up to a break.
    template <class ReadOne>
    bool items(std::uint8_t info, ReadOne&& readOne) {
        if (info == kIndefinite) {
            while (!atBreak()) {
                if (!readOne()) return false;
            }
            return true;
        }
        std::uint64_t count = 0;
        if (!argument(info, count)) return false;
        for (std::uint64_t index = 0; index < count; ++index) {
            if (!readOne()) return false;
        }
        return true;
    }

    bool array(std::uint8_t info, Json& value, int depth) {
        value = Json::array();
        auto& elements = *value.get_ptr<Json::array_t*>();
        return items(info, [&] { return item(elements.emplace_back(), depth); });
    }

    bool map(std::uint8_t info, Json& value, int depth) {
        value = Json::object();
        auto& members = *value.get_ptr<Json::object_t*>();
        std::string name;
        return items(info, [&] {
            name.clear();
            Json member;
            if (!key(name) || !item(member, depth)) return false;
            // A later member of the same name replaces the earlier; the baker writes them in order.
            members.insert_or_assign(members.end(), name, std::move(member));
            return true;
        });
    }

    bool floating(double number, Json& value) {
        if (!std::isfinite(number)) return false;
        value = number;
        return true;
    }

    bool simple(std::uint8_t info, Json& value) {
        std::uint64_t bits = 0;
        switch (info) {
            case kFalse:
                value = false;
                return true;
            case kTrue:
                value = true;
                return true;
            case kNull:
                value = nullptr;
                return true;
            case kHalf:
                return number(2, bits) && floating(halfToDouble(static_cast<std::uint16_t>(bits)), value);
            case kSingle:
                return number(4, bits) && floating(std::bit_cast<float>(static_cast<std::uint32_t>(bits)), value);
            case kDouble:
                return number(8, bits) && floating(std::bit_cast<double>(bits), value);
            default:
                return false;
        }
    }

    bool item(Json& value, int depth) {
        Major major{};
        std::uint8_t info = 0;
        std::uint64_t argumentValue = 0;
        if (!head(major, info)) return false;
        switch (major) {
            case Major::Unsigned:
                if (!argument(info, argumentValue)) return false;
                value = argumentValue;
                return true;
            case Major::Negative:
                if (!argument(info, argumentValue)) return false;
                value = static_cast<std::int64_t>(~argumentValue);  // -1 - n
                return true;
            case Major::Text:
                value = std::string();
                return text(info, *value.get_ptr<std::string*>());
            case Major::Array:
                return depth < _maxDepth && array(info, value, depth + 1);
            case Major::Map:
                return depth < _maxDepth && map(info, value, depth + 1);
            case Major::Simple:
                return simple(info, value);
            case Major::Bytes:
            case Major::Tag:
                return false;
        }
        return false;
    }

    std::string_view _bytes;
    std::size_t _at = 0;
    int _maxDepth;
};

}  // namespace

std::optional<Json> readCbor(std::string_view bytes, int maxDepth) {
    return Reader(bytes, maxDepth).document();
}

}  // namespace vorpa
