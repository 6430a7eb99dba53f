/*
 * Implements the public view of an interface module. Its features come from the module's
 * FeatureSet through PersistableFeatureContainer. Each getter first runs the module's Check, which
 * fails when the SDK is not running or a fault is injected for that operation, and only then
 * reads. The transport layer and the cameras are looked up in the running system by the module's
 * parentId and id.
 */
#include <LyrApi/Interface.h>

#include "ApiAccess.h"
#include "ModuleCore.h"
#include "SystemCore.h"

#include <utility>

namespace LyrApi {

Interface::Interface(std::shared_ptr<detail::ModuleCore> module)
    : PersistableFeatureContainer(module->Features(), module)
    , m_pModule(std::move(module))
{
}

Interface::~Interface() = default;

LyrErrorType Interface::GetID(std::string& id) const
{
    if (const LyrErrorType error = m_pModule->Check("GetID"))
        return error;
    id = m_pModule->Info().id;
    return LyrErrorSuccess;
}

LyrErrorType Interface::GetName(std::string& name) const
{
    if (const LyrErrorType error = m_pModule->Check("GetName"))
        return error;
    name = m_pModule->Info().name;
    return LyrErrorSuccess;
}

LyrErrorType Interface::GetType(LyrInterfaceType& type) const
{
    if (const LyrErrorType error = m_pModule->Check("GetType"))
        return error;
    type = m_pModule->Info().type;
    return LyrErrorSuccess;
}

LyrErrorType Interface::GetTransportLayer(TransportLayerPtr& transportLayer) const
{
    if (const LyrErrorType error = m_pModule->Check("GetTransportLayer"))
        return error;
    TransportLayerPtr found = detail::ApiAccess::System().TransportLayerById(m_pModule->Info().parentId);
    // On NotFound the caller's pointer is left as it was.
    if (!found)
        return LyrErrorNotFound;
    transportLayer = std::move(found);
    return LyrErrorSuccess;
}

LyrErrorType Interface::GetCameras(CameraPtrVector& cameras) const
{
    if (const LyrErrorType error = m_pModule->Check("GetCameras"))
        return error;
    // A list with no cameras still counts as success.
    cameras = detail::ApiAccess::System().CamerasOfInterface(m_pModule->Info().id);
    return LyrErrorSuccess;
}

} // namespace LyrApi
