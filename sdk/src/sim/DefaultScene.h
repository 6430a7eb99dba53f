#pragma once

namespace LyrApi {
namespace sim {

// The built-in scene, written in the scene file format.
class DefaultScene
{
public:
    static const char* Json();
};

} // namespace sim
} // namespace LyrApi
