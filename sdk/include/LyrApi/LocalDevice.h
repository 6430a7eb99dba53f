#pragma once

#include <LyrApi/LyrApiExport.h>
#include <LyrApi/PersistableFeatureContainer.h>

#include <string>

namespace LyrApi {

// The host-side module of an open camera (the transport layer's view of the device). Valid while
// the camera is open; its features then fail with LyrErrorDeviceNotOpen. Thread-safe.
class LYRAPI_EXPORT LocalDevice : public PersistableFeatureContainer
{
public:
    ~LocalDevice() override;

    LyrErrorType GetID(std::string& id) const;

private:
    friend class detail::ApiAccess;
    LYRAPI_INTERNAL explicit LocalDevice(std::shared_ptr<detail::ModuleCore> module);

    std::shared_ptr<detail::ModuleCore> m_pModule;
};

} // namespace LyrApi
