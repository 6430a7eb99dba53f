#pragma once

#include <LyrApi/LyrApiExport.h>
#include <LyrApi/PersistableFeatureContainer.h>

#include <string>

namespace LyrApi {

// A transport-layer module (one technology driver). Its features are readable without opening
// anything. Thread-safe.
class LYRAPI_EXPORT TransportLayer : public PersistableFeatureContainer
{
public:
    ~TransportLayer() override;

    LyrErrorType GetID(std::string& id) const;
    LyrErrorType GetName(std::string& name) const;
    LyrErrorType GetModel(std::string& model) const;
    LyrErrorType GetVendor(std::string& vendor) const;
    LyrErrorType GetVersion(std::string& version) const;
    // Unique key of the transport layer within the system.
    LyrErrorType GetPath(std::string& path) const;
    LyrErrorType GetType(LyrTransportLayerType& type) const;
    LyrErrorType GetInterfaces(InterfacePtrVector& interfaces) const;
    LyrErrorType GetCameras(CameraPtrVector& cameras) const;

private:
    friend class detail::ApiAccess;
    LYRAPI_INTERNAL explicit TransportLayer(std::shared_ptr<detail::ModuleCore> module);

    std::shared_ptr<detail::ModuleCore> m_pModule;
};

} // namespace LyrApi
