#pragma once

#include <QString>

#include <cstdint>
#include <exception>

using TabExtensionResult = int32_t;

// Thrown while a tab is built, and turned into get's result code by the plug-in object.
class TabExtensionException : public std::exception
{
public:
    static constexpr TabExtensionResult kNotSupported = 4;

    // A null text leaves the matching text empty.
    TabExtensionException(const char* sFunction, const char* sMessage, TabExtensionResult result);

    TabExtensionResult Result() const;
    const QString& Function() const;
    const QString& Message() const;
    const char* what() const noexcept override;

private:
    QString m_sFunction;
    QString m_sMessage;
    QByteArray m_What;
    TabExtensionResult m_Result;
};

// The camera offers none of the features the tab needs.
class TENotSupported : public TabExtensionException
{
public:
    TENotSupported(const char* sFunction, const char* sMessage);
};
