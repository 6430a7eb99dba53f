#pragma once

class Output;
class SdkSession;
struct Invocation;

// `lyr list`: transport layers, their interfaces and the cameras under each, with the access each
// camera permits now.
namespace ListCommand
{
void run(SdkSession& sdk, const Invocation& invocation, Output& output);
} // namespace ListCommand
