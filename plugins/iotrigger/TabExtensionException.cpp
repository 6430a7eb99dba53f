/*
 * Holds the failing function, the message and the result code, and builds the what() text once, as
 * "function: message" in UTF-8.
 */
#include "TabExtensionException.h"

// m_What can use both strings because they are declared, and so initialized, before it.
TabExtensionException::TabExtensionException(const char* sFunction, const char* sMessage, TabExtensionResult result)
    : m_sFunction(sFunction != nullptr ? QString::fromUtf8(sFunction) : QString())
    , m_sMessage(sMessage != nullptr ? QString::fromUtf8(sMessage) : QString())
    , m_What((m_sFunction + ": " + m_sMessage).toUtf8())
    , m_Result(result)
{
}

TabExtensionResult TabExtensionException::Result() const
{
    return m_Result;
}

const QString& TabExtensionException::Function() const
{
    return m_sFunction;
}

const QString& TabExtensionException::Message() const
{
    return m_sMessage;
}

// Points into m_What, so it stays valid as long as the exception exists.
const char* TabExtensionException::what() const noexcept
{
    return m_What.constData();
}

// Always carries the not-supported result code.
TENotSupported::TENotSupported(const char* sFunction, const char* sMessage)
    : TabExtensionException(sFunction, sMessage, kNotSupported)
{
}
