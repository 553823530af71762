/*
 * Answers whether this processor runs an instruction set: plain always, SSE2 and AVX2 by the
 * compiler's feature query on x86, otherwise never.
 */
#include "platform/SimdDispatch.h"

namespace jigsaws {

bool ProcessorRuns(TInstructionSet set) {
    switch (set) {
    case TInstructionSet::Plain:
        return true;
#if defined(JIGSAWS_X86_VECTORS)
    case TInstructionSet::Sse2:
        // This fills in the feature data the query reads.
        __builtin_cpu_init();
        return __builtin_cpu_supports("sse2") != 0;
    case TInstructionSet::Avx2:
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") != 0;
#else
    case TInstructionSet::Sse2:
    case TInstructionSet::Avx2:
        return false;
#endif
    }
    return false;
}

} // namespace jigsaws
