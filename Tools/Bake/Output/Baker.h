#pragma once

#include <atomic>

#include "Tools/Bake/Output/Plan.h"

namespace vorpa::bake {

/// Brings an output folder into line with a plan, touching only what changed.
class Baker {
public:
    struct Tally {
        std::atomic<int> baked = 0;
        std::atomic<int> cached = 0;
        std::atomic<int> removed = 0;
    };

    Baker(const Plan& plan, std::filesystem::path out, std::filesystem::path cache);

    /// With errors, old or new, it bakes what it can and neither packs nor removes anything.
    void bake(Errors& errors);

    const Tally& tally() const { return _tally; }
    /// Where an output lies; the files of packages are kept out of the game's sight.
    std::filesystem::path placeOf(const std::string& path) const;

private:
    /// The hash that each output was made from.
    using Manifest = std::map<std::string, std::string>;

    void bakeJob(const Job& job);
    std::vector<std::string> contentsOf(const Job& job);
    void copyOverride(const std::string& path, const std::filesystem::path& file);
    void pack(const std::string& folder, const std::string& versionFile, const Manifest& files);
    void removeStaleFiles();
    /// Notes that the output is still wanted, and tells whether it has to be written.
    bool claim(const std::string& path, const std::string& hash);
    void write(const std::string& path, const std::string& hash, std::string_view bytes);
    void record(const std::string& path, const std::string& hash);
    void saveManifest() const;

    const Plan& _plan;
    std::filesystem::path _out;
    std::filesystem::path _cache;
    std::mutex _mutex;
    Manifest _manifest;
    std::set<std::string> _wanted;
    Tally _tally;
};

}  // namespace vorpa::bake
