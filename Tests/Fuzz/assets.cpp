#include <array>
#include <cstdlib>

#include "Engine/Audio/Mp3.h"
#include "Engine/Graphics/BitmapFont.h"
#include "Engine/Graphics/PictureCache.h"
#include "Engine/Graphics/Texture.h"
#include "Tests/Fuzz/Package.h"

namespace {

void readPicture(const std::string& name, std::string_view) {
    const std::shared_ptr<vorpa::Texture> texture = vorpa::Texture::fromFile(name);
    if (!texture) return;
    static_cast<void>(texture->pixels());
    if (texture->width() > vorpa::Texture::kMaxFileSide || texture->height() > vorpa::Texture::kMaxFileSide)
        std::abort();
}

void readSheet(const std::string& name, std::string_view) {
    if (vorpa::loadSheet(name)) static_cast<void>(vorpa::pictures().frame("fuzzed"));
    vorpa::unloadSheet(name);
}

void readFont(const std::string& name, std::string_view bytes) {
    static_cast<void>(vorpa::BitmapFont::parse(name, bytes));
}

void readSound(const std::string&, std::string_view bytes) {
    static_cast<void>(vorpa::mp3Duration(bytes));
}

struct Kind {
    const char* name;
    void (*read)(const std::string& name, std::string_view bytes);
};

constexpr std::array<Kind, 4> kKinds{
    {{"fuzzed.png", readPicture}, {"fuzzed.plist", readSheet}, {"fuzzed.fnt", readFont}, {"fuzzed.mp3", readSound}}};

}  // namespace

// The first byte chooses what a package's file is taken for: a picture (baked, a PNG or a JPEG), a sheet, a bitmap font
// or a sound. Each is read whole or refused, and a picture is no larger than any file may be.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const vorpa::fuzz::Package package("assets");
    if (size == 0) return 0;
    const Kind& kind = kKinds[data[0] % kKinds.size()];
    const std::string_view bytes{reinterpret_cast<const char*>(data) + 1, size - 1};
    package.write(kind.name, bytes);
    kind.read(kind.name, bytes);
    return 0;
}
