#pragma once

class Output;
struct Invocation;

// `lyr sim reset`: simulated cameras forget the values they kept between processes. Needs no
// running SDK.
namespace SimStateCommand
{
void run(const Invocation& invocation, Output& output);
} // namespace SimStateCommand
