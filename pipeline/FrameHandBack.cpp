#include "FrameHandBack.h"

#include "Helper.h"
#include "PipelineLogCategory.h"

void queueFrameBack(const LyrApi::CameraPtr& camera, const LyrApi::FramePtr& frame)
{
    const LyrErrorType result = camera->QueueFrame(frame);
    if (result != LyrErrorSuccess)
    {
        qCDebug(lyrPipeline).noquote() << "QueueFrame Failed, Error:" << result << Helper::mapReturnCodeToString(result);
    }
}
