/*
 * Gives a frame buffer back to the camera's queue. A failed QueueFrame is only logged, under the
 * pipeline category, together with its error code.
 */
#include "FrameHandBack.h"

#include "PipelineLogCategory.h"
#include "ViewerText.h"

void queueFrameBack(const LyrApi::CameraPtr& camera, const LyrApi::FramePtr& frame)
{
    const LyrErrorType result = camera->QueueFrame(frame);
    if (result != LyrErrorSuccess)
    {
        qCDebug(lyrPipeline).noquote() << ViewerText::withError(QStringLiteral("QueueFrame Failed, Error: "), result);
    }
}
