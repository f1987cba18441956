#include "Engine/Layout/Layout.h"

#include <cstdlib>

#include "Engine/Layout/LayoutFile.h"
#include "Tests/Fuzz/Package.h"

namespace {

std::size_t nodesIn(const vorpa::Node& node) {
    std::size_t count = 1;
    for (const auto& child : node.children())
        count += nodesIn(*child);
    return count;
}

}  // namespace

// Any file is read whole or refused, and what is read is no larger than any layout may be, whatever it embeds.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const vorpa::fuzz::Package package("layout");
    package.write("fuzzed.lytb", {reinterpret_cast<const char*>(data), size});
    vorpa::purgeLayouts();
    if (const vorpa::Ref<vorpa::Node> root = vorpa::readLayout("fuzzed");
        root && nodesIn(*root) > vorpa::kMaxLayoutNodes)
        std::abort();
    return 0;
}
