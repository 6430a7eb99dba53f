/*
 * Turns each frame the pipeline copied into a RecordingFrame that carries the camera timestamp,
 * and offers it to the shared recorder.
 */
#include "RecordingSink.h"

#include "Recorder.h"
#include "RecordingFrame.h"

RecordingSink::RecordingSink(std::shared_ptr<Recorder> recorder)
    : m_pRecorder(std::move(recorder))
{
}

void RecordingSink::frameCopied(const tFrameInfo& frame, const LyrApi::FramePtr& source)
{
    m_pRecorder->offer(RecordingFrame::fromSdk(frame, source));
}
