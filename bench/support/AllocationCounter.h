#pragma once
#include <cstdint>

namespace bench {

// Counts calls of the global operator new in this process. Each benchmark binary that
// links AllocationCounter.cpp replaces operator new with a counting one, so a benchmark
// can report how many heap allocations one frame or one call makes. malloc calls from C
// libraries (SDL, libcurl) are not seen.
class AllocationCounter {
 public:
  static uint64_t count();
};

}  // namespace bench
