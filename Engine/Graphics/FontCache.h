#pragma once

#include <map>
#include <string>
#include <string_view>

#include "Engine/Base/Subscription.h"
#include "Engine/Graphics/Font.h"

namespace vorpa {

/// The run's fonts. Those that no label uses go with each change of scene.
class FontCache {
public:
    /// The most bytes that a font's file may take: the game's largest is 140 KB.
    static constexpr std::size_t kMaxFontBytes = 2 << 20;

    FontCache();

    /// A bitmap font comes in its own size whatever `size` is. Null, with one warning, if it is missing or damaged.
    std::shared_ptr<Font> font(std::string_view path, int size);
    void forget(std::string_view prefix);

private:
    struct Family {
        std::shared_ptr<const std::string> file;  ///< null if it is of no use
        std::map<int, std::shared_ptr<Font>> sizes;
    };

    Family& family(std::string_view path);
    void purgeUnused();

    std::map<std::string, Family, std::less<>> _families;
    Subscription _sceneChanges;
};

FontCache& fonts();

}  // namespace vorpa
