#pragma once

#include <LyrCommon/LyrCommonTypes.h>
#include <LyrApi/LyrApiTypes.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace LyrApi {
namespace detail {

class FeatureSet;

struct ModuleInfo
{
    std::string id;
    std::string name;
    std::string model;
    std::string vendor;
    std::string version;
    std::string serialNumber;
    std::string path;
    // The enclosing module: a transport layer's ID for an interface, an interface's ID for a camera.
    std::string parentId;
    LyrTransportLayerType type = LyrTransportLayerTypeUnknown;
    // Streams only: the alignment every frame buffer needs.
    uint32_t bufferAlignment = 1;
};

// A module (transport layer, interface, local device, stream or camera) as the public objects
// see it: its identity and its features.
class ModuleCore
{
public:
    ModuleCore(ModuleInfo info, std::shared_ptr<FeatureSet> features);
    virtual ~ModuleCore();

    const ModuleInfo& Info() const { return m_Info; }
    const std::shared_ptr<FeatureSet>& Features() const { return m_pFeatures; }

    // Whether "operation" may run now: the SDK runs and no fault is injected for this module.
    virtual LyrErrorType Check(const char* operation) const;

    // The modules a settings file of this module holds, each with a section name, this module
    // first.
    virtual std::vector<std::pair<std::string, std::shared_ptr<FeatureSet>>> PersistedModules(uint32_t moduleFlags) const;

private:
    ModuleInfo m_Info;
    std::shared_ptr<FeatureSet> m_pFeatures;
};

} // namespace detail
} // namespace LyrApi
