/*
 * Packs entries into a zip, unpacks a zip into entries, and forges the unpacked sizes that a zip
 * states. libzip does the packing and the reading, while the forging edits the finished bytes
 * directly. Packing goes through a file in a temporary folder; reading works on the caller's bytes
 * in memory.
 */
#include "Tests/Support/Zips.h"

#include <cstring>
#include <memory>

#include <zip.h>

#include "Engine/Platform/Files.h"
#include "Engine/Platform/TempFolder.h"

namespace vorpa {
namespace {

namespace fs = std::filesystem;

/// Where the local and the central header of an entry keep its unpacked size.
constexpr std::string_view kLocalHeader{"PK\3\4"};
constexpr std::size_t kLocalSizeOffset = 22;
constexpr std::string_view kCentralHeader{"PK\1\2"};
constexpr std::size_t kCentralSizeOffset = 24;

// Writes the four bytes lowest first, as zip does: 0x01020304 becomes 04 03 02 01. The search goes
// by signature alone, so it counts on packed data that holds none.
void overwriteAll(std::string& zip, std::string_view header, std::size_t offset, std::uint32_t value) {
    for (std::size_t at = zip.find(header); at != zip.npos; at = zip.find(header, at + 1)) {
        for (std::size_t byte = 0; byte < sizeof value; ++byte) {
            zip.at(at + offset + byte) = static_cast<char>(value >> (8 * byte));
        }
    }
}

}  // namespace

std::string zipOf(const std::vector<ZipEntry>& entries) {
    const TempFolder folder;
    const fs::path path = folder.path() / "package.zip";
    zip_t* zip = zip_open(path.c_str(), ZIP_CREATE, nullptr);
    for (const ZipEntry& entry : entries) {
        // libzip neither copies nor frees these bytes and reads them in zip_close, so `entries`
        // must live until then.
        zip_source_t* source = zip_source_buffer(zip, entry.bytes.data(), entry.bytes.size(), 0);
        const auto index = zip_file_add(zip, entry.name.c_str(), source, 0);
        // The upper 16 bits hold the Unix mode, which carries the file type.
        zip_file_set_external_attributes(zip, index, 0, ZIP_OPSYS_UNIX, entry.type << 16);
    }
    zip_close(zip);
    return readFile(path).value();
}

std::vector<ZipEntry> entriesOf(std::string_view bytes) {
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, nullptr);
    const std::unique_ptr<zip_t, decltype(&zip_discard)> zip(zip_open_from_source(source, ZIP_RDONLY, nullptr),
                                                             zip_discard);
    std::vector<ZipEntry> entries;
    // Bytes that libzip cannot open leave `zip` null and give an empty list.
    for (zip_int64_t index = 0; zip && index < zip_get_num_entries(zip.get(), 0); ++index) {
        zip_stat_t stat;
        zip_stat_index(zip.get(), index, 0, &stat);
        ZipEntry entry{.name = stat.name, .bytes = std::string(stat.size, '\0')};
        zip_file_t* file = zip_fopen_index(zip.get(), index, 0);
        zip_fread(file, entry.bytes.data(), stat.size);
        zip_fclose(file);
        // A name that ends in a slash is a folder.
        if (!entry.name.ends_with('/')) entries.push_back(std::move(entry));
    }
    return entries;
}

// A reader may go by either header, so both must make the same claim.
std::string claimingSize(std::string zip, std::uint32_t bytes) {
    overwriteAll(zip, kLocalHeader, kLocalSizeOffset, bytes);
    overwriteAll(zip, kCentralHeader, kCentralSizeOffset, bytes);
    return zip;
}

}  // namespace vorpa
