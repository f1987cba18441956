#include "Engine/Layout/Layout.h"

#include <cstdlib>
#include <filesystem>
#include <memory>

#include <unistd.h>

#include "Engine/Base/Log.h"
#include "Engine/Director.h"
#include "Engine/Layout/LayoutFile.h"
#include "Engine/Platform/Files.h"

namespace {

namespace fs = std::filesystem;

/// A package's folder that holds the layout being read, which may embed itself.
struct Package {
    vorpa::Director director;
    fs::path root = fs::temp_directory_path() / ("vorpa-fuzz-layout-" + std::to_string(::getpid()));

    Package() {
        vorpa::logging::setSink([](vorpa::logging::Level, std::string_view) {});
        fs::create_directories(root / "writable");
        director.provide<vorpa::Files>(std::make_shared<vorpa::Files>(root, root / "writable"));
    }
    ~Package() { fs::remove_all(root); }
};

std::size_t nodesIn(const vorpa::Node& node) {
    std::size_t count = 1;
    for (const auto& child : node.children())
        count += nodesIn(*child);
    return count;
}

}  // namespace

// Any file is read whole or refused, and what is read is no larger than any layout may be, whatever it embeds.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Package package;
    vorpa::writeFileAtomically(package.root / "fuzzed.lytb", {reinterpret_cast<const char*>(data), size});
    vorpa::purgeLayouts();
    if (const vorpa::Ref<vorpa::Node> root = vorpa::readLayout("fuzzed");
        root && nodesIn(*root) > vorpa::kMaxLayoutNodes)
        std::abort();
    return 0;
}
