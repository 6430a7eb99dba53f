#pragma once

#include "tFrameInfo.h"

#include <fuzzer/FuzzedDataProvider.h>

// A frame record as the copy threads hand it on, with fuzzed pixel format, geometry, colour
// interpolation and byte count (often just the geometry's size, sometimes more or fewer bytes).
// The record holds exactly Size() bytes, so a read past them is reported.
tFrameInfo fuzzedFrame(FuzzedDataProvider& input);
