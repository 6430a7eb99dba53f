/*
 * Decides from the SDK's running state, the retirement flag and the opener counts whether a
 * module's or a device's features may be read or written now.
 */
#include "AccessContext.h"

#include "SystemCore.h"

#include <utility>

namespace LyrApi {
namespace detail {

AccessContext::AccessContext(Kind kind, std::string ownerId)
    : m_Kind(kind)
    , m_OwnerId(std::move(ownerId))
{
}

LyrErrorType AccessContext::CheckRead() const
{
    if (!SystemCore::IsRunning())
        return LyrErrorApiNotStarted;
    // Retirement is checked before openness: a retired module reports NotFound, a retired device
    // DeviceNotOpen.
    if (m_Retired.load())
        return m_Kind == Kind::Device ? LyrErrorDeviceNotOpen : LyrErrorNotFound;
    if (m_Kind == Kind::Device && !IsOpen())
        return LyrErrorDeviceNotOpen;
    return LyrErrorSuccess;
}

LyrErrorType AccessContext::CheckWrite() const
{
    const LyrErrorType error = CheckRead();
    if (error != LyrErrorSuccess)
        return error;
    if (m_Kind == Kind::Device && !HasFullOpener())
        return LyrErrorInvalidAccess;
    return LyrErrorSuccess;
}

void AccessContext::Retire()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Retired = true;
}

// Any mode other than LyrAccessModeRead counts as a full opener.
void AccessContext::AddOpener(LyrAccessModeType mode)
{
    (mode == LyrAccessModeRead ? m_ReadOpeners : m_FullOpeners)++;
}

void AccessContext::RemoveOpener(LyrAccessModeType mode)
{
    (mode == LyrAccessModeRead ? m_ReadOpeners : m_FullOpeners)--;
}

} // namespace detail
} // namespace LyrApi
