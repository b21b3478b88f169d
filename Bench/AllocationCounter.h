#pragma once
#include <cstdint>

namespace Bench {

// Counts the calls of the global operator new in this process, so a benchmark can tell how many
// allocations its measured work made.
class AllocationCounter {
public:
    static uint64_t Count();
};

} // namespace Bench
