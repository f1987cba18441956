#include "Tools/Bake/Output/Job.h"

#include "Tools/Bake/Art/Atlas.h"
#include "Tools/Bake/Art/Painter.h"
#include "Tools/Bake/Art/Typesetter.h"
#include "Tools/Bake/Files.h"
#include "Tools/Bake/Sound/Sound.h"

namespace vorpa::bake {
namespace {

namespace fs = std::filesystem;
using Contents = std::vector<std::string>;

// Raise a version when the same description starts to give other bytes: that is what retires baked and cached files.
constexpr int kPictureVersion = 3;
constexpr int kSoundVersion = 1;
constexpr int kPlainVersion = 1;

constexpr std::size_t kInlineNameLength = 12;

Contents picture(const Value& description, const std::string&) {
    return {paintPicture(description).png()};
}

template <Atlas (*make)(const Value&, const std::string&)>
Contents atlas(const Value& description, const std::string& textureName) {
    const Atlas made = make(description, textureName);
    return {made.index, made.texture.png()};
}

Contents sound(const Value& description, const std::string&) {
    const std::vector<std::uint8_t> bytes = renderSound(withoutOrigins(description));
    return {std::string(bytes.begin(), bytes.end())};
}

Contents layout(const Value& description, const std::string&) {
    std::string bytes;
    Value::to_cbor(description, bytes);
    return {bytes};
}

Contents installedFont(const Value& description, const std::string&) {
    requireKnownKeys(description, "a font", "font");
    return {readFile(fontFile(toText(member(description, "font"))))};
}

Contents text(const Value& description, const std::string&) {
    std::string joined;
    for (const Value* fragment : flattened(description)) {
        joined += fragment->is_object() ? withoutOrigins(*fragment).dump() : toText(*fragment);
    }
    return {joined};
}

}  // namespace

struct Job::Kind {
    std::string_view extensions;
    int version;
    Contents (*render)(const Value& description, const std::string& textureName);
    bool slow = false;
    bool hasTexture = false;
};

const Job::Kind& Job::kindOf(const std::string& path) {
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

Job::Job(std::string path, Value description, std::string origin)
    : _kind(&kindOf(path)), _paths{std::move(path)}, _description(std::move(description)), _origin(std::move(origin)) {
    if (_kind->hasTexture) _paths.push_back(fs::path(_paths[0]).replace_extension(".png"));
    const std::string textureName = _kind->hasTexture ? fs::path(_paths[1]).filename() : "";
    _hash = digest(fmt::format("{} {} {} {}", _kind->extensions, _kind->version, textureName,
                               withoutOrigins(_description).dump()));
}

Job Job::beside(const std::string& layoutPath, const Value& description, std::string_view extension,
                const std::string& origin) {
    const std::string name = digest(withoutOrigins(description).dump()).substr(0, kInlineNameLength);
    Job job(fs::path(layoutPath).replace_filename(fmt::format("_{}{}", name, extension)), description, origin);
    job._layoutPath = layoutPath;
    return job;
}

bool Job::isWorthCaching() const {
    return _kind->slow;
}

std::vector<std::string> Job::render() const {
    try {
        return _kind->render(_description, fs::path(_paths.back()).filename());
    } catch (const std::exception& error) {
        throw SourceError(_origin, fmt::format("in {}:\n  {}", isInline() ? _layoutPath : _paths[0], error.what()));
    }
}

}  // namespace vorpa::bake
