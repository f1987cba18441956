#pragma once

#include <string>

namespace vorpa {

/// An MP3 file of empty frames, 24 ms each.
inline std::string silentMp3(int frames) {
    const std::string frame = "\xff\xfb\x94" + std::string(381, '\0');
    std::string file;
    for (int i = 0; i < frames; ++i)
        file += frame;
    return file;
}

}  // namespace vorpa
