#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace vorpa {

/// Pixels as the decoders give them: rows of red, green, blue and straight alpha, a byte each, without gaps.
struct DecodedPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

/// Decodes a PNG or a JPEG from bytes that may come from anyone. The decoder is the one for the type that the header
/// claims, and nothing else is decoded. It stops at the end of the bytes and on the first error, refuses a picture
/// with a side over `maxSide`, with more pixels than any of the game's pictures by far or with more data than its
/// pixels take, and bounds the work that one picture may ask for.
/// `name` tells the log which picture is refused.
std::optional<DecodedPicture> decodePicture(std::string_view bytes, int maxSide, std::string_view name = "a picture");

}  // namespace vorpa
