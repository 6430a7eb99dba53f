/*
 * Implements the public local device over a ModuleCore, with its features persistable and GetID
 * gated by the module's Check.
 */
#include <LyrApi/LocalDevice.h>

#include "ModuleCore.h"

#include <utility>

namespace LyrApi {

LocalDevice::LocalDevice(std::shared_ptr<detail::ModuleCore> module)
    : PersistableFeatureContainer(module->Features(), module)
    , m_pModule(std::move(module))
{
}

LocalDevice::~LocalDevice() = default;

LyrErrorType LocalDevice::GetID(std::string& id) const
{
    if (const LyrErrorType error = m_pModule->Check("GetID"))
        return error;
    id = m_pModule->Info().id;
    return LyrErrorSuccess;
}

} // namespace LyrApi
