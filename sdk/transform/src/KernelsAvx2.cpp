// Built with -mavx2 (see CMakeLists.txt); only reached when the processor reports AVX2.
#define LYR_KERNEL_NAMESPACE avx2
#include "RowKernels.h"

namespace LyrTransform
{

const KernelTable& avx2Kernels()
{
    static const KernelTable table = avx2::makeKernelTable();
    return table;
}

} // namespace LyrTransform
