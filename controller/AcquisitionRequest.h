#pragma once

#include <QMetaType>

// What a feature edit asks of the viewer's image stream around itself. The editors send these;
// the viewer's acquisition control acts on them. GUI thread.
enum class AcquisitionRequest
{
    // A write that the running stream would refuse follows (image size, pixel format, acquisition
    // mode): a running stream stops and stays marked running, so that the Resume after the write
    // starts it again; a stopped stream stays stopped.
    StopForChange,
    // The write that StopForChange announced is done: a stream marked running starts again.
    Resume,
    // The camera's start command runs right after this: the viewer prepares its buffers first.
    StartFreerun,
    // The camera's stop or abort command has run: the viewer stops its side of the stream.
    StopFreerun,
};

Q_DECLARE_METATYPE(AcquisitionRequest)
