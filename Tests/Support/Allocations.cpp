#include "Tests/Support/Allocations.h"

#include <cstddef>

extern "C" [[gnu::weak]] int __sanitizer_install_malloc_and_free_hooks(void (*)(const volatile void*, std::size_t),
                                                                       void (*)(const volatile void*));

namespace vorpa::allocations {
namespace {
thread_local int counted = 0;
}

bool countable() {
    // The sanitizer keeps a few hooks and none can be taken back, so this one is put in once.
    static const bool installed =
        __sanitizer_install_malloc_and_free_hooks &&
        __sanitizer_install_malloc_and_free_hooks([](const volatile void*, std::size_t) { ++counted; },
                                                  [](const volatile void*) {}) != 0;
    return installed;
}

int count() {
    return counted;
}

void reset() {
    counted = 0;
}

}  // namespace vorpa::allocations
