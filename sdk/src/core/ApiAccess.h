#pragma once

#include <LyrApi/Feature.h>
#include <LyrApi/Frame.h>

#include <memory>
#include <utility>

namespace LyrApi {
namespace detail {

class SystemCore;

// The SDK's own way into its public objects: it creates them and reaches the inner parts they
// keep private, so that no program can, and the shared library exports none of it.
class ApiAccess
{
public:
    template <typename Object, typename... Arguments>
    static std::shared_ptr<Object> Create(Arguments&&... arguments)
    {
        return std::shared_ptr<Object>(new Object(std::forward<Arguments>(arguments)...));
    }

    // The core of the process's LyrSystem, which lives as long as the process.
    static SystemCore& System();
    static FrameCore& Core(Frame& frame) { return *frame.m_pCore; }
    static const std::shared_ptr<FeatureNode>& Node(const Feature& feature) { return feature.m_pNode; }
};

} // namespace detail
} // namespace LyrApi
