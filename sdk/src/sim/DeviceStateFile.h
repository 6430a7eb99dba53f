#pragma once

#include "core/ParameterStore.h"

#include <LyrCommon/LyrCommonTypes.h>

#include <string>

namespace LyrApi {
namespace sim {

// What a simulated camera keeps between processes while the machine runs, as a real camera keeps
// its registers while it is powered: the values that differ from the camera's defaults, in a small
// file beside the camera's cross-process lock ($XDG_RUNTIME_DIR/lyrapi/<device>.state). A file
// that cannot be read is ignored with a line on standard error; it is replaced whole (temporary
// file, sync, rename), so a reader never sees half of one.
//
// LYR_SIM_STATE chooses: unset or "keep" keeps the values, "reset" forgets them when the SDK
// starts and keeps them from then on, "off" neither reads nor writes them.
class DeviceStateFile
{
public:
    enum class Mode { Keep, Reset, Off };

    static Mode ModeFromEnvironment();

    DeviceStateFile(std::string deviceId, std::string model);

    // The store's values right after the camera was built: what is not kept.
    void SetDefaults(const detail::ParameterStore& defaults) { m_Defaults = defaults; }

    // Applies the kept values that the store has under the same key and kind. Nothing when there
    // is no file or it is another model's (the scene changed).
    void Load(detail::ParameterStore& store) const;
    void Save(const detail::ParameterStore& store) const;

    // Removes every kept file; the number removed goes to "removed".
    static LyrErrorType RemoveAll(unsigned int& removed, std::string& message);

private:
    std::string Path() const;

    const std::string m_DeviceId;
    const std::string m_Model;
    detail::ParameterStore m_Defaults;
};

} // namespace sim
} // namespace LyrApi
