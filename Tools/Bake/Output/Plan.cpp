/*
 * Gathers the jobs, packages and overrides that the source folder asks for. Sources are read in
 * parallel, then packages are collected one file at a time, and then each file's outputs are
 * expanded in parallel into a list of its own. The lists are joined on one thread in file order,
 * so which job wins a path does not depend on timing. Problems with single entries collect in
 * `errors`.
 */
#include "Tools/Bake/Output/Plan.h"

#include "Tools/Bake/Files.h"
#include "Tools/Bake/Output/LayoutCompiler.h"
#include "Tools/Bake/Source/Expander.h"
#include "Tools/Bake/Tables/TableRegistry.h"

namespace vorpa::bake {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kOverridesFolder = "Overrides";

std::vector<SourceNode> readSources(const fs::path& assets, Errors& errors) {
    std::vector<std::string> names = filesBelow(assets);
    std::erase_if(names, [](const auto& name) { return !name.ends_with(".yaml"); });
    std::vector<SourceNode> files(names.size());
    inParallel(names.size(), errors, [&](std::size_t index) {
        // Every call writes to its own slot, so no lock is needed and the files keep the order of
        // `names`.
        files[index] = SourceNode::read(assets / names[index], assets.filename() / names[index]);
    });
    return files;
}

void addLayout(const std::string& path, const Value& description, const std::string& origin, std::vector<Job>& jobs) {
    const auto makeFile = [&](const Value& inner, std::string_view extension) {
        // The lambda returns a copy of the path, which stays valid when `jobs` grows and moves its
        // elements. Inline files are therefore listed before their layout.
        return jobs.emplace_back(Job::beside(path, inner, extension, origin)).paths()[0];
    };
    try {
        Value layout = compileLayout(description, makeFile);
        jobs.emplace_back(path, std::move(layout), origin);
    } catch (const std::exception& error) {
        throw SourceError(origin, fmt::format("in {}:\n  {}", path, error.what()));
    }
}

/// A key that ends in a slash is a folder of further outputs.
void addOutputs(const Value& outputs, const std::string& folder, std::vector<Job>& jobs) {
    for (const Value* map : flattened(outputs)) {
        if (!map->is_object()) fail("expected a map of outputs, found {}", describe(*map));
        for (const auto& entry : map->items()) {
            if (entry.key() == kOrigin) continue;
            // Keys add up on the way down: "res/", "ui/" and "menu.lytb" give "res/ui/menu.lytb".
            const std::string path = folder + entry.key();
            const Value& description = entry.value();
            // A description without an origin, such as plain text, is blamed on the map around it.
            const std::string origin = originOf(description.contains(kOrigin) ? description : *map);
            blaming(origin, [&] {
                if (path.ends_with('/')) {
                    addOutputs(description, path, jobs);
                } else if (path.ends_with(".lytb")) {
                    addLayout(path, description, origin, jobs);
                } else {
                    jobs.emplace_back(path, description, origin);
                }
            });
        }
    }
}

bool hasHome(const Plan& plan, const std::string& path) {
    const std::string folder = topFolderOf(path);
    const bool known = isOneOf(folder, "res server") || !plan.packageOf(folder).empty();
    // Requiring the normal form gives each file one spelling and keeps ".." from leading out of
    // its folder: "res/ui/../a.png" would be "res/a.png" and is refused.
    return known && fs::path(path).lexically_normal() == path;
}

std::string homelessMessage(const std::string& origin, const std::string& path) {
    return fmt::format("{}: '{}' is not inside res/, server/ or a package's folder", origin, path);
}

/// Several sources may ask for one file as long as they agree on it.
void addDistinctJobs(Plan& plan, std::vector<std::vector<Job>> jobsByFile, Errors& errors) {
    // Maps each output path to the index of its job in `plan.jobs`. Indexes stay right while the
    // vector grows; pointers would not.
    std::map<std::string, std::size_t> owners;
    for (std::vector<Job>& jobs : jobsByFile) {
        for (Job& job : jobs) {
            // Looks at every path of the job, so a sheet "ui.plist" also clashes with a separate
            // picture "ui.png".
            const auto taken = std::ranges::find_if(job.paths(), [&](auto& path) { return owners.contains(path); });
            if (!hasHome(plan, job.paths()[0])) {
                errors.insert(homelessMessage(job.origin(), job.paths()[0]));
            } else if (taken == job.paths().end()) {
                for (const std::string& path : job.paths()) {
                    // The job is pushed just below, so the present size is its index.
                    owners[path] = plan.jobs.size();
                }
                plan.jobs.push_back(std::move(job));
            } else if (const Job& owner = plan.jobs[owners[*taken]]; owner.hash() != job.hash()) {
                errors.insert(fmt::format("{}: '{}' is already made at {}", job.origin(), *taken, owner.origin()));
            }
        }
    }
}

}  // namespace

Plan Plan::read(const fs::path& assets, Errors& errors) {
    if (!fs::is_directory(assets)) fail("{} is not a folder", assets.string());
    // The canonical path has no trailing slash, so `filename()` in `readSources` gives the
    // folder's name and not an empty one.
    const std::vector<SourceNode> files = readSources(fs::canonical(assets), errors);
    // With a source unreadable the plan stays empty, since expanding the rest would work from
    // incomplete input.
    if (!errors.empty()) return {};
    Expander expander(files, collectTables());

    Plan plan;
    for (const SourceNode& file : files) {
        // `std::map::merge` keeps the entry already there, so the first file to name a folder
        // decides. Packages must be complete before `hasHome` is asked about any path.
        plan.packages.merge(merged(expander.expandSection(file, "packages")).get<decltype(plan.packages)>());
    }
    std::vector<std::vector<Job>> jobsByFile(files.size());
    inParallel(files.size(), errors, [&](std::size_t index) {
        const SourceNode& file = files[index];
        blaming(file.origin, [&] { addOutputs(expander.expandSection(file, "outputs"), "", jobsByFile[index]); });
    });
    addDistinctJobs(plan, std::move(jobsByFile), errors);

    // The path below the folder is the output path: Overrides/res/logo.png supplies res/logo.png.
    for (const std::string& path : filesBelow(assets / kOverridesFolder)) {
        const fs::path file = assets / kOverridesFolder / path;
        if (hasHome(plan, path)) {
            plan.overrides[path] = file;
        } else {
            errors.insert(homelessMessage(file, path));
        }
    }
    return plan;
}

std::string Plan::packageOf(const std::string& folder) const {
    return packages.contains(folder) ? folder : "";
}

std::string topFolderOf(const std::string& path) {
    // Without a slash `find` gives `npos`, and the whole path is returned.
    return path.substr(0, path.find('/'));
}

}  // namespace vorpa::bake
