#pragma once

#include <LyrCommon/LyrCommonTypes.h>
#include <LyrApi/LyrApiTypes.h>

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

    static LyrErrorType Save(const std::string& path, const std::string& model, const Modules& modules,
                             const LyrFeaturePersistSettings& settings);
    // Applies every value it can; the first failure's code is the result.
    static LyrErrorType Load(const std::string& path, const Modules& modules, const LyrFeaturePersistSettings& settings);
};

} // namespace detail
} // namespace LyrApi
