/*
 * Builds CliError values and turns SDK results into them: usage errors get exit code 2 and SDK
 * code 0, failures get exit code 1 with the given code, and checkSdk throws a failure for any code
 * other than LyrErrorSuccess.
 */
#include "CliError.h"

#include <LyrApi/LyrApi.h>

CliError::CliError(ExitCode exitCode, const QString& sText, int nSdkCode)
    : m_ExitCode(exitCode)
    , m_sText(sText)
    , m_nSdkCode(nSdkCode)
{
}

CliError CliError::usage(const QString& sText)
{
    return CliError(ExitCode::Usage, sText);
}

CliError CliError::failed(const QString& sText, int nSdkCode)
{
    return CliError(ExitCode::Failed, sText, nSdkCode);
}

void checkSdk(int nCode, const QString& sText)
{
    if (nCode != LyrErrorSuccess)
    {
        throw CliError::failed(sText, nCode);
    }
}
