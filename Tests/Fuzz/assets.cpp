#include <array>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include <unistd.h>

#include "Engine/Audio/Audio.h"
#include "Engine/Base/Log.h"
#include "Engine/Director.h"
#include "Engine/Graphics/FontCache.h"
#include "Engine/Graphics/PictureCache.h"
#include "Engine/Graphics/Texture.h"
#include "Engine/Platform/Files.h"

namespace {

namespace fs = std::filesystem;

/// A package's folder, which holds the file being read.
struct Package {
    vorpa::Director director;
    fs::path root = fs::temp_directory_path() / ("vorpa-fuzz-assets-" + std::to_string(::getpid()));

    Package() {
        vorpa::logging::setSink([](vorpa::logging::Level, std::string_view) {});
        fs::create_directories(root / "writable");
        director.provide<vorpa::Files>(std::make_shared<vorpa::Files>(root, root / "writable"));
    }
    ~Package() { fs::remove_all(root); }
};

void readPicture(const std::string& name) {
    const std::shared_ptr<vorpa::Texture> texture = vorpa::Texture::fromFile(name);
    if (!texture) return;
    static_cast<void>(texture->pixels());
    if (texture->width() > vorpa::Texture::kMaxFileSide || texture->height() > vorpa::Texture::kMaxFileSide)
        std::abort();
}

void readSheet(const std::string& name) {
    if (vorpa::loadSheet(name)) static_cast<void>(vorpa::pictures().frame("fuzzed"));
}

void readFont(const std::string& name) {
    static_cast<void>(vorpa::fonts().font(name, 20));
}

void readSound(const std::string& name) {
    static_cast<void>(vorpa::audio().duration(name));
}

struct Kind {
    const char* name;
    void (*read)(const std::string& name);
};

constexpr std::array<Kind, 4> kKinds{
    {{"fuzzed.png", readPicture}, {"fuzzed.plist", readSheet}, {"fuzzed.fnt", readFont}, {"fuzzed.mp3", readSound}}};

}  // namespace

// The first byte chooses what a package's file is taken for: a picture (baked, a PNG or a JPEG), a sheet, a bitmap font
// or a sound. Each is read whole or refused, and a picture is no larger than any file may be.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Package package;
    if (size == 0) return 0;
    const Kind& kind = kKinds[data[0] % kKinds.size()];
    vorpa::writeFileAtomically(package.root / kind.name, {reinterpret_cast<const char*>(data) + 1, size - 1});
    vorpa::director().provide<vorpa::PictureCache>(std::make_shared<vorpa::PictureCache>());
    vorpa::director().provide<vorpa::FontCache>(std::make_shared<vorpa::FontCache>());
    vorpa::director().provide<vorpa::Audio>(std::make_shared<vorpa::Audio>());
    kind.read(kind.name);
    return 0;
}
