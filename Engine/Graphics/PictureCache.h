#pragma once

#include <list>
#include <map>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include "Engine/Base/Subscription.h"
#include "Engine/Base/TextMap.h"
#include "Engine/Graphics/SpriteFrame.h"

namespace vorpa {

/// The run's textures and sheets. An image is the name of a frame in a loaded sheet, or else a file's path.
class PictureCache {
public:
    /// The most bytes that a sheet's file may take: the game's largest is 7 KB.
    static constexpr std::size_t kMaxSheetBytes = 1 << 20;

    PictureCache();

    /// No picture, with a warning, if the image is missing or damaged.
    SpriteFrame frame(std::string_view image);
    bool has(std::string_view image) const;
    /// Null, with a warning, if the file is missing or damaged.
    std::shared_ptr<Texture> texture(std::string_view path);

    /// Finds the files of the images not known yet side by side on the processor's cores, as `frame` would one after
    /// another. What is missing or damaged `frame` tells when it is asked.
    void findTogether(std::span<const std::string> images);

    /// Makes the frames of a ".plist" file known; cheap to repeat. Of two frames with one name, the later load wins.
    bool loadSheet(std::string_view path);
    void unloadSheet(std::string_view path);

    /// Frees the textures that no node shows, as every change of scene does. Loaded sheets keep their names.
    void purgeUnused();
    /// Reads anew, when next asked for, the files whose path starts with `prefix`, and forgets their damage.
    void forget(std::string_view prefix);
    /// For the textures: a file that would not decode, when it was read or when it was first drawn.
    void noteDamaged(std::string fullPath) { _damaged.insert(std::move(fullPath)); }
    /// Whether a file in `folder`, a path below a search path such as "Circus_v2", has been found damaged.
    bool foundDamaged(std::string_view folder) const;
    int textureCount() const { return static_cast<int>(_textures.size()); }

private:
    struct Sheet {
        std::string path;
        std::string texturePath;
        std::map<std::string, PixelRect, std::less<>> frames;
    };

    /// A frame's place in the sheet that gives it.
    struct SheetFrame {
        const Sheet* sheet;
        const PixelRect* area;
    };

    static bool read(Sheet& sheet);
    /// Its frames come from it now, whichever other sheet has them too.
    void takePrecedence(const Sheet& sheet);
    /// Null where no loaded sheet has the frame.
    const SheetFrame* sheetFrame(std::string_view frameName) const;
    const Sheet* sheetWith(std::string_view frameName) const;

    TextMap<std::shared_ptr<Texture>> _textures;
    std::list<Sheet> _sheets;  ///< the latest first
    /// The sheet that gives each frame name, made again after the sheets change: a scene asks for many frames.
    mutable std::unordered_map<std::string_view, SheetFrame> _sheetOfFrame;
    mutable bool _sheetsChanged = true;
    std::set<std::string, std::less<>> _damaged;
    Subscription _sceneChanges;
};

PictureCache& pictures();

inline bool loadSheet(std::string_view path) {
    return pictures().loadSheet(path);
}
inline void unloadSheet(std::string_view path) {
    pictures().unloadSheet(path);
}
/// Whether a frame or a file has this name. It does not warn.
inline bool hasImage(std::string_view image) {
    return pictures().has(image);
}
/// Drops the cached pictures, sheets and fonts whose path starts with `prefix`, because a package has replaced them.
void forgetGraphics(std::string_view prefix);

}  // namespace vorpa
