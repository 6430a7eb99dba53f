#pragma once

class Output;
class SdkSession;
struct Invocation;

// The GigE network tools: `lyr force-ip` and `lyr action`, with the dialogs' checks and texts.
namespace NetworkCommands
{
void forceIP(SdkSession& sdk, const Invocation& invocation, Output& output);
void action(SdkSession& sdk, const Invocation& invocation, Output& output);
} // namespace NetworkCommands
