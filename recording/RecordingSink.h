#pragma once

#include "FrameSink.h"

#include <memory>

class Recorder;

// Hands the pipeline's copied frames to a recording, with the camera timestamp of each. Holds the
// recorder, so that a copy thread still inside frameCopied keeps it alive after the pipeline let
// go of this sink.
class RecordingSink : public FrameSink
{
public:
    explicit RecordingSink(std::shared_ptr<Recorder> recorder);

    // The copy threads; never waits.
    void frameCopied(const tFrameInfo& frame, const LyrApi::FramePtr& source) override;

private:
    const std::shared_ptr<Recorder> m_pRecorder;
};
