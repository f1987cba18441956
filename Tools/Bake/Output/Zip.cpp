/*
 * Writes a zip with libzip, giving every entry a fixed date and fixed attributes so that the
 * files' own times and modes leave no trace in it.
 */
#include "Tools/Bake/Output/Zip.h"

#include <sys/stat.h>
#include <zip.h>

#include "Tools/Bake/Value.h"

namespace vorpa::bake {
namespace {

// 1 January 2020, as the format writes dates.
constexpr zip_uint16_t kEntryDate = (2020 - 1980) << 9 | 1 << 5 | 1;
// The upper 16 bits hold the Unix mode, here a regular file with permissions 0644.
constexpr zip_uint32_t kEntryAttributes = zip_uint32_t{S_IFREG | 0644} << 16;

bool addEntry(zip_t* zip, const std::filesystem::path& file, const std::string& name) {
    zip_source_t* source = zip_source_file(zip, file.c_str(), 0, 0);
    const zip_int64_t index = source ? zip_file_add(zip, name.c_str(), source, ZIP_FL_ENC_UTF_8) : -1;
    if (index < 0) {
        // libzip takes over the source when the entry is added; until then it is ours to free.
        zip_source_free(source);
        return false;
    }
    // PNG and MP3 data is compressed already, so deflating it would gain next to nothing.
    const bool compressed = name.ends_with(".png") || name.ends_with(".mp3");
    return zip_set_file_compression(zip, index, compressed ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0) == 0 &&
           zip_file_set_dostime(zip, index, 0, kEntryDate, 0) == 0 &&
           zip_file_set_external_attributes(zip, index, 0, ZIP_OPSYS_UNIX, kEntryAttributes) == 0;
}

}  // namespace

void writeZip(const std::filesystem::path& archive, const std::filesystem::path& root,
              const std::vector<std::string>& names) {
    std::filesystem::create_directories(archive.parent_path());
    zip_t* zip = zip_open(archive.c_str(), ZIP_CREATE | ZIP_TRUNCATE, nullptr);
    if (!zip) fail("cannot write {}", archive.string());
    const auto add = [&](const std::string& name) { return addEntry(zip, root / name, name); };
    // `zip_close` does the actual writing. When it fails, the handle stays open and still has to
    // be discarded.
    if (std::ranges::all_of(names, add) && zip_close(zip) == 0) return;
    // Copied before `zip_discard`, which frees the handle that owns the message.
    const std::string reason = zip_strerror(zip);
    zip_discard(zip);
    fail("cannot write {}: {}", archive.string(), reason);
}

}  // namespace vorpa::bake
