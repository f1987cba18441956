/*
 * Resolves an image name to a frame of a loaded sheet first and to a picture file second, and
 * shares each texture between everyone who asks for it. Loading a sheet reads its XML into a list
 * kept latest first, and an index from frame name to sheet answers the lookups. The index holds
 * pointers and views into that list, so whatever removes or rereads sheets has to set
 * `_sheetsChanged`, and the next lookup builds it again. Textures stay until a purge finds that
 * the cache alone holds them, or until their path is forgotten.
 */
#include "Engine/Graphics/PictureCache.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <utility>
#include <vector>

#include <pugixml.hpp>

#include "Engine/Base/Log.h"
#include "Engine/Director.h"
#include "Engine/Graphics/FontCache.h"
#include "Engine/Graphics/Texture.h"
#include "Engine/Platform/BackgroundWork.h"
#include "Engine/Platform/Files.h"
#include "Engine/Platform/WorkerPool.h"

namespace vorpa {

namespace {

// A plist dictionary alternates keys and values, so the value is the sibling after its key. An
// absent name gives an empty node, which reads as empty text or as the caller's default.
pugi::xml_node valueOf(pugi::xml_node dictionary, std::string_view name) {
    for (const pugi::xml_node key : dictionary.children("key")) {
        if (key.child_value() == name) return key.next_sibling();
    }
    return {};
}

std::optional<PixelRect> readArea(pugi::xml_node dictionary) {
    bool valid = true;
    const auto number = [&](std::string_view name) {
        // An absent number becomes -1 and fails the range check below. The braces of `area` run
        // the four reads in order before `valid` is looked at, so one bad number rejects the whole
        // area.
        const int value = valueOf(dictionary, name).text().as_int(-1);
        valid = valid && value >= 0 && value <= Texture::kMaxFileSide;
        return value;
    };
    const PixelRect area{number("x"), number("y"), number("width"), number("height")};
    return valid ? std::optional{area} : std::nullopt;
}

/// Whether a path, full or from the top of a search path, lies in the folder: "Circus_v2" holds
/// "/data/Circus_v2/a.png". Every path lies in "".
bool liesIn(std::string_view path, std::string_view folder) {
    // The added slashes make the match cover whole folder names: "Circus_v2/a.png" lies in
    // "Circus_v2", but "Circus_v2b/a.png" does not.
    return fmt::format("/{}", path).find(fmt::format("/{}/", folder)) != std::string::npos || folder.empty();
}

}  // namespace

PictureCache::PictureCache() : _sceneChanges(director().afterSceneChange([this] { purgeUnused(); })) {}

SpriteFrame PictureCache::frame(std::string_view image) {
    const SheetFrame* inSheet = sheetFrame(image);
    if (!inSheet) return SpriteFrame::whole(texture(image));

    const Sheet* sheet = inSheet->sheet;
    const PixelRect& area = *inSheet->area;
    SpriteFrame frame = SpriteFrame::whole(texture(sheet->texturePath)).cropped(area);
    // A missing texture returns here without a second warning. A crop that differs from the listed
    // area means that the area did not fit the picture.
    if (!frame || frame.area == area) return frame;
    logging::warn("The frame \"{}\" lies outside the picture of \"{}\"", image, sheet->path);
    return {};
}

// Loads no texture, so a file that exists but would not decode still counts.
bool PictureCache::has(std::string_view image) const {
    return sheetWith(image) || _textures.contains(image) || files().exists(image);
}

std::shared_ptr<Texture> PictureCache::texture(std::string_view path) {
    if (const auto found = _textures.find(path); found != _textures.end()) return found->second;
    auto texture = Texture::fromFile(path);
    // Failures are not kept, so a later request tries the file again.
    if (texture) _textures.emplace(path, texture);
    return texture;
}

void PictureCache::findTogether(std::span<const std::string> images) {
    std::vector<std::string_view> paths;
    for (const std::string& image : images) {
        const Sheet* sheet = sheetWith(image);
        const std::string_view path = sheet ? sheet->texturePath : image;
        // Many frames share one sheet's texture, so each path is listed once.
        if (!_textures.contains(path) && std::ranges::find(paths, path) == paths.end()) paths.push_back(path);
    }
    // The workers get only the file finder and a path; the cache's own maps are touched on the
    // calling thread alone.
    const Files& found = files();
    std::vector<std::shared_ptr<Texture>> textures = WorkerPool::shared().makeEach(
        std::span{std::as_const(paths)}, [&](std::string_view path) { return Texture::fromFileHeader(found, path); });
    for (std::size_t index = 0; index < paths.size(); ++index) {
        if (textures[index]) _textures.emplace(paths[index], std::move(textures[index]));
    }
}

bool PictureCache::loadSheet(std::string_view path) {
    if (const auto loaded = std::ranges::find(_sheets, path, &Sheet::path); loaded != _sheets.end()) {
        if (loaded == _sheets.begin()) return true;
        // Splicing moves the list node without copying it, so the index's pointers into the sheet
        // stay valid. Loading A, B and then A again leaves A before B.
        _sheets.splice(_sheets.begin(), _sheets, loaded);
    } else {
        Sheet sheet{std::string{path}};
        if (!read(sheet)) return false;
        _sheets.push_front(std::move(sheet));
    }
    takePrecedence(_sheets.front());
    return true;
}

void PictureCache::unloadSheet(std::string_view path) {
    _sheetsChanged = true;
    _sheets.remove_if([&](const Sheet& sheet) { return sheet.path == path; });
}

void PictureCache::purgeUnused() {
    // Freeing a large picture's memory takes a while: those that only memory holds go on a background thread.
    std::vector<std::shared_ptr<Texture>> unused;
    std::erase_if(_textures, [&](auto& entry) {
        // A count of one means that only this map holds the texture.
        if (entry.second.use_count() != 1) return false;
        if (!entry.second->isUploaded()) unused.push_back(std::move(entry.second));
        return true;
    });
    if (!unused.empty()) BackgroundWork::shared().letGo(std::move(unused));
}

void PictureCache::forget(std::string_view prefix) {
    std::erase_if(_textures, [&](const auto& entry) { return entry.first.starts_with(prefix); });
    _sheetsChanged = true;
    for (Sheet& sheet : _sheets) {
        if (!sheet.path.starts_with(prefix)) continue;
        // `read` adds frames without replacing any, so the old ones must go first. A sheet that is
        // gone or unreadable stays empty and is dropped below.
        sheet.frames.clear();
        if (files().exists(sheet.path)) read(sheet);
    }
    _sheets.remove_if([](const Sheet& sheet) { return sheet.frames.empty(); });
    std::erase_if(_damaged, [&](std::string_view path) { return liesIn(path, prefix); });
}

bool PictureCache::foundDamaged(std::string_view folder) const {
    return std::ranges::any_of(_damaged, [&](std::string_view path) { return liesIn(path, folder); });
}

bool PictureCache::read(Sheet& sheet) {
    // One byte past the limit is enough to tell a file that is too large from one that just fits.
    const std::optional<Files::Found> text = files().readFound(sheet.path, kMaxSheetBytes + 1);
    const bool isLarge = text && text->bytes.size() > kMaxSheetBytes;
    pugi::xml_document document;
    const bool parsed = text && !isLarge && document.load_buffer(text->bytes.data(), text->bytes.size());
    const pugi::xml_node top = document.child("plist").child("dict");
    const std::string_view textureName = valueOf(top, "texture").child_value();
    if (!parsed || textureName.empty() || !valueOf(top, "frames")) {
        logging::warn("The sheet \"{}\" is {}", sheet.path,
                      !text     ? "missing"
                      : isLarge ? fmt::format("larger than {} bytes", kMaxSheetBytes)
                                : "damaged");
        // A missing file is not noted as damaged.
        if (text) pictures().noteDamaged(sheet.path);
        return false;
    }
    // The texture's name counts from the sheet's folder: "ui/a.plist" naming "b.png" gives
    // "ui/b.png".
    sheet.texturePath = std::filesystem::path{sheet.path}.replace_filename(textureName).string();
    for (const pugi::xml_node key : valueOf(top, "frames").children("key")) {
        if (const auto area = readArea(key.next_sibling())) {
            sheet.frames.emplace(key.child_value(), *area);
        } else {
            // A damaged frame is left out and the rest of the sheet stays usable.
            logging::warn("The frame \"{}\" of \"{}\" is damaged", key.child_value(), sheet.path);
        }
    }
    return true;
}

void PictureCache::takePrecedence(const Sheet& sheet) {
    if (_sheetsChanged) return;  // the index is made whole before it is next asked
    // Assigning to a name already present keeps its old key, which views the text of the earlier
    // sheet. Removing that sheet therefore calls for a whole new index, even where its frames had
    // been overridden.
    for (const auto& [name, area] : sheet.frames)
        _sheetOfFrame[name] = {&sheet, &area};
}

const PictureCache::SheetFrame* PictureCache::sheetFrame(std::string_view frameName) const {
    if (_sheetsChanged) {
        _sheetOfFrame.clear();
        // The latest sheet comes first and `try_emplace` keeps the first entry, so the later load
        // wins here as it does in `takePrecedence`.
        for (const Sheet& sheet : _sheets) {
            for (const auto& [name, area] : sheet.frames)
                _sheetOfFrame.try_emplace(name, SheetFrame{&sheet, &area});
        }
        _sheetsChanged = false;
    }
    const auto found = _sheetOfFrame.find(frameName);
    return found == _sheetOfFrame.end() ? nullptr : &found->second;
}

const PictureCache::Sheet* PictureCache::sheetWith(std::string_view frameName) const {
    const SheetFrame* found = sheetFrame(frameName);
    return found ? found->sheet : nullptr;
}

PictureCache& pictures() {
    return director().service<PictureCache>();
}

void forgetGraphics(std::string_view prefix) {
    pictures().forget(prefix);
    fonts().forget(prefix);
}

}  // namespace vorpa
