/*
 * Converts between camera feature values and text or JSON. describe gathers a feature's metadata
 * once into a Description, and every other function takes that Description to choose its handling
 * by data type. valueText and valueJson read the current value, rangeText shows the limits or the
 * available enumeration entries, and write parses text, sets the value and reads it back. Integer
 * features with an IPv4 or MAC representation are shown and parsed as addresses. SDK errors are
 * raised as CliError through checkSdk with a message naming the feature.
 */
#include "FeatureText.h"

#include "CliError.h"
#include "Helper.h"

#include <QStringList>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace FeatureText
{
namespace
{
bool isIPv4(const Description& description)
{
    // Helper::needsIPv4Format decides from both the feature name and its representation.
    return Helper::needsIPv4Format(description.sName, description.sRepresentation.toStdString());
}

bool isMAC(const Description& description)
{
    // MAC addresses are recognised by the representation alone.
    return description.sRepresentation == QLatin1String("MACAddress");
}

// std::to_chars without a precision writes the shortest text that reads back as the same double,
// so 0.1 prints as "0.1". 64 characters cover any double in this form.
QString shortestText(double dValue)
{
    char buffer[64];
    const std::to_chars_result result = std::to_chars(buffer, buffer + sizeof(buffer), dValue);
    return QString::fromLatin1(buffer, static_cast<int>(result.ptr - buffer));
}

// Writes two lowercase hex digits per byte with no separators: {0x0A, 0xFF} gives "0aff". An empty
// vector gives an empty string.
QString bytesText(const std::vector<uint8_t>& bytes)
{
    QString sText;
    for (const uint8_t byte : bytes)
    {
        sText += QStringLiteral("%1").arg(byte, 2, 16, QLatin1Char('0'));
    }
    return sText;
}

QString readFailed(const Description& description)
{
    return QStringLiteral("Cannot read %1").arg(description.sName);
}

// Returns the error rather than throwing it, so the callers write `throw notAValue(...)`.
CliError notAValue(const Description& description, const QString& sValue, const QString& sExpected)
{
    return CliError::usage(QStringLiteral("'%1' is no value for %2: %3 expected").arg(sValue, description.sName, sExpected));
}

qint64 parseInteger(const Description& description, const QString& sValue)
{
    // Dotted text is read as an address only for IPv4 features. Elsewhere it fails the integer
    // parse below. A negative result from the helper means the text was not an address.
    if (isIPv4(description) && sValue.contains(QLatin1Char('.')))
    {
        const qint64 nAddress = Helper::StringToIPv4(sValue);
        if (nAddress < 0)
        {
            throw notAValue(description, sValue, QStringLiteral("an IPv4 address"));
        }
        return nAddress;
    }
    // MAC text is recognised by ':' or '-' separators. Plain digits still go through the integer
    // parse.
    if (isMAC(description) && (sValue.contains(QLatin1Char(':')) || sValue.contains(QLatin1Char('-'))))
    {
        const qint64 nAddress = Helper::StringToMAC(sValue);
        if (nAddress < 0)
        {
            throw notAValue(description, sValue, QStringLiteral("a MAC address"));
        }
        return nAddress;
    }
    bool bOk = false;
    const bool bHex = sValue.startsWith(QLatin1String("0x"), Qt::CaseInsensitive);
    // "0x1F" gives 31 and "-5" gives -5. "1F" without its prefix fails, as does an empty value.
    const qint64 nValue = bHex ? sValue.mid(2).toLongLong(&bOk, 16) : sValue.toLongLong(&bOk, 10);
    if (!bOk)
    {
        throw notAValue(description, sValue, QStringLiteral("an integer"));
    }
    return nValue;
}

bool parseBool(const Description& description, const QString& sValue)
{
    // The comparison ignores case, so "ON", "True" and "0" are all accepted.
    const QString sLower = sValue.toLower();
    if (sLower == QLatin1String("true") || sLower == QLatin1String("1") || sLower == QLatin1String("on"))
    {
        return true;
    }
    if (sLower == QLatin1String("false") || sLower == QLatin1String("0") || sLower == QLatin1String("off"))
    {
        return false;
    }
    throw notAValue(description, sValue, QStringLiteral("true or false"));
}

std::vector<uint8_t> parseBytes(const Description& description, const QString& sValue)
{
    QString sDigits = sValue;
    // Spaces are dropped before the prefix check: "0x0a ff" becomes "0aff" and gives {0x0A, 0xFF}.
    sDigits.remove(QLatin1Char(' '));
    if (sDigits.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
    {
        sDigits = sDigits.mid(2);
    }
    std::vector<uint8_t> bytes;
    // An odd digit count is refused before any pair is read. An empty value gives an empty vector
    // and passes.
    bool bOk = sDigits.size() % 2 == 0;
    // The loop stops at the first pair that is not hex, and the check below then throws.
    for (int i = 0; bOk && i < sDigits.size(); i += 2)
    {
        bytes.push_back(static_cast<uint8_t>(sDigits.mid(i, 2).toUInt(&bOk, 16)));
    }
    if (!bOk)
    {
        throw notAValue(description, sValue, QStringLiteral("hexadecimal bytes"));
    }
    return bytes;
}

// The camera took another value than the one written: rounded to its increment or clamped.
[[noreturn]] void keptOther(const Description& description, const QString& sWritten, const QString& sTaken)
{
    throw CliError::failed(QStringLiteral("%1=%2: the camera took %3 instead").arg(description.sName, sWritten, sTaken),
                           LyrErrorInvalidValue);
}
} // namespace

Description describe(const LyrApi::FeaturePtr& feature)
{
    Description description;
    std::string text;
    // A failed getter leaves its string empty. The shared `text` is copied only on success, so a
    // failed call never leaves a previous feature's text behind.
    if (feature->GetName(text) == LyrErrorSuccess)
    {
        description.sName = QString::fromStdString(text);
    }
    if (feature->GetCategory(text) == LyrErrorSuccess)
    {
        description.sCategory = QString::fromStdString(text);
    }
    if (feature->GetRepresentation(text) == LyrErrorSuccess)
    {
        description.sRepresentation = QString::fromStdString(text);
    }
    if (feature->GetUnit(text) == LyrErrorSuccess)
    {
        description.sUnit = QString::fromStdString(text);
    }
    // The return codes of these four getters are dropped, so a failed query leaves the field as
    // the Description held it.
    static_cast<void>(feature->GetDataType(description.type));
    static_cast<void>(feature->GetVisibility(description.visibility));
    static_cast<void>(feature->IsReadable(description.bReadable));
    static_cast<void>(feature->IsWritable(description.bWritable));
    return description;
}

QString typeName(LyrApi::LyrFeatureDataType type)
{
    switch (type)
    {
    case LyrApi::LyrFeatureDataInt: return QStringLiteral("integer");
    case LyrApi::LyrFeatureDataFloat: return QStringLiteral("float");
    case LyrApi::LyrFeatureDataEnum: return QStringLiteral("enumeration");
    case LyrApi::LyrFeatureDataString: return QStringLiteral("string");
    case LyrApi::LyrFeatureDataBool: return QStringLiteral("boolean");
    case LyrApi::LyrFeatureDataCommand: return QStringLiteral("command");
    case LyrApi::LyrFeatureDataRaw: return QStringLiteral("raw");
    default: return QStringLiteral("unknown");
    }
}

QString accessName(const Description& description)
{
    if (description.bReadable && description.bWritable)
    {
        return QStringLiteral("RW");
    }
    if (description.bReadable)
    {
        return QStringLiteral("RO");
    }
    // A feature that is neither readable nor writable is shown as NA.
    return description.bWritable ? QStringLiteral("WO") : QStringLiteral("NA");
}

QString valueText(const LyrApi::FeaturePtr& feature, const Description& description)
{
    switch (description.type)
    {
    case LyrApi::LyrFeatureDataInt:
    {
        int64_t nValue = 0;
        checkSdk(feature->GetValue(nValue), readFailed(description));
        // IPv4 is checked before MAC, so a feature matching both prints as IPv4.
        if (isIPv4(description))
        {
            return Helper::IPv4ToString(nValue);
        }
        return isMAC(description) ? Helper::MACToString(nValue) : QString::number(nValue);
    }
    case LyrApi::LyrFeatureDataFloat:
    {
        double dValue = 0.0;
        checkSdk(feature->GetValue(dValue), readFailed(description));
        return shortestText(dValue);
    }
    case LyrApi::LyrFeatureDataBool:
    {
        bool bValue = false;
        checkSdk(feature->GetValue(bValue), readFailed(description));
        return bValue ? QStringLiteral("true") : QStringLiteral("false");
    }
    case LyrApi::LyrFeatureDataEnum:
    case LyrApi::LyrFeatureDataString:
    {
        std::string value;
        checkSdk(feature->GetValue(value), readFailed(description));
        return QString::fromStdString(value);
    }
    case LyrApi::LyrFeatureDataRaw:
    {
        std::vector<uint8_t> bytes;
        checkSdk(feature->GetValue(bytes), readFailed(description));
        return bytesText(bytes);
    }
    // Both valueText and write send commands to `lyr run`, the first as a failure and the second
    // as a usage error.
    case LyrApi::LyrFeatureDataCommand:
        throw CliError::failed(QStringLiteral("%1 is a command and has no value; 'lyr run' executes it").arg(description.sName),
                               LyrErrorWrongType);
    default:
        throw CliError::failed(QStringLiteral("%1 has a type lyr cannot read").arg(description.sName), LyrErrorWrongType);
    }
}

nlohmann::json valueJson(const LyrApi::FeaturePtr& feature, const Description& description)
{
    switch (description.type)
    {
    case LyrApi::LyrFeatureDataInt:
    {
        // Addresses go into JSON as the same strings the text shows, which costs a second read
        // through valueText.
        if (isIPv4(description) || isMAC(description))
        {
            return valueText(feature, description).toStdString();
        }
        int64_t nValue = 0;
        checkSdk(feature->GetValue(nValue), readFailed(description));
        return nValue;
    }
    case LyrApi::LyrFeatureDataFloat:
    {
        double dValue = 0.0;
        checkSdk(feature->GetValue(dValue), readFailed(description));
        // NaN and infinities become null because JSON numbers cannot hold them.
        return std::isfinite(dValue) ? nlohmann::json(dValue) : nlohmann::json(nullptr);
    }
    case LyrApi::LyrFeatureDataBool:
    {
        bool bValue = false;
        checkSdk(feature->GetValue(bValue), readFailed(description));
        return bValue;
    }
    default:
        // Enumerations, strings and raw bytes go out as their text. Commands and unknown types
        // throw through valueText.
        return valueText(feature, description).toStdString();
    }
}

QString rangeText(const LyrApi::FeaturePtr& feature, const Description& description)
{
    if (description.type == LyrApi::LyrFeatureDataInt)
    {
        int64_t nMinimum = 0;
        int64_t nMaximum = 0;
        int64_t nIncrement = 1;
        // A failed range query gives no range text. The increment is shown only when it can be
        // read and is above 1, for example "0..100 step 4".
        if (feature->GetRange(nMinimum, nMaximum) != LyrErrorSuccess)
        {
            return QString();
        }
        const QString sRange = QStringLiteral("%1..%2").arg(nMinimum).arg(nMaximum);
        return feature->GetIncrement(nIncrement) == LyrErrorSuccess && nIncrement > 1
                   ? sRange + QStringLiteral(" step %1").arg(nIncrement)
                   : sRange;
    }
    if (description.type == LyrApi::LyrFeatureDataFloat)
    {
        double dMinimum = 0.0;
        double dMaximum = 0.0;
        if (feature->GetRange(dMinimum, dMaximum) != LyrErrorSuccess)
        {
            return QString();
        }
        // Float ranges have no step part.
        return shortestText(dMinimum) + QStringLiteral("..") + shortestText(dMaximum);
    }
    if (description.type == LyrApi::LyrFeatureDataEnum)
    {
        LyrApi::StringVector entries;
        // Only the entries that are available now are listed, joined by '|', for example
        // "Off|Once|Continuous". An entry whose check fails is left out.
        if (feature->GetValues(entries) != LyrErrorSuccess)
        {
            return QString();
        }
        QStringList available;
        for (const std::string& entry : entries)
        {
            bool bAvailable = false;
            if (feature->IsValueAvailable(entry.c_str(), bAvailable) == LyrErrorSuccess && bAvailable)
            {
                available.append(QString::fromStdString(entry));
            }
        }
        return available.join(QLatin1Char('|'));
    }
    // Other types have no range text.
    return QString();
}

void write(const LyrApi::FeaturePtr& feature, const Description& description, const QString& sValue)
{
    // One message is built for a refused SetValue of any type.
    const QString sRefused = QStringLiteral("Cannot set %1 to %2").arg(description.sName, sValue);
    switch (description.type)
    {
    case LyrApi::LyrFeatureDataInt:
    {
        const qint64 nValue = parseInteger(description, sValue);
        checkSdk(feature->SetValue(static_cast<int64_t>(nValue)), sRefused);
        int64_t nTaken = 0;
        checkSdk(feature->GetValue(nTaken), readFailed(description));
        // The value read back must equal the one written exactly. Writing 101 and reading back 100
        // throws "the camera took 100 instead".
        if (nTaken != nValue)
        {
            keptOther(description, sValue, valueText(feature, description));
        }
        return;
    }
    case LyrApi::LyrFeatureDataFloat:
    {
        bool bOk = false;
        const double dValue = sValue.toDouble(&bOk);
        if (!bOk || !std::isfinite(dValue))
        {
            throw notAValue(description, sValue, QStringLiteral("a number"));
        }
        checkSdk(feature->SetValue(dValue), sRefused);
        double dTaken = 0.0;
        checkSdk(feature->GetValue(dTaken), readFailed(description));
        // The tolerance is relative, 1e-9 of the value, but never below 1e-9 absolute: writing
        // 1000 allows a readback off by up to 1e-6.
        if (std::fabs(dTaken - dValue) > 1e-9 * std::max(1.0, std::fabs(dValue)))
        {
            keptOther(description, sValue, shortestText(dTaken));
        }
        return;
    }
    case LyrApi::LyrFeatureDataBool:
    {
        const bool bValue = parseBool(description, sValue);
        checkSdk(feature->SetValue(bValue), sRefused);
        bool bTaken = false;
        checkSdk(feature->GetValue(bTaken), readFailed(description));
        if (bTaken != bValue)
        {
            keptOther(description, sValue, bTaken ? QStringLiteral("true") : QStringLiteral("false"));
        }
        return;
    }
    case LyrApi::LyrFeatureDataEnum:
    case LyrApi::LyrFeatureDataString:
    {
        checkSdk(feature->SetValue(sValue.toUtf8().constData()), sRefused);
        const QString sTaken = valueText(feature, description);
        // The comparison is exact, so an enumeration written as "off" that reads back as "Off"
        // counts as another value.
        if (sTaken != sValue)
        {
            keptOther(description, sValue, sTaken);
        }
        return;
    }
    case LyrApi::LyrFeatureDataRaw:
    {
        const std::vector<uint8_t> bytes = parseBytes(description, sValue);
        checkSdk(feature->SetValue(bytes), sRefused);
        std::vector<uint8_t> taken;
        checkSdk(feature->GetValue(taken), readFailed(description));
        // Raw values must come back byte for byte. The kept value is reported in the same hex form
        // that valueText uses.
        if (taken != bytes)
        {
            keptOther(description, sValue, bytesText(taken));
        }
        return;
    }
    case LyrApi::LyrFeatureDataCommand:
        throw CliError::usage(QStringLiteral("%1 is a command; 'lyr run' executes it").arg(description.sName));
    default:
        throw CliError::failed(QStringLiteral("%1 has a type lyr cannot write").arg(description.sName), LyrErrorWrongType);
    }
}
} // namespace FeatureText
