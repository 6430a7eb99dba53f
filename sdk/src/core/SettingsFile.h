#pragma once

#include <LyrCommon/LyrCommonTypes.h>
#include <LyrApi/LyrApiTypes.h>
#include <LyrApi/PersistableFeatureContainer.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace LyrApi {
namespace detail {

class FeatureSet;

// Camera settings files: an XML document whose root element "CameraInfo" carries the model and
// holds per module the writable features' values in replay order (a selector's value before the
// values it selects, for every selector value).
class SettingsFile
{
public:
    using Modules = std::vector<std::pair<std::string, std::shared_ptr<FeatureSet>>>;

    // failures names every value that could not be read; the first one's code is the result.
    // The file at path is replaced only by a whole document, or, with writeIncomplete, by one
    // without those values; otherwise it stays as it was.
    static LyrErrorType Save(const std::string& path, const std::string& model, const Modules& modules,
                             const LyrFeaturePersistSettings& settings, std::vector<LyrSettingsFailure>& failures,
                             bool writeIncomplete);
    // Checks every value of the file against its feature and writes nothing when one is refused;
    // otherwise applies every value it can. The first failure's code is the result; failures
    // names each refused or unapplied value.
    static LyrErrorType Load(const std::string& path, const Modules& modules, const LyrFeaturePersistSettings& settings,
                             std::vector<LyrSettingsFailure>& failures);
};

} // namespace detail
} // namespace LyrApi
