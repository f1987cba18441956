/*
 * Decodes CBOR items from a view of bytes, front to back. An item begins with a head, which
 * parseHead splits into a major type, an info and an argument; peek tells the kind from it without
 * moving on, and the read methods then consume it. Texts and containers have either a length in
 * the head or a break at their end. Damage is thrown, and readCbor turns that into an empty
 * result.
 */
#include "Engine/Layout/CborReader.h"

#include <bit>
#include <cmath>
#include <limits>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace vorpa {
namespace {

enum Major : std::uint8_t { kUnsigned, kNegative, kBytes, kText, kArray, kMap, kTag, kSimple };

// From kOneByte on, the values also tell, for other major types, how wide the argument is: 24 to
// 27 mean 1, 2, 4 and 8 bytes.
enum Simple : std::uint8_t { kFalse = 20, kTrue, kNull, kUndefined, kOneByte, kHalf, kSingle, kDouble };

constexpr std::uint8_t kLongest = 27;
constexpr std::uint8_t kEndless = 31;
constexpr char kBreak = '\xff';

[[noreturn]] void damaged() {
    throw std::runtime_error{"the file is damaged"};
}

// For example 0x3e00 has exponent 15 and mantissa 512, so it is 1536 * 2^-10 = 1.5. Infinities and
// NaN are formed here only for readFloat to refuse.
double fromHalf(std::uint64_t bits) {
    const auto exponent = static_cast<int>((bits >> 10) & 0x1f);
    const auto mantissa = static_cast<int>(bits & 0x3ff);
    double value = 0;
    if (exponent == 0) {
        value = std::ldexp(mantissa, -24);
    } else if (exponent == 0x1f) {
        value = mantissa == 0 ? std::numeric_limits<double>::infinity() : std::numeric_limits<double>::quiet_NaN();
    } else {
        value = std::ldexp(mantissa + 1024, exponent - 25);
    }
    return (bits & 0x8000) != 0 ? -value : value;
}

}  // namespace

CborReader::Head CborReader::parseHead() {
    const std::string_view first = take(1);
    Head head{.major = static_cast<std::uint8_t>(static_cast<std::uint8_t>(first[0]) >> 5),
              .info = static_cast<std::uint8_t>(first[0] & 0x1f),
              .argument = 0,
              .endless = false};
    if (head.info < kOneByte) {
        head.argument = head.info;
    } else if (head.info <= kLongest) {
        // The highest byte comes first: 19 01 00 has info 25, takes 1 << 1 = 2 bytes and gives
        // 256.
        for (const char byte : take(std::uint64_t{1} << (head.info - kOneByte)))
            head.argument = head.argument << 8 | static_cast<std::uint8_t>(byte);
    } else if (head.info == kEndless && head.major != kUnsigned && head.major != kNegative && head.major != kTag) {
        // A stray break gets here too, as kSimple; peek finds no kind for it and throws.
        head.endless = true;
    } else {
        damaged();
    }
    return head;
}

CborReader::Head CborReader::peekHead() {
    // The kept head is tied to its position, so comeBack need not clear it: at another position
    // the head is parsed anew.
    if (_peekedAt == _at) return _peeked;
    const std::size_t at = _at;
    _peeked = parseHead();
    _afterPeeked = _at;
    _peekedAt = at;
    _at = at;
    return _peeked;
}

CborReader::Head CborReader::readHead() {
    const Head head = peekHead();
    _at = _afterPeeked;
    return head;
}

std::string_view CborReader::take(std::uint64_t count) {
    // Compared with what is left, since _at + count could overflow for a huge count from the file.
    if (count > _bytes.size() - _at) damaged();
    const std::string_view taken = _bytes.substr(_at, count);
    _at += count;
    return taken;
}

CborReader::Kind CborReader::peek() {
    const Head head = peekHead();
    switch (head.major) {
        case kUnsigned:
        case kNegative:
            return Kind::Number;
        case kText:
            return Kind::Text;
        case kArray:
            return Kind::Array;
        case kMap:
            return Kind::Map;
        case kSimple:
            if (head.info == kFalse || head.info == kTrue) return Kind::Flag;
            if (head.info == kNull) return Kind::Null;
            if (head.info >= kHalf && head.info <= kDouble) return Kind::Number;
            break;
        default:
            break;
    }
    damaged();
}

double CborReader::readFloat(const Head& head) {
    double value = 0;
    if (head.info == kHalf) {
        value = fromHalf(head.argument);
    } else if (head.info == kSingle) {
        value = std::bit_cast<float>(static_cast<std::uint32_t>(head.argument));
    } else {
        value = std::bit_cast<double>(head.argument);
    }
    if (!std::isfinite(value)) damaged();
    return value;
}

bool CborReader::atBreak() {
    // At the end of the bytes this is false, so an endless item without its break fails at the
    // next read instead of looping on.
    if (_at < _bytes.size() && _bytes[_at] == kBreak) {
        ++_at;
        return true;
    }
    return false;
}

void CborReader::enter() {
    // Bounds the recursion of readJson: with a maxDepth of 100, the container nested as the 101st
    // throws. readContainer lowers the depth again.
    if (_depth >= _maxDepth) damaged();
    ++_depth;
}

std::string CborReader::readText() {
    const Head head = readHead();
    if (head.major != kText) damaged();
    if (!head.endless) return std::string{take(head.argument)};
    std::string text;
    while (!atBreak()) {
        const Head chunk = readHead();
        // The pieces of an endless text must be texts of known length, so they cannot nest.
        if (chunk.major != kText || chunk.endless) damaged();
        text += take(chunk.argument);
    }
    return text;
}

double CborReader::readNumber() {
    const Kind kind = peek();
    if (kind == Kind::Flag) return readFlag() ? 1 : 0;
    if (kind != Kind::Number) throw std::runtime_error{"a number is expected"};
    const Head head = readHead();
    // Whole numbers beyond 2^53 may be rounded here; readJson keeps them as integers.
    if (head.major == kUnsigned) return static_cast<double>(head.argument);
    // The argument counts down from -1: 0 means -1, and 9 means -10.
    if (head.major == kNegative)
        return static_cast<double>(std::int64_t{-1} - static_cast<std::int64_t>(head.argument));
    return readFloat(head);
}

bool CborReader::readFlag() {
    if (peek() != Kind::Flag) throw std::runtime_error{"true or false is expected"};
    return readHead().info == kTrue;
}

bool CborReader::readNull() {
    if (peek() != Kind::Null) return false;
    readHead();
    return true;
}

Json CborReader::readJson() {
    switch (peek()) {
        case Kind::Number: {
            const Head head = readHead();
            if (head.major == kUnsigned) return head.argument;
            if (head.major == kNegative) return std::int64_t{-1} - static_cast<std::int64_t>(head.argument);
            return readFloat(head);
        }
        case Kind::Text:
            return readText();
        case Kind::Array: {
            Json array = Json::array();
            // Each element calls readJson again, which consumes exactly one item, as
            // readContainer's count relies on.
            readArray([&] { array.push_back(readJson()); });
            return array;
        }
        case Kind::Map: {
            Json map = Json::object();
            // A name given twice: the later holds.
            readMap([&](const std::string& name) { map[name] = readJson(); });
            return map;
        }
        case Kind::Flag:
            return readHead().info == kTrue;
        case Kind::Null:
            readHead();
            return nullptr;
    }
    damaged();
}

std::optional<Json> readCbor(std::string_view bytes, int maxDepth) {
    try {
        CborReader reader(bytes, maxDepth);
        Json document = reader.readJson();
        // Bytes left over after one whole item make the document invalid.
        if (!reader.atEnd()) return std::nullopt;
        return document;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace vorpa
