#include "Engine/Platform/PackageInstaller.h"

#include <array>
#include <cstdio>
#include <memory>
#include <set>
#include <stdexcept>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <zip.h>

#include "Engine/Base/Log.h"
#include "Engine/Platform/Files.h"
#include "Engine/Platform/TempFolder.h"

namespace vorpa {

namespace fs = std::filesystem;

namespace {

constexpr zip_int64_t kMaxEntries = 20'000;
/// The file in each installed folder that names the package it belongs to.
constexpr char kOwnerMark[] = ".package";

struct BadPackage : std::runtime_error {
    using runtime_error::runtime_error;
};

/// A zip in memory that unpacks to no more than an allowance, whatever sizes it declares.
class Archive {
public:
    Archive(std::string_view bytes, std::uint64_t allowance) : _allowance(allowance) {
        zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, nullptr);
        _zip.reset(zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, nullptr));
        if (!_zip) {
            zip_source_free(source);
            throw BadPackage("it is not a whole zip");
        }
        if (size() == 0 || size() > kMaxEntries) throw BadPackage(fmt::format("it has {} entries", size()));
    }

    zip_int64_t size() const { return zip_get_num_entries(_zip.get(), 0); }

    std::string name(zip_int64_t index) const {
        const char* name = zip_get_name(_zip.get(), index, 0);
        return name ? name : "";
    }

    bool isFileOrFolder(zip_int64_t index) const {
        zip_uint8_t system = 0;
        zip_uint32_t attributes = 0;
        zip_file_get_external_attributes(_zip.get(), index, 0, &system, &attributes);
        const auto type = (attributes >> 16) & S_IFMT;
        return system != ZIP_OPSYS_UNIX || type == 0 || type == S_IFREG || type == S_IFDIR;
    }

    std::string read(zip_int64_t index) {
        const std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file(zip_fopen_index(_zip.get(), index, 0),
                                                                      zip_fclose);
        std::string bytes;
        std::array<char, 1 << 16> block;
        while (const zip_int64_t count = file ? zip_fread(file.get(), block.data(), block.size()) : -1) {
            if (count < 0) throw BadPackage(name(index) + " is damaged");
            if (std::cmp_greater(count, _allowance)) throw BadPackage("it unpacks to too much");
            _allowance -= count;
            bytes.append(block.data(), count);
        }
        return bytes;
    }

private:
    std::unique_ptr<zip_t, decltype(&zip_discard)> _zip{nullptr, zip_discard};
    std::uint64_t _allowance;
};

/// The top folder of an entry. It has no dot in its name, so it cannot take the place of a file of the player's.
std::string folderOf(const std::string& entry) {
    const std::string folder = entry.substr(0, entry.find('/'));
    const fs::path path = entry;
    const bool climbs = std::find(path.begin(), path.end(), "..") != path.end();
    if (climbs || folder.empty() || folder == entry || folder.find('.') != folder.npos ||
        entry.find('\\') != entry.npos) {
        throw BadPackage(fmt::format("\"{}\" lies outside its folder", entry));
    }
    return folder;
}

std::set<std::string> unpack(Archive& archive, const TempFolder& staging) {
    std::set<std::string> folders;
    for (zip_int64_t index = 0; index < archive.size(); ++index) {
        const std::string entry = archive.name(index);
        folders.insert(folderOf(entry));
        if (!archive.isFileOrFolder(index)) throw BadPackage(entry + " is a link or a device");
        if (!entry.ends_with('/')) staging.write(entry, archive.read(index));
    }
    return folders;
}

void replaceFolder(const fs::path& fresh, const fs::path& target) {
    if (::renameat2(AT_FDCWD, fresh.c_str(), AT_FDCWD, target.c_str(), RENAME_EXCHANGE) == 0) return;
    if (fs::exists(target)) fs::rename(target, fresh.string() + ".old");  // a file system that cannot exchange
    fs::rename(fresh, target);
}

void install(const std::string& name, Archive archive, const fs::path& storage) {
    const TempFolder staging(storage);
    const auto folders = unpack(archive, staging);
    for (const fs::path folder : folders) {
        if (fs::exists(fs::symlink_status(storage / folder)) && readFile(storage / folder / kOwnerMark) != name) {
            throw BadPackage(folder.string() + " is not its own folder");
        }
        staging.write(folder / kOwnerMark, name);
    }
    for (const std::string& folder : folders)
        replaceFolder(staging.path() / folder, storage / folder);
}

}  // namespace

InstallResult installPackage(const std::string& name, std::string_view zip, const fs::path& storage,
                             std::uint64_t maxUnpackedBytes) {
    try {
        install(name, Archive(zip, maxUnpackedBytes), storage);
        return InstallResult::Installed;
    } catch (const BadPackage& fault) {
        logging::warn("package {} is refused: {}", name, fault.what());
        return InstallResult::BadPackage;
    } catch (const fs::filesystem_error& fault) {
        logging::warn("package {} is not installed: {}", name, fault.what());
        return InstallResult::CannotWrite;
    }
}

}  // namespace vorpa
