#pragma once

class Output;
class SdkSession;
struct Invocation;

// The feature commands: `lyr features` (the tree, filtered), `lyr get`, `lyr set` and `lyr run`.
namespace FeatureCommands
{
void features(SdkSession& sdk, const Invocation& invocation, Output& output);
void get(SdkSession& sdk, const Invocation& invocation, Output& output);
void set(SdkSession& sdk, const Invocation& invocation, Output& output);
void run(SdkSession& sdk, const Invocation& invocation, Output& output);
} // namespace FeatureCommands
