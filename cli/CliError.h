#pragma once

#include <QString>

#include <exception>

// Exit status of `lyr`: scripts tell a failed operation from a wrong command line.
enum class ExitCode
{
    Success = 0,
    // The operation failed: an SDK error, a refused value, a timeout, no such camera.
    Failed = 1,
    // The command line is wrong: unknown command or option, missing or malformed argument.
    Usage = 2
};

// Why a command stopped. Thrown by the commands and reported once, on standard error, by main;
// nothing a command collected for standard output is printed then.
class CliError : public std::exception
{
public:
    // nSdkCode is the SDK's result that caused the failure, 0 when none did.
    CliError(ExitCode exitCode, const QString& sText, int nSdkCode = 0);

    static CliError usage(const QString& sText);
    static CliError failed(const QString& sText, int nSdkCode = 0);

    ExitCode exitCode() const { return m_ExitCode; }
    const QString& text() const { return m_sText; }
    int sdkCode() const { return m_nSdkCode; }
    const char* what() const noexcept override { return "lyr command failed"; }

private:
    ExitCode m_ExitCode;
    QString m_sText;
    int m_nSdkCode;
};

// Throws CliError::failed with the text and the code unless the code is success.
void checkSdk(int nCode, const QString& sText);
