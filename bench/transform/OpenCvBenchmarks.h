#pragma once

#include <cstdint>

// Registers BM_OpenCV/<Source>/<W>x<H>: the OpenCV calls a user would chain to get BGRA.
void registerOpenCvBenchmarks(uint32_t width, uint32_t height);
