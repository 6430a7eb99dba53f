/*
 * Chooses the AVX2 kernel table when the processor reports AVX2, otherwise the baseline table,
 * once.
 */
#include "KernelTable.h"

namespace LyrTransform
{

const KernelTable& activeKernels()
{
    static const KernelTable& table = [] () -> const KernelTable& {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") ? avx2Kernels() : baselineKernels();
    }();
    return table;
}

} // namespace LyrTransform
