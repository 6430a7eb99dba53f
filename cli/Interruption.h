#pragma once

// Ctrl+C (SIGINT) and SIGTERM ask the running command to stop; they do not end the process, so
// that acquisition stops and the camera closes as on a normal end. A second signal ends it at
// once.
namespace Interruption
{
void install();
bool requested();
} // namespace Interruption
