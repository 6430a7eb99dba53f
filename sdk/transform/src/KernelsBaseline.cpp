// Returns the baseline kernel table, built once on the first call.
#define LYR_KERNEL_NAMESPACE baseline
#include "RowKernels.h"

namespace LyrTransform
{

const KernelTable& baselineKernels()
{
    static const KernelTable table = baseline::makeKernelTable();
    return table;
}

} // namespace LyrTransform
