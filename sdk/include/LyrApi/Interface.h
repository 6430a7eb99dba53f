#pragma once

#include <LyrApi/LyrApiExport.h>
#include <LyrApi/PersistableFeatureContainer.h>

#include <string>

namespace LyrApi {

// An interface module (one network port, host controller or CSI-2 port) of a transport layer.
// Its features are readable without opening anything. Thread-safe.
class LYRAPI_EXPORT Interface : public PersistableFeatureContainer
{
public:
    ~Interface() override;

    LyrErrorType GetID(std::string& id) const;
    LyrErrorType GetName(std::string& name) const;
    LyrErrorType GetType(LyrInterfaceType& type) const;
    LyrErrorType GetTransportLayer(TransportLayerPtr& transportLayer) const;
    LyrErrorType GetCameras(CameraPtrVector& cameras) const;

private:
    friend class detail::ApiAccess;
    LYRAPI_INTERNAL explicit Interface(std::shared_ptr<detail::ModuleCore> module);

    std::shared_ptr<detail::ModuleCore> m_pModule;
};

} // namespace LyrApi
