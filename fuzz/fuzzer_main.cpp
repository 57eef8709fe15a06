// A libFuzzer program of one target, named at build time (TN_FUZZ_TARGET).
#include "fuzz/fuzz_targets.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const tn::fuzz::Target* const target = tn::fuzz::findTarget(TN_FUZZ_TARGET);
    target->run(QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)));
    return 0;
}
