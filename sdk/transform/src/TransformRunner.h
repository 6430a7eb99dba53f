#pragma once

#include "KernelTable.h"
#include "TransformJob.h"

#include <LyrCommon/LyrCommonTypes.h>

namespace LyrTransform
{

// Runs a job in bands of rows, one band per thread; the calling thread takes the first band.
class TransformRunner
{
public:
    static constexpr unsigned kMaxThreads = 64;

    static LyrErrorType run(const TransformJob& job, unsigned threadCount, const KernelTable& kernels);
};

} // namespace LyrTransform
