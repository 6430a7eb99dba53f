#pragma once

#include <LyrApi/FeatureContainer.h>
#include <LyrApi/LyrApiExport.h>

#include <string>
#include <vector>

namespace LyrApi {

// A value of a settings file that LoadSettings did not apply, or that SaveSettings could not read.
struct LyrSettingsFailure
{
    std::string module;  // the file's module section, e.g. "Camera"
    std::string feature; // the feature's name
    LyrErrorType error = LyrErrorSuccess;
    // True when the check refused the file, so that no value of it was written.
    bool refusedBeforeWriting = false;
};

// A module whose writable feature values can be stored in and replayed from an XML file.
class LYRAPI_EXPORT PersistableFeatureContainer : public FeatureContainer
{
public:
    // Writes an XML document whose first element "CameraInfo" carries the attribute "Model",
    // followed by the writable features' values in replay order (selectors before the features
    // they select). The path is UTF-8. A null settings pointer means the defaults. The file is
    // written beside the target, synced and renamed over it, so that it is either the old file or
    // the whole new one. When a value cannot be read, the result is its code and the file at
    // filePath stays as it was.
    LyrErrorType SaveSettings(const char* filePath, const LyrFeaturePersistSettings* settings = nullptr);
    // As above; failures receives every value that could not be read, each feature once. With
    // writeIncomplete such a save still writes the file, without those values, and still returns
    // the first one's code.
    LyrErrorType SaveSettings(const char* filePath, const LyrFeaturePersistSettings* settings,
                              std::vector<LyrSettingsFailure>& failures, bool writeIncomplete = false);
    // Replays such a file. The whole file is checked first: a value that names an unknown feature
    // (LyrErrorNotFound), has the wrong type (LyrErrorWrongType), belongs to a read-only feature
    // (LyrErrorInvalidAccess), or is not a value of its feature (unreadable, an unknown entry, a
    // string too long, outside a range that does not follow other features: LyrErrorInvalidValue)
    // refuses the file before anything is written. A file that passes is applied as far as the
    // camera accepts it. The result is the first error (LyrErrorXml for a file that is not such a
    // document, LyrErrorNotFound for a missing file).
    LyrErrorType LoadSettings(const char* filePath, const LyrFeaturePersistSettings* settings = nullptr);
    // As above; failures receives every value that was refused by the check or not applied, in
    // file order, each feature once.
    LyrErrorType LoadSettings(const char* filePath, const LyrFeaturePersistSettings* settings,
                              std::vector<LyrSettingsFailure>& failures);

protected:
    // Only the SDK's own modules derive from it.
    LYRAPI_INTERNAL PersistableFeatureContainer(std::shared_ptr<detail::FeatureSet> features,
                                                std::shared_ptr<detail::ModuleCore> module);

private:
    std::shared_ptr<detail::ModuleCore> m_pModule;
};

} // namespace LyrApi
