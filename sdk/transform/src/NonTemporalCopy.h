#pragma once

#include <cstddef>
#include <cstdint>

namespace LyrTransform
{

// Copies a finished row into a destination that is too large to stay in the caches, without
// reading the destination lines in first. Call finishNonTemporalCopies() on the same thread
// before its writes are published to another thread.
void copyNonTemporal(uint8_t* destination, const uint8_t* source, size_t bytes);
void finishNonTemporalCopies();

} // namespace LyrTransform
