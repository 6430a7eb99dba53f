#pragma once

class Output;
class SdkSession;
struct Invocation;

// The commands that acquire: `lyr grab` saves N complete frames, `lyr stream` measures the stream.
// Both stop acquisition and close the camera cleanly on Ctrl+C.
namespace AcquisitionCommands
{
void grab(SdkSession& sdk, const Invocation& invocation, Output& output);
void stream(SdkSession& sdk, const Invocation& invocation, Output& output);
} // namespace AcquisitionCommands
