#pragma once

class Output;
class SdkSession;
struct Invocation;

// Below the features: `lyr register read|write` (one 32-bit register, with the register dialog's
// checks) and `lyr settings save|load` (the SDK's settings files, with the viewer's checks and
// texts).
namespace DeviceCommands
{
void registerAccess(SdkSession& sdk, const Invocation& invocation, Output& output);
void settings(SdkSession& sdk, const Invocation& invocation, Output& output);
} // namespace DeviceCommands
