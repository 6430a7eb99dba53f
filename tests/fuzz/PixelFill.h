#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

// Fills a pixel buffer with the input's bytes over and over (with a fixed ramp when there are
// none), so that short inputs still give images whose every byte is set.
inline void fillWithPattern(std::vector<uint8_t> pattern, uint8_t* buffer, uint64_t size)
{
    if (pattern.empty())
    {
        pattern.resize(251);
        for (size_t i = 0; i < pattern.size(); ++i)
        {
            pattern[i] = static_cast<uint8_t>(i * 37);
        }
    }
    for (uint64_t done = 0; done < size; done += pattern.size())
    {
        std::memcpy(buffer + done, pattern.data(), std::min<uint64_t>(pattern.size(), size - done));
    }
}
