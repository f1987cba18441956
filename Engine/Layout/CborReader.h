#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "Engine/Base/Json.h"

namespace vorpa {

/// Walks the CBOR of a baked file once, item by item, taking nothing longer than the bytes, no container nested
/// deeper than `maxDepth`, no number that is not finite, no byte string and no tag. Each call throws on damage.
class CborReader {
public:
    enum class Kind { Number, Text, Array, Map, Flag, Null };

    CborReader(std::string_view bytes, int maxDepth) : _bytes(bytes), _maxDepth(maxDepth) {}

    bool atEnd() const { return _at == _bytes.size(); }
    /// The kind of the next item, which stays to be read.
    Kind peek();

    /// Any item, whole.
    Json readJson();
    /// The next item, which must be a text.
    std::string readText();
    /// The next item, which must be a number or a flag (1 or 0).
    double readNumber();
    /// The next item, which must be a flag.
    bool readFlag();
    /// Goes past the next item if it is a null, which a file may give for nothing, and says whether it was.
    bool readNull();
    /// Goes through the next item, which must be a map: `each(name)` must read the value that follows each name.
    template <class Each>
    void readMap(Each each) {
        readContainer(Kind::Map, [&] { each(readText()); });
    }
    /// Goes through the next item, which must be an array: `each()` must read each element.
    template <class Each>
    void readArray(Each each) {
        readContainer(Kind::Array, each);
    }
    /// The same for an array of at least `least` elements: `each(index)` reads those that it knows and says so, and
    /// the others are gone through.
    template <class Each>
    void readElements(std::size_t least, Each each) {
        std::size_t count = 0;
        readArray([&] {
            if (!each(count++)) readJson();
        });
        if (count < least) throw std::runtime_error{"a list is too short"};
    }

    /// Where the reader stands, to come back to.
    struct Mark {
        std::size_t at;
        int depth;
    };
    Mark mark() const { return {_at, _depth}; }
    void comeBack(Mark mark) {
        _at = mark.at;
        _depth = mark.depth;
    }

private:
    struct Head {
        std::uint8_t major;
        std::uint8_t info;
        std::uint64_t argument;
        bool endless;  ///< a container or a text that a break ends
    };

    Head readHead();
    /// The head where the reader stands, which most items have looked at before they are read.
    Head peekHead();
    Head parseHead();
    std::string_view take(std::uint64_t count);
    double readFloat(const Head& head);
    /// Whether a break ends the endless container here, which it then leaves behind.
    bool atBreak();
    template <class Each>
    void readContainer(Kind kind, Each each);
    void enter();

    std::string_view _bytes;
    std::size_t _at = 0;
    int _maxDepth;
    int _depth = 0;
    std::size_t _peekedAt = std::numeric_limits<std::size_t>::max();
    Head _peeked{};
    std::size_t _afterPeeked = 0;
};

template <class Each>
void CborReader::readContainer(Kind kind, Each each) {
    if (peek() != kind) throw std::runtime_error{"the file is damaged"};
    const Head head = readHead();
    enter();
    if (head.endless) {
        while (!atBreak())
            each();
    } else {
        for (std::uint64_t index = 0; index < head.argument; ++index)
            each();
    }
    --_depth;
}

/// The document of the bytes, if they hold one whole and nothing after it.
std::optional<Json> readCbor(std::string_view bytes, int maxDepth);

}  // namespace vorpa
