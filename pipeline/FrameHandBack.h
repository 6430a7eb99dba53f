#pragma once

#include <LyrApi/LyrApi.h>

// Hands a frame buffer back to the camera. A failure costs the stream one buffer until the next
// acquisition start and is not the user's to act on, so it only becomes a debug line.
void queueFrameBack(const LyrApi::CameraPtr& camera, const LyrApi::FramePtr& frame);
