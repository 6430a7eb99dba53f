#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// A GenICam description written the way cameras in the field write theirs: a category tree of
// controls, each built from register helpers (..._Int, ..._Max) and constants (..._Min,
// ..._Default), hundreds of constants nothing refers to, categories that are not implemented,
// event data and chunk features, a few controls outside every category, some of them invisible.
// It knows which features a client should offer.
struct RealisticDescription
{
    struct Shape
    {
        int userCategories = 10;
        int controlsPerCategory = 8;
        int unimplementedCategories = 3;
        // Constants outside every category that nothing refers to.
        int looseConstants = 300;
        // ChunkWidth, ChunkHeight, ChunkPixelFormat, ChunkOffsetX and ChunkOffsetY describe the
        // image of a chunk payload.
        bool chunkImageLayout = true;
    };

    static RealisticDescription Make(const Shape& shape);

    std::string xml;
    // Name and category of every feature a client offers, in order.
    std::vector<std::pair<std::string, std::string>> offered;
    std::vector<std::string> chunkFeatures;
    std::vector<std::string> eventFeatures;
    // Device memory the test camera starts with ("ADDRESS=HEXBYTES"): a 64 x 48 Mono8 image and
    // the limits of the controls.
    std::vector<std::string> pokes;

    static constexpr uint32_t kChunkImageId = 0x3001;
    static constexpr uint32_t kChunkTimestampId = 0x3002;
    static constexpr uint32_t kChunkExposureId = 0x3003;
    static constexpr uint32_t kExposureEndEventId = 0x9001;
};
