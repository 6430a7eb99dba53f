#pragma once

#include <LyrApi/PersistableFeatureContainer.h>

#include <string>

namespace LyrApi {

// The host-side module of an open camera (the transport layer's view of the device). Valid while
// the camera is open; its features then fail with LyrErrorDeviceNotOpen. Thread-safe.
class LocalDevice : public PersistableFeatureContainer
{
public:
    // Created by the SDK only.
    explicit LocalDevice(std::shared_ptr<detail::ModuleCore> module);
    ~LocalDevice() override;

    LyrErrorType GetID(std::string& id) const;

private:
    std::shared_ptr<detail::ModuleCore> m_pModule;
};

} // namespace LyrApi
