/*
 * Turns one description into the bytes of its output files. The extension of the output path picks
 * a row of a table, and the row's function does the rendering. The constructor settles the paths
 * and a hash of what the bytes depend on, so a caller can compare hashes without rendering.
 * `render` works later from the stored description and the same `Target` that went into the hash.
 */
#include "Tools/Bake/Output/Job.h"

#include "Tools/Bake/Art/Atlas.h"
#include "Tools/Bake/Art/Painter.h"
#include "Tools/Bake/Art/Typesetter.h"
#include "Tools/Bake/Files.h"
#include "Tools/Bake/Output/Plan.h"
#include "Tools/Bake/Sound/Sound.h"

namespace vorpa::bake {
namespace {

namespace fs = std::filesystem;
using Contents = std::vector<std::string>;

}  // namespace

/// What a job's files are for.
struct Job::Target {
    std::string textureName;  ///< the picture beside an index, or empty
    /// The practice server's own pictures are downloaded, as a real server's would be, and so they are PNGs. The game
    /// reads the rest fastest packed.
    bool isDownloaded = false;

    std::string encoded(const Bitmap& picture) const { return isDownloaded ? picture.png() : picture.packed(); }
};

namespace {

using Target = Job::Target;

// Raise a version when the same description starts to give other bytes: that is what retires baked and cached files.
constexpr int kPictureVersion = 6;
constexpr int kSoundVersion = 1;
constexpr int kPlainVersion = 1;

constexpr std::size_t kInlineNameLength = 12;

Contents picture(const Value& description, const Target& target) {
    return {target.encoded(paintPicture(description))};
}

// The maker is a template argument, so each instance is a plain function that fits `Kind::render`.
// Index and texture are returned in the order in which the constructor lists their paths.
template <Atlas (*make)(const Value&, const std::string&)>
Contents atlas(const Value& description, const Target& target) {
    const Atlas made = make(description, target.textureName);
    return {made.index, target.encoded(made.texture)};
}

Contents sound(const Value& description, const Target&) {
    // Origins are dropped here as they are from the hash, so a description that merely moves in
    // its source gives the same result.
    const std::vector<std::uint8_t> bytes = renderSound(withoutOrigins(description));
    return {std::string(bytes.begin(), bytes.end())};
}

Contents layout(const Value& description, const Target&) {
    std::string bytes;
    Value::to_cbor(description, bytes);
    return {bytes};
}

Contents installedFont(const Value& description, const Target&) {
    requireKnownKeys(description, "a font", "font");
    return {readFile(fontFile(toText(member(description, "font"))))};
}

Contents text(const Value& description, const Target&) {
    std::string joined;
    // Fragments are joined with nothing between them: "a" followed by an object {"b": 1} gives
    // a{"b":1}.
    for (const Value* fragment : flattened(description)) {
        joined += fragment->is_object() ? withoutOrigins(*fragment).dump() : toText(*fragment);
    }
    return {joined};
}

}  // namespace

struct Job::Kind {
    std::string_view extensions;
    int version;
    Contents (*render)(const Value& description, const Target& target);
    bool slow = false;
    bool hasTexture = false;
};

const Job::Kind& Job::kindOf(const std::string& path) {
    // Jobs keep a pointer to their row, so the table has to be static.
    static constexpr Kind kKinds[] = {
        {".png .jpg", kPictureVersion, picture, true},
        {".plist", kPictureVersion, atlas<makeSheet>, true, true},
        {".fnt", kPictureVersion, atlas<makeBitmapFont>, true, true},
        {".mp3", kSoundVersion, sound, true},
        {".lytb", kPlainVersion, layout},
        {".ttf", kPlainVersion, installedFont},
        {".html .txt .json .css", kPlainVersion, text},
    };
    for (const Kind& kind : kKinds) {
        if (isOneOf(fs::path(path).extension().string(), kind.extensions)) return kind;
    }
    fail("cannot tell from its extension what '{}' is", path);
}

// `_kind` is declared before `_paths`, so `kindOf` reads `path` before it is moved from. Keep that
// order of members.
Job::Job(std::string path, Value description, std::string origin)
    : _kind(&kindOf(path)), _paths{std::move(path)}, _description(std::move(description)), _origin(std::move(origin)) {
    // "res/ui.plist" also yields "res/ui.png". This must come before `target()`, which reads
    // `_paths[1]`.
    if (_kind->hasTexture) _paths.push_back(fs::path(_paths[0]).replace_extension(".png"));
    const Target made = target();
    _hash = digest(fmt::format("{} {} {} {} {}", _kind->extensions, _kind->version, made.textureName, made.isDownloaded,
                               withoutOrigins(_description).dump()));
}

Job Job::beside(const std::string& layoutPath, const Value& description, std::string_view extension,
                const std::string& origin) {
    // The name comes from the content, so equal descriptions in layouts of one folder get the same
    // path and hash, and the plan can keep a single job for them.
    const std::string name = digest(withoutOrigins(description).dump()).substr(0, kInlineNameLength);
    Job job(fs::path(layoutPath).replace_filename(fmt::format("_{}{}", name, extension)), description, origin);
    job._layoutPath = layoutPath;
    return job;
}

Job::Target Job::target() const {
    // The index gets the bare file name, because its texture lies in the same folder.
    return {_kind->hasTexture ? fs::path(_paths[1]).filename().string() : "", topFolderOf(_paths[0]) == "server"};
}

bool Job::isWorthCaching() const {
    return _kind->slow;
}

std::vector<std::string> Job::render() const {
    try {
        return _kind->render(_description, target());
    } catch (const std::exception& error) {
        // An inline job is reported under its layout, since its own name is a digest that the
        // sources never mention.
        throw SourceError(_origin, fmt::format("in {}:\n  {}", isInline() ? _layoutPath : _paths[0], error.what()));
    }
}

}  // namespace vorpa::bake
