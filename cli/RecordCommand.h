#pragma once

class Output;
class SdkSession;
struct Invocation;

// `lyr record`: a video of the camera's frames through the recording library, as the viewer
// records. Ends at --seconds of camera time, after --frames, or on Ctrl+C, with a closed file.
namespace RecordCommand
{
void record(SdkSession& sdk, const Invocation& invocation, Output& output);
} // namespace RecordCommand
