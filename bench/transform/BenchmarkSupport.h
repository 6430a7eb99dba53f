#pragma once

#include <cstdint>
#include <random>
#include <vector>

// Each benchmark runs this often unless the command line says otherwise, and the ratio table takes
// the median run, so that other work on a shared machine disturbs the ratios less.
constexpr int kRepetitions = 3;

// Noise is the worst case for nothing and the best case for nothing: every byte is touched.
inline std::vector<uint8_t> randomBytes(uint64_t count)
{
    std::vector<uint8_t> bytes(count);
    std::mt19937 generator(12345);
    for (uint8_t& byte : bytes)
    {
        byte = uint8_t(generator());
    }
    return bytes;
}
