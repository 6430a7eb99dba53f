/*
 * Exposes one stream module to the application: its features go to the persistable container base,
 * and the getters read the module's info.
 */
#include <LyrApi/Stream.h>

#include "ModuleCore.h"

#include <utility>

namespace LyrApi {

Stream::Stream(std::shared_ptr<detail::ModuleCore> module)
    : PersistableFeatureContainer(module->Features(), module)
    , m_pModule(std::move(module))
{
}

Stream::~Stream() = default;

LyrErrorType Stream::GetID(std::string& id) const
{
    // A non-success code from the module's check is returned unchanged and leaves id untouched.
    if (const LyrErrorType error = m_pModule->Check("GetID"))
        return error;
    id = m_pModule->Info().id;
    return LyrErrorSuccess;
}

LyrErrorType Stream::GetStreamBufferAlignment(uint32_t& alignment) const
{
    if (const LyrErrorType error = m_pModule->Check("GetStreamBufferAlignment"))
        return error;
    alignment = m_pModule->Info().bufferAlignment;
    return LyrErrorSuccess;
}

} // namespace LyrApi
