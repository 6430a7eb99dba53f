/*
 * Implements the public TransportLayer handle over a shared ModuleCore. Each getter first passes
 * its operation name to the module's Check and returns that error unchanged. Only on success does
 * it fill its output, either from the module's Info or from the system core's lists. On an error
 * the output parameter is left as it was.
 */
#include <LyrApi/TransportLayer.h>

#include "ApiAccess.h"
#include "ModuleCore.h"
#include "SystemCore.h"

#include <utility>

namespace LyrApi {

using detail::ModuleCore;

namespace {

// Shared by the string getters: returns the error from the module's Check for operation, or copies
// value into out and reports success.
LyrErrorType Text(const ModuleCore& module, const char* operation, std::string& out, const std::string& value)
{
    if (const LyrErrorType error = module.Check(operation))
        return error;
    out = value;
    return LyrErrorSuccess;
}

} // namespace

// Base classes are initialized before members, so module is still valid for Features() and for the
// base copy when m_pModule takes it by move.
TransportLayer::TransportLayer(std::shared_ptr<ModuleCore> module)
    : PersistableFeatureContainer(module->Features(), module)
    , m_pModule(std::move(module))
{
}

TransportLayer::~TransportLayer() = default;

LyrErrorType TransportLayer::GetID(std::string& id) const
{
    return Text(*m_pModule, "GetID", id, m_pModule->Info().id);
}

LyrErrorType TransportLayer::GetName(std::string& name) const
{
    return Text(*m_pModule, "GetName", name, m_pModule->Info().name);
}

LyrErrorType TransportLayer::GetModel(std::string& model) const
{
    return Text(*m_pModule, "GetModel", model, m_pModule->Info().model);
}

LyrErrorType TransportLayer::GetVendor(std::string& vendor) const
{
    return Text(*m_pModule, "GetVendor", vendor, m_pModule->Info().vendor);
}

LyrErrorType TransportLayer::GetVersion(std::string& version) const
{
    return Text(*m_pModule, "GetVersion", version, m_pModule->Info().version);
}

LyrErrorType TransportLayer::GetPath(std::string& path) const
{
    return Text(*m_pModule, "GetPath", path, m_pModule->Info().path);
}

LyrErrorType TransportLayer::GetType(LyrTransportLayerType& type) const
{
    if (const LyrErrorType error = m_pModule->Check("GetType"))
        return error;
    type = m_pModule->Info().type;
    return LyrErrorSuccess;
}

LyrErrorType TransportLayer::GetInterfaces(InterfacePtrVector& interfaces) const
{
    if (const LyrErrorType error = m_pModule->Check("GetInterfaces"))
        return error;
    // The interface list is not kept here but filtered by this module's ID in the system core, so
    // each call reflects what the driver has reported by then.
    interfaces = detail::ApiAccess::System().InterfacesOf(m_pModule->Info().id);
    return LyrErrorSuccess;
}

LyrErrorType TransportLayer::GetCameras(CameraPtrVector& cameras) const
{
    if (const LyrErrorType error = m_pModule->Check("GetCameras"))
        return error;
    // Cameras are looked up by this transport layer's ID in the same way as interfaces.
    cameras = detail::ApiAccess::System().CamerasOfTransportLayer(m_pModule->Info().id);
    return LyrErrorSuccess;
}

} // namespace LyrApi
