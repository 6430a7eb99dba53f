#pragma once

#include <cstdint>
#include <string>

namespace LyrApi {
namespace detail {

// The value one chunk feature had in a delivered frame.
struct ChunkValue
{
    enum class Type
    {
        Integer,
        Float,
        Boolean,
        Enumeration,
        String,
    };

    std::string name; // the feature's name, "Chunk" and the ChunkSelector entry by convention
    Type type = Type::Integer;
    int64_t integer = 0; // Integer, Boolean (0 or 1), and the value of an Enumeration's entry
    double real = 0.0;   // Float
    std::string text;    // String, and the name of an Enumeration's entry
};

} // namespace detail
} // namespace LyrApi
