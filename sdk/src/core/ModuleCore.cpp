/*
 * Gives every module its default gate and its default settings layout. Check fails with
 * ApiNotStarted when no SystemCore is running; otherwise the running system's fault injector
 * decides by operation name and module ID. PersistedModules ignores the flags and returns only
 * this module's features, under the section name "Module".
 */
#include "ModuleCore.h"

#include "SystemCore.h"

namespace LyrApi {
namespace detail {

ModuleCore::ModuleCore(ModuleInfo info, std::shared_ptr<FeatureSet> features)
    : m_Info(std::move(info))
    , m_pFeatures(std::move(features))
{
}

ModuleCore::~ModuleCore() = default;

LyrErrorType ModuleCore::Check(const char* operation) const
{
    SystemCore* core = SystemCore::Running();
    if (core == nullptr)
        return LyrErrorApiNotStarted;
    return core->Faults().Check(operation, m_Info.id);
}

std::vector<std::pair<std::string, std::shared_ptr<FeatureSet>>> ModuleCore::PersistedModules(uint32_t) const
{
    return {{"Module", m_pFeatures}};
}

} // namespace detail
} // namespace LyrApi
