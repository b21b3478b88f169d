// The libFuzzer entry of one target, chosen when it is built (SKYSALVO_FUZZ_TARGET).
#include "FuzzTargets.h"
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const FuzzTargets::Target target = FuzzTargets::All().at(SKYSALVO_FUZZ_TARGET);
    target({data, size});
    return 0;
}
