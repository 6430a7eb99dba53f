#pragma once

#include <LyrApi/FeatureContainer.h>
#include <LyrApi/LyrApiExport.h>

namespace LyrApi {

// A module whose writable feature values can be stored in and replayed from an XML file.
class LYRAPI_EXPORT PersistableFeatureContainer : public FeatureContainer
{
public:
    // Writes an XML document whose first element "CameraInfo" carries the attribute "Model",
    // followed by the writable features' values in replay order (selectors before the features
    // they select). The path is UTF-8. A null settings pointer means the defaults.
    LyrErrorType SaveSettings(const char* filePath, const LyrFeaturePersistSettings* settings = nullptr);
    // Replays such a file: applies every value it can and returns the first error (LyrErrorXml for
    // a file that is not such a document, LyrErrorNotFound for a missing file).
    LyrErrorType LoadSettings(const char* filePath, const LyrFeaturePersistSettings* settings = nullptr);

protected:
    // Only the SDK's own modules derive from it.
    LYRAPI_INTERNAL PersistableFeatureContainer(std::shared_ptr<detail::FeatureSet> features,
                                                std::shared_ptr<detail::ModuleCore> module);

private:
    std::shared_ptr<detail::ModuleCore> m_pModule;
};

} // namespace LyrApi
