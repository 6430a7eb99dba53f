/*
 * Builds the helper exception, keeping null texts as empty strings; what() returns only the
 * message, not the function name or the error code.
 */
#include "lyr_transform_exception.h"

namespace Ovq
{
lyr_transform_exception::lyr_transform_exception(const char* sFunction, const char* sMessage, int nErrorCode)
    : m_Function(sFunction != nullptr ? sFunction : "")
    , m_Message(sMessage != nullptr ? sMessage : "")
    , m_ErrorCode(nErrorCode)
{
}

const char* lyr_transform_exception::what() const noexcept
{
    return m_Message.c_str();
}
} // namespace Ovq
