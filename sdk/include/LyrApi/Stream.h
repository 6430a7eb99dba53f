#pragma once

#include <LyrApi/LyrApiExport.h>
#include <LyrApi/PersistableFeatureContainer.h>

#include <cstdint>
#include <string>

namespace LyrApi {

// One data stream of an open camera. Frames are announced, queued and captured through
// Camera's operations, which act on the camera's first stream. Thread-safe.
class LYRAPI_EXPORT Stream : public PersistableFeatureContainer
{
public:
    ~Stream() override;

    LyrErrorType GetID(std::string& id) const;
    // Byte alignment every frame buffer of this stream must have (at least 1).
    LyrErrorType GetStreamBufferAlignment(uint32_t& alignment) const;

private:
    friend class detail::ApiAccess;
    LYRAPI_INTERNAL explicit Stream(std::shared_ptr<detail::ModuleCore> module);

    std::shared_ptr<detail::ModuleCore> m_pModule;
};

} // namespace LyrApi
