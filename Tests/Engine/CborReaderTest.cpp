/*
 * Checks readCbor() against the JSON library: accepted bytes must come out as Json::from_cbor()
 * reads them, and bytes that are damaged, of a kind not taken or nested too deep must give no
 * value. The accepted cases compare dumped text, so their expected values need not be written out.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "Engine/Layout/CborReader.h"

namespace vorpa {
namespace {

using namespace std::string_literals;

constexpr int kDepth = 100;

std::string cborOf(const Json& value) {
    const std::vector<std::uint8_t> bytes = Json::to_cbor(value);
    return {bytes.begin(), bytes.end()};
}

TEST(CborReader, ReadsWhatTheBakerWritesAsTheJsonLibraryDoes) {
    // The numbers lie at the edges of CBOR's sizes: 23 and -24 still fit the first byte, 24 and
    // -25 need one more, 256 and -257 two, 65536 four and 4294967296 eight. The 300 letters need a
    // length of two bytes.
    const Json document = {
        {"children", {{{"type", "sprite"}, {"at", {-424, 12.5}}, {"visible", false}}, nullptr, true}},
        {"numbers", {0, 23, 24, 255, 256, 65536, 4294967296, -1, -24, -25, -257, -4294967297, 1.5, 1e300, -0.0}},
        {"text", std::string(300, 'x') + "\xf0\x9f\xa7\x9b"},
        {"", Json::object()},
        {"empty", Json::array()},
    };
    const std::string bytes = cborOf(document);
    const std::optional<Json> read = readCbor(bytes, kDepth);
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, document);
    // Equality takes -0.0 for 0 and 1.0 for 1, while the dumped text tells them apart.
    EXPECT_EQ(read->dump(), Json::from_cbor(bytes).dump());
}

TEST(CborReader, ReadsTheFormsThatAnotherWriterMayChoose) {
    // The `s` suffix keeps zero bytes; a plain literal would end the third form after three bytes.
    const std::vector<std::string> forms = {
        "\x9f\x01\x9f\x02\xff\xff"s,                          // arrays of no given length
        "\xbf\x61k\x7f\x62\x61\x62\x61\x63\xff\xff"s,         // a map of no given length, a text in chunks
        "\x83\xf9\x3c\x00\xf9\x00\x01\xfa\x3f\xc0\x00\x00"s,  // half and single floats, a subnormal half
        "\xa2\x61k\x01\x61k\x02"s,                            // a name given twice: the later holds
        "\x18\x05"s,                                          // a small number written long
    };
    for (const std::string& bytes : forms) {
        const std::optional<Json> read = readCbor(bytes, kDepth);
        ASSERT_TRUE(read) << testing::PrintToString(bytes);
        EXPECT_EQ(read->dump(), Json::from_cbor(bytes).dump());
    }
}

TEST(CborReader, RefusesWhatIsDamagedOrUnsafe) {
    // Some literals are split because a letter from a to f right after a hex escape would be read
    // as part of it.
    const std::vector<std::pair<const char*, std::string>> refused = {
        {"nothing", ""},
        {"a cut text",
         "\x65"
         "ab"s},
        {"a length past the end", "\x7b\x7f\xff\xff\xff\xff\xff\xff\xff"s},
        {"a count past the end", "\x9b\xff\xff\xff\xff\xff\xff\xff\xff"s},
        {"a cut number", "\x19\x01"s},
        {"bytes after the document", "\x01\x02"s},
        {"a byte string", "\x42\x01\x02"s},
        {"a tag", "\xc1\x01"s},
        {"an undefined value", "\xf7"s},
        {"a reserved length", "\x1c"s},
        {"a name that is no text", "\xa1\x01\x02"s},
        {"an unending array", "\x9f\x01"s},
        {"a chunk of another kind",
         "\x7f\x41"
         "a\xff"s},
        {"infinity", "\xf9\x7c\x00"s},
        {"not a number", "\xfb\x7f\xf8\x00\x00\x00\x00\x00\x00"s},
        {"a break alone", "\xff"s},
        {"arrays too deep", std::string(kDepth + 1, '\x81') + "\x01"},
    };
    for (const auto& [what, bytes] : refused)
        EXPECT_FALSE(readCbor(bytes, kDepth)) << what;
    // One array fewer than in the last refused row, so the limit itself is still allowed.
    EXPECT_TRUE(readCbor(std::string(kDepth, '\x81') + "\x01", kDepth)) << "arrays as deep as allowed";
}

}  // namespace
}  // namespace vorpa
