#include "Engine/Platform/PackageInstaller.h"

#include <array>
#include <cstdio>
#include <fstream>
#include <memory>
#include <mutex>
#include <optional>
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
constexpr std::size_t kBlockBytes = 1 << 16;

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
        checkDeclaredSizes();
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

    /// Unpacks the entry into `file` a block at a time, so that no entry is ever whole in memory.
    void copy(zip_int64_t index, const fs::path& file) {
        const std::unique_ptr<zip_file_t, decltype(&zip_fclose)> entry(zip_fopen_index(_zip.get(), index, 0),
                                                                       zip_fclose);
        fs::create_directories(file.parent_path());
        std::ofstream out(file, std::ios::binary);
        std::array<char, kBlockBytes> block;
        while (const zip_int64_t count = entry ? zip_fread(entry.get(), block.data(), block.size()) : -1) {
            if (count < 0) throw BadPackage(name(index) + " is damaged");
            if (std::cmp_greater(count, _allowance)) throw BadPackage("it unpacks to too much");
            _allowance -= count;
            if (!out.write(block.data(), count)) break;
        }
        if (!out.flush()) throw fs::filesystem_error("cannot write", file, std::make_error_code(std::errc::io_error));
    }

private:
    /// Refuses a bomb before a byte of it is unpacked. The sizes may lie, which `copy` catches.
    void checkDeclaredSizes() const {
        std::uint64_t declared = 0;
        for (zip_int64_t index = 0; index < size(); ++index) {
            zip_stat_t stat;
            if (zip_stat_index(_zip.get(), index, 0, &stat) != 0 || (stat.valid & ZIP_STAT_SIZE) == 0) {
                throw BadPackage(name(index) + " does not say its size");
            }
            if (stat.size > _allowance - declared) {
                throw BadPackage(fmt::format("it declares more than {} bytes unpacked", _allowance));
            }
            declared += stat.size;
        }
    }

    std::unique_ptr<zip_t, decltype(&zip_discard)> _zip{nullptr, zip_discard};
    std::uint64_t _allowance;
};

/// Checks that an entry lies in `folder`, the package's own. That folder has no dot in its name, so it cannot take the
/// place of a file of the player's.
void checkPlace(const std::string& entry, const std::string& folder) {
    const fs::path path = entry;
    const bool climbs = std::find(path.begin(), path.end(), "..") != path.end();
    if (climbs || !entry.starts_with(folder + '/') || entry.find('\\') != entry.npos) {
        throw BadPackage(fmt::format("\"{}\" lies outside its folder {}", entry, folder));
    }
}

/// A folder of the storage to unpack into, which goes when this does. One that an install of an earlier run left,
/// killed in between, goes before it is made.
class StagingFolder {
public:
    explicit StagingFolder(const fs::path& storage) {
        const std::scoped_lock lock(inUseLock());
        removeLeftOversLocked(storage);
        _folder.emplace(storage);
        inUse().insert(_folder->path());
    }

    ~StagingFolder() {
        const fs::path path = _folder->path();
        _folder.reset();
        const std::scoped_lock lock(inUseLock());
        inUse().erase(path);
    }

    StagingFolder(const StagingFolder&) = delete;
    StagingFolder& operator=(const StagingFolder&) = delete;

    const fs::path& path() const { return _folder->path(); }

    /// Those that installs of earlier runs, killed in between, left in `storage`.
    static void removeLeftOvers(const fs::path& storage) {
        const std::scoped_lock lock(inUseLock());
        removeLeftOversLocked(storage);
    }

private:
    /// Those of installs under way in this run, which may run on several threads.
    static std::set<fs::path>& inUse() {
        static std::set<fs::path> folders;
        return folders;
    }
    static std::mutex& inUseLock() {
        static std::mutex lock;
        return lock;
    }

    static void removeLeftOversLocked(const fs::path& storage) {
        std::error_code unreadable;
        for (const auto& entry : fs::directory_iterator(storage, unreadable)) {
            std::error_code gone;
            if (!entry.is_directory(gone) || !TempFolder::isNamedLikeOne(entry.path()) ||
                inUse().contains(entry.path()))
                continue;
            std::error_code ignored;
            fs::remove_all(entry.path(), ignored);
        }
    }

    std::optional<TempFolder> _folder;
};

void unpack(Archive& archive, const std::string& folder, const StagingFolder& staging) {
    fs::create_directory(staging.path() / folder);
    for (zip_int64_t index = 0; index < archive.size(); ++index) {
        const std::string entry = archive.name(index);
        checkPlace(entry, folder);
        if (!archive.isFileOrFolder(index)) throw BadPackage(entry + " is a link or a device");
        if (!entry.ends_with('/')) archive.copy(index, staging.path() / entry);
    }
}

void replaceFolder(const fs::path& fresh, const fs::path& target) {
    if (::renameat2(AT_FDCWD, fresh.c_str(), AT_FDCWD, target.c_str(), RENAME_EXCHANGE) == 0) return;
    if (fs::exists(target)) fs::rename(target, fresh.string() + ".old");  // a file system that cannot exchange
    fs::rename(fresh, target);
}

void install(Archive archive, const std::string& folder, const fs::path& storage) {
    if (folder.empty() || folder.find_first_of("./\\") != folder.npos) {
        throw BadPackage(fmt::format("\"{}\" cannot be its folder", folder));
    }
    const StagingFolder staging(storage);
    unpack(archive, folder, staging);
    replaceFolder(staging.path() / folder, storage / folder);
}

}  // namespace

void removeUnfinishedInstalls(const fs::path& storage) {
    StagingFolder::removeLeftOvers(storage);
}

InstallResult installPackage(const std::string& name, std::string_view zip, const PackagePlace& place,
                             std::uint64_t maxUnpackedBytes) {
    try {
        install(Archive(zip, maxUnpackedBytes), place.folder, place.storage);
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
