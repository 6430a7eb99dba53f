/*
 * Gives a module's feature container saving and loading of settings files through SettingsFile.
 * All four methods follow the same steps: failures are cleared first, a null path is rejected,
 * ModuleCore::Check gates the call, and null settings become a default-constructed
 * LyrFeaturePersistSettings. The modules handled are those PersistedModules selects from the
 * persist flags.
 */
#include <LyrApi/PersistableFeatureContainer.h>

#include "ModuleCore.h"
#include "SettingsFile.h"

#include <utility>

namespace LyrApi {

PersistableFeatureContainer::PersistableFeatureContainer(std::shared_ptr<detail::FeatureSet> features,
                                                         std::shared_ptr<detail::ModuleCore> module)
    : FeatureContainer(std::move(features))
    , m_pModule(std::move(module))
{
}

LyrErrorType PersistableFeatureContainer::SaveSettings(const char* filePath, const LyrFeaturePersistSettings* settings)
{
    // The failure list is discarded here; only the returned code remains.
    std::vector<LyrSettingsFailure> failures;
    return SaveSettings(filePath, settings, failures);
}

LyrErrorType PersistableFeatureContainer::SaveSettings(const char* filePath, const LyrFeaturePersistSettings* settings,
                                                       std::vector<LyrSettingsFailure>& failures, bool writeIncomplete)
{
    // Cleared before any early return, so no entries from an earlier call remain.
    failures.clear();
    if (filePath == nullptr)
        return LyrErrorBadParameter;
    if (const LyrErrorType error = m_pModule->Check("SaveSettings"))
        return error;
    const LyrFeaturePersistSettings options = settings != nullptr ? *settings : LyrFeaturePersistSettings();
    // The model is written as an attribute of the root element.
    return detail::SettingsFile::Save(filePath, m_pModule->Info().model, m_pModule->PersistedModules(options.modulePersistFlags),
                                      options, failures, writeIncomplete);
}

LyrErrorType PersistableFeatureContainer::LoadSettings(const char* filePath, const LyrFeaturePersistSettings* settings)
{
    std::vector<LyrSettingsFailure> failures;
    return LoadSettings(filePath, settings, failures);
}

LyrErrorType PersistableFeatureContainer::LoadSettings(const char* filePath, const LyrFeaturePersistSettings* settings,
                                                       std::vector<LyrSettingsFailure>& failures)
{
    failures.clear();
    if (filePath == nullptr)
        return LyrErrorBadParameter;
    if (const LyrErrorType error = m_pModule->Check("LoadSettings"))
        return error;
    const LyrFeaturePersistSettings options = settings != nullptr ? *settings : LyrFeaturePersistSettings();
    // No model is passed, so the model in the file is not compared on load.
    return detail::SettingsFile::Load(filePath, m_pModule->PersistedModules(options.modulePersistFlags), options,
                                      failures);
}

} // namespace LyrApi
