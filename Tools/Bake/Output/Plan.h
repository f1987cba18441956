#pragma once

#include <filesystem>
#include <map>

#include "Tools/Bake/Output/Job.h"
#include "Tools/Bake/Parallel.h"

namespace vorpa::bake {

/// Everything that the sources ask for.
struct Plan {
    /// Whatever is wrong is added to `errors` and left out of the plan.
    static Plan read(const std::filesystem::path& assets, Errors& errors);

    std::vector<Job> jobs;
    /// The name of each downloadable folder's version file.
    std::map<std::string, std::string> packages;
    /// The files that artists supply, by the output path they take.
    std::map<std::string, std::filesystem::path> overrides;

    /// The package whose zip holds a file of the folder `folder`; empty for res/ and server/.
    std::string packageOf(const std::string& folder) const;
};

std::string topFolderOf(const std::string& path);

}  // namespace vorpa::bake
