#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include <unistd.h>

#include "Engine/Base/Log.h"
#include "Engine/Platform/PackageInstaller.h"

namespace {

namespace fs = std::filesystem;
using Tree = std::map<std::string, std::string>;

constexpr char kFolder[] = "Circus_v2";

/// Every file below `root`, by its relative path, with its bytes; a folder counts with no bytes.
Tree treeOf(const fs::path& root) {
    Tree tree;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        std::string bytes;
        if (entry.is_regular_file()) {
            std::ostringstream read;
            read << std::ifstream(entry.path(), std::ios::binary).rdbuf();
            bytes = read.str();
        }
        tree[fs::relative(entry.path(), root).string()] = bytes;
    }
    return tree;
}

void writeFile(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

/// A storage folder with an earlier install of the machine beside a file of someone else's.
struct Storage {
    fs::path root = fs::temp_directory_path() / ("vorpa-fuzz-package-" + std::to_string(::getpid()));

    Storage() {
        vorpa::logging::setSink([](vorpa::logging::Level, std::string_view) {});
        reset();
    }
    ~Storage() { fs::remove_all(root); }

    void reset() const {
        fs::remove_all(root);
        writeFile(root / kFolder / "earlier.lytb", "the earlier install");
        writeFile(root / "neighbour.txt", "not the package's");
    }
};

}  // namespace

// A package lands in its machine's folder, all of it or nothing: a refused one leaves the earlier install whole, and
// none writes anything outside the folder.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Storage storage;
    const Tree before = treeOf(storage.root);
    const vorpa::InstallResult result = vorpa::installPackage("fuzzed.zip", {reinterpret_cast<const char*>(data), size},
                                                              {storage.root, kFolder}, 16 << 20);
    const Tree after = treeOf(storage.root);
    if (result != vorpa::InstallResult::Installed && after != before) std::abort();
    for (const auto& [path, bytes] : after) {
        const bool isOurs = path == kFolder || path.starts_with(std::string(kFolder) + "/");
        if (!isOurs && !(path == "neighbour.txt" && bytes == "not the package's")) std::abort();
    }
    if (result == vorpa::InstallResult::Installed) storage.reset();
    return 0;
}
