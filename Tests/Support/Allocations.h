#pragma once

namespace vorpa::allocations {

/// Whether this build can count allocations: it needs the address sanitizer.
bool countable();
/// Heap allocations made on this thread since the last `reset`, counted from the first call to `countable`.
int count();
void reset();

}  // namespace vorpa::allocations
