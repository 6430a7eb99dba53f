/*
 * Checks the parsed command line. Option values are converted and range-checked, and the number of
 * positional arguments is compared with what the command expects. Every failure is thrown as
 * CliError::usage, which names the option or quotes the command's synopsis.
 */
#include "Invocation.h"

#include "CliError.h"
#include "HelpText.h"

#include <cmath>

qint64 Invocation::integerOption(const QString& sOption, qint64 nDefault, qint64 nMinimum, qint64 nMaximum) const
{
    if (!has(sOption))
    {
        return nDefault;
    }
    bool bOk = false;
    // toLongLong parses base 10 here, so '0x10' and '1.5' are rejected. For example, '--count 0'
    // with a minimum of 1 throws.
    const qint64 nValue = option(sOption).toLongLong(&bOk);
    if (!bOk || nValue < nMinimum || nValue > nMaximum)
    {
        throw CliError::usage(QStringLiteral("--%1 must be a whole number from %2 to %3, not '%4'")
                                  .arg(sOption)
                                  .arg(nMinimum)
                                  .arg(nMaximum)
                                  .arg(option(sOption)));
    }
    return nValue;
}

double Invocation::secondsOption(const QString& sOption, double dDefault) const
{
    if (!has(sOption))
    {
        return dDefault;
    }
    bool bOk = false;
    const double dValue = option(sOption).toDouble(&bOk);
    // NaN and infinity are rejected by isfinite. The upper bound is one 365-day year: 86400 × 365
    // = 31 536 000 seconds.
    if (!bOk || !std::isfinite(dValue) || dValue <= 0.0 || dValue > 86400.0 * 365)
    {
        throw CliError::usage(
            QStringLiteral("--%1 must be a number of seconds above 0, not '%2'").arg(sOption, option(sOption)));
    }
    return dValue;
}

void Invocation::expectArguments(int nCount, bool bOrMore) const
{
    // With bOrMore, nCount is a minimum. For example, nCount 2 with one argument reports
    // 'Missing', and nCount 2 without bOrMore and three arguments reports 'Too many'.
    const bool bFits = bOrMore ? arguments.size() >= nCount : arguments.size() == nCount;
    if (!bFits)
    {
        throw CliError::usage(QStringLiteral("%1 arguments for '%2'. Usage: %3")
                                  .arg(arguments.size() < nCount ? QStringLiteral("Missing") : QStringLiteral("Too many"),
                                       command, HelpText::synopsis(command)));
    }
}
