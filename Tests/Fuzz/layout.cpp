#include <exception>

#include "Engine/Layout/LayoutFile.h"

// A damaged layout throws, and any other is read whole.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const vorpa::LayoutFile file =
            vorpa::LayoutFile::decode("fuzzed.lytb", {reinterpret_cast<const char*>(data), size});
        static_cast<void>(file.nodes.size());
    } catch (const std::exception&) {
    }
    return 0;
}
