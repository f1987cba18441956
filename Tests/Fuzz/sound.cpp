#include <cstdlib>
#include <string>

#include "Engine/Audio/Audio.h"
#include "Tests/Fuzz/Package.h"
#include "Tests/Support/Silence.h"

// A sound is played on a device that discards what it hears, beside music that streams, so that it is decoded whole
// whatever its length: the length that its frames give bounds the work, or it is refused.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const vorpa::fuzz::Package package("sound");
    static const bool isPlaying = [] {
        package.write("music.mp3", vorpa::silentMp3(500));
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        return vorpa::audio().openDevice() && vorpa::audio().play("music.mp3", true) != vorpa::Audio::kInvalidId;
    }();
    if (!isPlaying) std::abort();
    package.write("fuzzed.mp3", {reinterpret_cast<const char*>(data), size});
    vorpa::audio().play("fuzzed.mp3");
    vorpa::audio().unload("fuzzed.mp3");
    return 0;
}
