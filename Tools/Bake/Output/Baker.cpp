/*
 * Bakes a plan's files, rewriting only those that are missing or whose hash changed. _manifest
 * maps each path to the hash last written, and _wanted collects the paths this bake needs; claim
 * and record update them under _mutex because jobs run in parallel. Overrides are copied after the
 * jobs, then packages are zipped, files no longer wanted are removed, and the manifest is saved.
 */
#include "Tools/Bake/Output/Baker.h"

#include <fstream>

#include "Tools/Bake/Files.h"
#include "Tools/Bake/Output/Zip.h"

namespace vorpa::bake {
namespace {

namespace fs = std::filesystem;

// One line, "hash path", for each file written; a later line holds. It is appended to as files are written, so that
// it stays true when a bake is interrupted.
constexpr std::string_view kManifestFile = ".bake/manifest";
constexpr std::string_view kUnpackedFolder = ".bake/unpacked";

// Maps the first 8 digits to the range 1 to 0x7fffffff, never 0: 00000000 gives 1 and ffffffff
// gives 2.
std::string versionOf(const std::string& hash) {
    constexpr unsigned long kLargestVersion = 0x7fffffff;
    return std::to_string(std::stoul(hash.substr(0, 8), nullptr, 16) % kLargestVersion + 1);
}

}  // namespace

Baker::Baker(const Plan& plan, fs::path out, fs::path cache)
    : _plan(plan), _out(std::move(out)), _cache(std::move(cache)) {
    std::ifstream lines(_out / kManifestFile);
    // The path is the rest of the line, so it may contain spaces.
    for (std::string hash, path; lines >> hash >> std::ws && std::getline(lines, path);) {
        _manifest[path] = hash;
    }
    // record only appends to the manifest and creates no folder, so .bake must exist by now.
    fs::create_directories(_out / kUnpackedFolder);
}

void Baker::bake(Errors& errors) {
    inParallel(_plan.jobs.size(), errors, [this](std::size_t index) { bakeJob(_plan.jobs[index]); });
    for (const auto& [path, file] : _plan.overrides) {
        copyOverride(path, file);
    }
    // A failed job may not have claimed all its paths, so going on could delete files that are
    // still needed.
    if (!errors.empty()) return;

    std::map<std::string, Manifest> filesByFolder;
    for (const std::string& path : _wanted) {
        filesByFolder[_plan.packageOf(topFolderOf(path))][path] = _manifest.at(path);
    }
    for (const auto& [folder, versionFile] : _plan.packages) {
        if (filesByFolder.contains(folder)) pack(folder, versionFile, filesByFolder[folder]);
    }
    // Comes after pack, whose archives and version files would otherwise count as stale.
    removeStaleFiles();
    saveManifest();
}

fs::path Baker::placeOf(const std::string& path) const {
    return isOneOf(topFolderOf(path), "res server") ? _out / path : _out / kUnpackedFolder / path;
}

void Baker::bakeJob(const Job& job) {
    std::vector<std::string> contents;
    for (std::size_t index = 0; index < job.paths().size(); ++index) {
        const std::string& path = job.paths()[index];
        if (_plan.overrides.contains(path) || !claim(path, job.hash())) continue;
        // Rendered at most once, when the first outdated path turns up.
        if (contents.empty()) contents = contentsOf(job);
        write(path, job.hash(), contents[index]);
    }
}

std::vector<std::string> Baker::contentsOf(const Job& job) {
    if (!job.isWorthCaching()) return job.render();
    std::vector<fs::path> entries;
    for (std::size_t index = 0; index < job.paths().size(); ++index) {
        entries.push_back(_cache / job.hash().substr(0, 2) / fmt::format("{}.{}", job.hash(), index));
    }
    std::vector<std::string> contents;
    // All or nothing: if one entry is missing, the job is rendered again and every entry
    // rewritten.
    if (std::ranges::all_of(entries, [](const fs::path& entry) { return fs::exists(entry); })) {
        std::ranges::transform(entries, std::back_inserter(contents), readFile);
        _tally.cached += static_cast<int>(entries.size());
        return contents;
    }
    contents = job.render();
    for (std::size_t index = 0; index < entries.size(); ++index) {
        writeFile(entries[index], contents[index]);
    }
    return contents;
}

void Baker::copyOverride(const std::string& path, const fs::path& file) {
    const std::string bytes = readFile(file);
    const std::string hash = digest(bytes);
    if (claim(path, hash)) write(path, hash, bytes);
}

void Baker::pack(const std::string& folder, const std::string& versionFile, const Manifest& files) {
    // Covers paths and hashes, so adding, removing or changing a file leads to a new archive and
    // version file.
    const std::string hash = digest(Value(files).dump());
    if (const std::string archive = "server/packages/" + folder + ".zip"; claim(archive, hash)) {
        std::vector<std::string> names;
        for (const auto& [path, fileHash] : files) {
            names.push_back(path);
        }
        writeZip(placeOf(archive), _out / kUnpackedFolder, names);
        record(archive, hash);
    }
    if (const std::string path = "server/packages/" + versionFile; claim(path, hash))
        write(path, hash, versionOf(hash));
}

void Baker::removeStaleFiles() {
    std::erase_if(_manifest, [this](const auto& entry) {
        if (_wanted.contains(entry.first)) return false;
        // remove returns false for a file already gone, so only real deletions count.
        _tally.removed += fs::remove(placeOf(entry.first));
        return true;
    });
}

bool Baker::claim(const std::string& path, const std::string& hash) {
    const bool exists = fs::exists(placeOf(path));
    const std::scoped_lock lock(_mutex);
    // Marked even when up to date, or removeStaleFiles would delete it.
    _wanted.insert(path);
    const auto found = _manifest.find(path);
    return !exists || found == _manifest.end() || found->second != hash;
}

void Baker::write(const std::string& path, const std::string& hash, std::string_view bytes) {
    // The file comes first: if the bake stops before the record, the next one still sees the old
    // hash and writes a changed file again.
    writeFile(placeOf(path), bytes);
    record(path, hash);
}

void Baker::record(const std::string& path, const std::string& hash) {
    const std::scoped_lock lock(_mutex);
    _manifest[path] = hash;
    std::ofstream(_out / kManifestFile, std::ios::app) << hash << ' ' << path << '\n';
    ++_tally.baked;
}

void Baker::saveManifest() const {
    std::string lines;
    for (const auto& [path, hash] : _manifest) {
        lines += fmt::format("{} {}\n", hash, path);
    }
    // Drops the superseded lines that appending left.
    writeFile(_out / kManifestFile, lines);
}

}  // namespace vorpa::bake
