#include "Engine/Layout/LayoutFile.h"

#include "Engine/Director.h"
#include "Engine/Layout/Layout.h"
#include "Engine/Platform/Files.h"

namespace vorpa {
namespace {

struct LayoutCache {
    std::map<std::string, std::shared_ptr<const LayoutFile>> files;
    Subscription purging = director().afterSceneChange([this] { files.clear(); });
};

/// Refuses nesting that would exhaust the stack of the decoder, which is recursive.
struct DepthCheck {
    static constexpr int kMaxDepth = 100;

    bool start_object(std::size_t) { return ++depth <= kMaxDepth; }
    bool start_array(std::size_t) { return ++depth <= kMaxDepth; }
    bool end_object() { return depth-- > 0; }
    bool end_array() { return depth-- > 0; }
    bool null() { return true; }
    bool boolean(bool) { return true; }
    bool number_integer(Json::number_integer_t) { return true; }
    bool number_unsigned(Json::number_unsigned_t) { return true; }
    bool number_float(double value, const std::string&) { return std::isfinite(value); }
    bool string(std::string&) { return true; }
    bool binary(Json::binary_t&) { return false; }
    bool key(std::string&) { return true; }
    bool parse_error(std::size_t, const std::string&, const Json::exception&) { return false; }

    int depth = 0;
};

}  // namespace

LayoutFile LayoutFile::decode(const std::string& path, std::string_view bytes) {
    DepthCheck check;
    if (!Json::sax_parse(bytes, &check, Json::input_format_t::cbor)) throw std::runtime_error{"the file is damaged"};

    LayoutFile file{path, Json::from_cbor(bytes)};
    file.timelines = std::make_shared<TimelineSet>(path, file.root.value("timelines", Json::object()));
    file.root.erase("timelines");
    return file;
}

std::shared_ptr<const LayoutFile> LayoutFile::load(const std::string& path) {
    auto& cached = director().service<LayoutCache>().files[path];
    if (!cached) {
        const std::optional<std::string> bytes = files().read(path);
        if (!bytes) throw std::runtime_error{"the file is missing"};
        cached = std::make_shared<LayoutFile>(decode(path, *bytes));
    }
    return cached;
}

void purgeLayouts() {
    director().service<LayoutCache>().files.clear();
}

}  // namespace vorpa
