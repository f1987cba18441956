/*
 * Loads fonts on first request and shares them by path and size, with one copy of the file's bytes
 * for each path. A path that failed stays listed without a file, so asking again neither reads nor
 * warns. After a scene change, unused fonts go, and so do the failed paths, which may then be
 * tried anew.
 */
#include "Engine/Graphics/FontCache.h"

#include "Engine/Base/Log.h"
#include "Engine/Director.h"
#include "Engine/Graphics/BitmapFont.h"
#include "Engine/Graphics/PictureCache.h"
#include "Engine/Graphics/TrueTypeFont.h"
#include "Engine/Platform/Files.h"

namespace vorpa {

FontCache::FontCache() : _sceneChanges(director().afterSceneChange([this] { purgeUnused(); })) {}

std::shared_ptr<Font> FontCache::font(std::string_view path, int size) {
    Family& found = family(path);
    if (!found.file) return nullptr;
    const bool isBitmap = path.ends_with(".fnt");
    // Bitmap fonts share key 0, so asking for sizes 12 and 40 gives the same font.
    std::shared_ptr<Font>& font = found.sizes[isBitmap ? 0 : size];
    if (!font) font = isBitmap ? BitmapFont::parse(path, *found.file) : TrueTypeFont::open(found.file, size);
    if (!font) {
        logging::warn("The font \"{}\" is damaged", path);
        // From here on, this path gives null at whatever size.
        found.file = nullptr;
    }
    return font;
}

void FontCache::forget(std::string_view prefix) {
    std::erase_if(_families, [&](const auto& entry) { return entry.first.starts_with(prefix); });
}

FontCache::Family& FontCache::family(std::string_view path) {
    if (const auto found = _families.find(path); found != _families.end()) return found->second;
    Family& added = _families[std::string{path}];
    // One byte past the limit tells a file that is too large from one that just fits.
    std::optional<Files::Found> found = files().readFound(path, kMaxFontBytes + 1);
    if (found && found->bytes.size() <= kMaxFontBytes) {
        added.file = std::make_shared<const std::string>(std::move(found->bytes));
    } else {
        logging::warn("The font \"{}\" is {}", path,
                      found ? fmt::format("larger than {} bytes", kMaxFontBytes) : "missing");
    }
    return added;
}

void FontCache::purgeUnused() {
    // A count of 1 is the cache's own hold; an entry left null by a failure counts 0.
    for (auto& [path, family] : _families)
        std::erase_if(family.sizes, [](const auto& entry) { return entry.second.use_count() <= 1; });
    std::erase_if(_families, [](const auto& entry) { return entry.second.sizes.empty(); });
    // The pictures of the bitmap fonts that have just gone.
    if (auto* textures = director().findService<PictureCache>()) textures->purgeUnused();
}

FontCache& fonts() {
    return director().service<FontCache>();
}

}  // namespace vorpa
