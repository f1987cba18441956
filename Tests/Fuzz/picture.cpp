#include <cstdlib>

#include "Engine/Graphics/PictureDecoder.h"

// Any bytes decode to a whole picture within the bound, or to nothing.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr int kMaxSide = 2048;
    const auto picture = vorpa::decodePicture({reinterpret_cast<const char*>(data), size}, kMaxSide);
    if (!picture) return 0;
    const bool fits = picture->width > 0 && picture->height > 0 && picture->width <= kMaxSide &&
                      picture->height <= kMaxSide &&
                      picture->rgba.size() == std::size_t(picture->width) * std::size_t(picture->height) * 4;
    if (!fits) std::abort();
    return 0;
}
