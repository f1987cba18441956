/*
 * Runs a whole bake from the command line. main derives default folders from where the program
 * lies, lets the options change them and hands over to run, which reads the plan, bakes it and
 * reports. Problems gathered in Errors are printed together, while an exception that reaches main
 * ends the program with its one message.
 */
#include <CLI/CLI.hpp>

#include "Tools/Bake/Art/Atlas.h"
#include "Tools/Bake/Files.h"
#include "Tools/Bake/Output/Baker.h"

namespace vorpa::bake {
namespace {

namespace fs = std::filesystem;

struct Options {
    std::string assets = "Assets";
    std::string out;
    std::string cache;
    std::string preview;
    std::string previewFile = "preview.png";
};

// Must follow the bake, since it reads the finished pictures from disk. Only a job's last path is
// looked at, and an inline picture is found by its layout's path.
void writePreview(const Plan& plan, const Baker& baker, const Options& options) {
    std::vector<std::pair<std::string, Bitmap>> pictures;
    for (const Job& job : plan.jobs) {
        const std::string& path = job.paths().back();
        const std::string& owner = job.isInline() ? job.layoutPath() : job.paths().front();
        if (!path.ends_with(".png") || owner.find(options.preview) == std::string::npos) continue;
        pictures.emplace_back(fs::path(owner).filename(), Bitmap::read(baker.placeOf(path)));
    }
    if (pictures.empty()) fail("no picture's path contains '{}'", options.preview);
    writeFile(options.previewFile, makeContactSheet(pictures).png());
}

int run(const Options& options) {
    Errors errors;
    const Plan plan = Plan::read(options.assets, errors);
    Baker baker(plan, options.out, options.cache);
    baker.bake(errors);
    for (const std::string& error : errors) {
        fmt::print(stderr, "{}\n", error);
    }
    // After errors no preview is made, as pictures may be missing.
    if (!errors.empty()) return EXIT_FAILURE;
    const Baker::Tally& tally = baker.tally();
    fmt::print("baked {} files ({} from the cache), removed {}\n", tally.baked.load(), tally.cached.load(),
               tally.removed.load());
    if (!options.preview.empty()) writePreview(plan, baker, options);
    return EXIT_SUCCESS;
}

}  // namespace
}  // namespace vorpa::bake

int main(int argc, char** argv) try {
    // For /a/build/bin/bake this gives /a/build, so output goes to /a/build/share and the cache to
    // /a/bake-cache, outside the build folder.
    const auto build = std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path();
    vorpa::bake::Options options{.out = build / "share", .cache = build.parent_path() / "bake-cache"};

    CLI::App app{"Bakes the game's layouts, pictures, fonts, sounds and packages from their sources."};
    // Affects only options added after it, so it has to come first.
    app.option_defaults()->always_capture_default();
    app.add_option("--assets", options.assets, "The folder of sources");
    app.add_option("--out", options.out, "The folder that receives res/ and server/");
    app.add_option("--cache", options.cache, "Where rendered files are kept")->envname("VORPA_BAKE_CACHE");
    app.add_option("--preview", options.preview, "Make a contact sheet of the pictures whose path contains this");
    app.add_option("--to", options.previewFile, "The contact sheet's file");
    CLI11_PARSE(app, argc, argv);
    return vorpa::bake::run(options);
} catch (const std::exception& error) {
    fmt::print(stderr, "{}\n", error.what());
    return EXIT_FAILURE;
}
