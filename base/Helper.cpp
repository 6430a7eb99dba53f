/*
 * Converts between the viewer's texts and its values: dotted IPv4 and colon- or dash-separated MAC
 * text to and from the packed integers the header describes, SDK return codes to fixed texts,
 * pixel formats to names and feature values to display strings. Both address parsers end in
 * accumulateBytes, so a part outside byte range fails the same way for either kind, while the
 * formatters only shift and mask bytes out of the integer. The return-code table and the name
 * lists are function-local statics built on first use and only read afterwards, so the functions
 * share no state that changes.
 */
#include "Helper.h"

#include <LyrCommon/LyrPixelFormats.h>

#include <QCoreApplication>
#include <QHash>
#include <QRegularExpression>
#include <QStringList>

#include <vector>

namespace Helper
{
namespace
{
// Reads parts as numbers of the given base and accumulates them byte by byte. Any part that is
// not a number or does not fit in a byte makes the whole text invalid: a silently wrapped part
// would address a different device than the one typed.
qint64 accumulateBytes(const QStringList& parts, int nBase)
{
    qint64 nResult = 0;
    for (const QString& sPart : parts)
    {
        bool bOk = false;
        // An empty part also fails this read, so a doubled separator as in "1..2.3" makes the
        // whole text invalid.
        const uint nValue = sPart.toUInt(&bOk, nBase);
        if (!bOk || nValue > 255)
        {
            return -1;
        }
        nResult = nResult * 256 + nValue;
    }
    return nResult;
}

const QHash<int, QString>& returnCodeTexts()
{
    // Built once on the first call; C++ makes the initialisation of a function-local static
    // thread-safe, so threads that format at the same time share one table that is only read.
    static const QHash<int, QString> texts{
        {0, QStringLiteral("(No error)")},
        {-1, QStringLiteral("(Unexpected fault in Lyr API or driver)")},
        {-2, QStringLiteral("(LyrStartup() was not called before the current command)")},
        {-3, QStringLiteral("(The designated instance (camera, feature etc.) cannot be found)")},
        {-4, QStringLiteral("(The given handle is not valid)")},
        {-5, QStringLiteral("(Device was not opened for usage)")},
        {-6, QStringLiteral("(Operation is invalid with the current access mode)")},
        {-7, QStringLiteral("(One of the parameters was invalid (usually an illegal pointer))")},
        {-8, QStringLiteral("(The given struct size is not valid for this version of the API)")},
        {-9, QStringLiteral("(More data was returned in a string/list than space was provided)")},
        {-10, QStringLiteral("(The feature type for this access function was wrong)")},
        {-11, QStringLiteral("(The value was not valid; either out of bounds or not an increment of the minimum)")},
        {-12, QStringLiteral("(Timeout during wait)")},
        {-13, QStringLiteral("(Other error)")},
        {-14, QStringLiteral("(Resources not available (e.g memory))")},
        {-15, QStringLiteral("(Call is invalid in the current context (e.g callback))")},
        {-16, QStringLiteral("(No transport layers were found)")},
        {-17, QStringLiteral("(API feature is not implemented)")},
        {-18, QStringLiteral("(API feature is not supported)")},
        {-19, QStringLiteral("(A multiple register read or write was partially completed)")},
        {-20, QStringLiteral("(Low level IO error in transport layer)")},
        {-21, QStringLiteral("(The valid value set could not be retrieved, since the feature does not provide this property)")},
        {-22, QStringLiteral("(Unspecified GenTL runtime error)")},
        {-23, QStringLiteral("(Unspecified runtime error)")},
        {-24, QStringLiteral("(The responsible module/entity is busy executing actions)")},
        {-25, QStringLiteral("(The function has no data to work on)")},
        {-26, QStringLiteral("(An error occurred parsing a buffer containing chunk data)")},
        {-27, QStringLiteral("(Something is already in use)")},
        {-28, QStringLiteral("(Error condition unknown)")},
        {-29, QStringLiteral("(Error parsing XML)")},
        {-30, QStringLiteral("(Something is not available)")},
        {-31, QStringLiteral("(Something is not initialized)")},
        {-32, QStringLiteral("(The given address is out of range or invalid for internal reasons)")},
        {-33, QStringLiteral("(Something has already been done)")},
        {-34, QStringLiteral("(A frame expected to contain chunk data does not contain chunk data)")},
        {-35, QStringLiteral("(A callback provided by the user threw an exception)")},
        {-36, QStringLiteral("(The XML for the module is currently not loaded; the module could be in the wrong state or the XML could not be retrieved or could not be parsed properly)")},
        {-37, QStringLiteral("(A required transport layer could not be found or loaded)")},
        {-39, QStringLiteral("(An entity cannot be uniquely identified based on the information provided)")},
        {-40, QStringLiteral("(Something could not be accomplished with a given number of retries)")},
        {-41, QStringLiteral("(The operation requires more buffers)")},
        {-42, QStringLiteral("(A scheduled action command arrived after its action time)")},
        {1, QStringLiteral("(The minimum error code to use for user defined error codes to avoid conflict with existing error codes)")},
        {7000, QStringLiteral("<Viewer Timeout>")},
    };
    return texts;
}
} // namespace

QString IPv4ToString(qint64 nAddress)
{
    return QStringLiteral("%1.%2.%3.%4")
        .arg((nAddress >> 24) & 0xFF)
        .arg((nAddress >> 16) & 0xFF)
        .arg((nAddress >> 8) & 0xFF)
        .arg(nAddress & 0xFF);
}

QString MACToString(qint64 nAddress)
{
    // Two lower-case hex digits per byte with leading zeros, first byte from bits 47..40:
    // 0x0A1B2C3D4E5F gives "0a:1b:2c:3d:4e:5f"; bits above 47 are ignored.
    return QString::asprintf("%02x:%02x:%02x:%02x:%02x:%02x",
                             static_cast<unsigned>((nAddress >> 40) & 0xFF),
                             static_cast<unsigned>((nAddress >> 32) & 0xFF),
                             static_cast<unsigned>((nAddress >> 24) & 0xFF),
                             static_cast<unsigned>((nAddress >> 16) & 0xFF),
                             static_cast<unsigned>((nAddress >> 8) & 0xFF),
                             static_cast<unsigned>(nAddress & 0xFF));
}

QString displayValueToIPv4(const QString& sDecimal)
{
    return IPv4ToString(sDecimal.toLongLong());
}

QString displayValueToMAC(const QString& sDecimal)
{
    // Text that is no number reads as 0 and shows as "00:00:00:00:00:00".
    return MACToString(sDecimal.toLongLong());
}

qint64 StringToIPv4(const QString& sText)
{
    // Empty parts are kept so that "1..2.3.4" counts five parts and fails the size check, instead
    // of being read as the four octets 1.2.3.4.
    const QStringList parts = sText.split(QLatin1Char('.'), Qt::KeepEmptyParts);
    return parts.size() == 4 ? accumulateBytes(parts, 10) : -1;
}

qint64 StringToMAC(const QString& sText)
{
    // A part of more digits than a byte has, even one of leading zeros, shows a typing slip that
    // shifted the parts against each other; number parsing alone would also take signs, spaces and
    // an "0x" prefix.
    static const QRegularExpression form(QRegularExpression::anchoredPattern(
        QStringLiteral("[0-9A-Fa-f]{1,2}(:[0-9A-Fa-f]{1,2}){5}|[0-9A-Fa-f]{1,2}(-[0-9A-Fa-f]{1,2}){5}")));
    // Mixed separators, as in "01:02-03:04:05:06", match neither alternative and give -1.
    if (!form.match(sText).hasMatch())
    {
        return -1;
    }
    // The pattern has already fixed six parts of one or two hex digits, so this split always
    // yields six parts: "01-02-03-04-05-06" gives 0x010203040506.
    return accumulateBytes(sText.split(QRegularExpression(QStringLiteral("[:-]"))), 16);
}

bool needsIPv4Format(const QString& sName)
{
    static const QStringList names{
        QStringLiteral("Multicast IP Address"),       QStringLiteral("MulticastIPAddress"),
        QStringLiteral("Current Subnet Mask"),        QStringLiteral("GevCurrentSubnetMask"),
        QStringLiteral("Current IP Address"),         QStringLiteral("GevCurrentIPAddress"),
        QStringLiteral("Current Default Gateway"),    QStringLiteral("GevCurrentDefaultGateway"),
        QStringLiteral("Persistent IP Address"),      QStringLiteral("GevPersistentIPAddress"),
        QStringLiteral("Persistent Default Gateway"), QStringLiteral("GevPersistentDefaultGateway"),
        QStringLiteral("Persistent Subnet Mask"),     QStringLiteral("GevPersistentSubnetMask"),
    };
    // Only these exact spellings match; the same name in another letter case is not formatted as
    // an address.
    return names.contains(sName, Qt::CaseSensitive);
}

bool needsIPv4Format(const QString& sName, const std::string& sRepresentation)
{
    // The representation is tested first; the name list still catches the listed features when
    // they report another representation.
    return sRepresentation == "IPV4Address" || needsIPv4Format(sName);
}

bool isAutoFeature(const QString& sName)
{
    static const QStringList names{
        QStringLiteral("ExposureAuto"),       QStringLiteral("Exposure Auto"),
        QStringLiteral("GainAuto"),           QStringLiteral("Gain Auto"),
        QStringLiteral("Balance White Auto"), QStringLiteral("BalanceWhiteAuto"),
    };
    // Both spellings of each name, case-sensitive; any other auto feature is not recognised here.
    return names.contains(sName, Qt::CaseSensitive);
}

QString mapReturnCodeToString(int nCode)
{
    // Codes the table lacks, such as -38 or 2, give "(Return code undefined)".
    return returnCodeTexts().value(nCode, QStringLiteral("(Return code undefined)"));
}

QString convertFormatToString(LyrPixelFormatType format)
{
    const LyrPixelFormats::Facts* facts = LyrPixelFormats::Find(format);
    // An unknown format gives a single blank rather than an empty text.
    return facts != nullptr ? QString::fromLatin1(facts->name) : QStringLiteral(" ");
}
} // namespace Helper

namespace Helper
{
QString getFeatureValueAsString(const LyrApi::FeaturePtr& feature)
{
    // A null feature, a failed type query and a failed read all give an empty text, so callers
    // cannot tell them from an empty string value.
    if (!feature)
    {
        return {};
    }
    LyrApi::LyrFeatureDataType dataType = LyrApi::LyrFeatureDataUnknown;
    if (feature->GetDataType(dataType) != LyrErrorSuccess)
    {
        return {};
    }
    switch (dataType)
    {
    case LyrApi::LyrFeatureDataInt:
    {
        int64_t nValue = 0;
        return feature->GetValue(nValue) == LyrErrorSuccess ? QString::number(nValue) : QString();
    }
    case LyrApi::LyrFeatureDataFloat:
    {
        double dValue = 0.0;
        // Six significant digits: 12345.678 shows as "12345.7", and very large or very small
        // values switch to exponent form.
        return feature->GetValue(dValue) == LyrErrorSuccess ? QString::number(dValue, 'g', 6) : QString();
    }
    case LyrApi::LyrFeatureDataEnum:
    {
        // Enum and string features are both read into a std::string and shown unchanged.
        std::string sValue;
        return feature->GetValue(sValue) == LyrErrorSuccess ? QString::fromStdString(sValue) : QString();
    }
    case LyrApi::LyrFeatureDataString:
    {
        std::string sValue;
        return feature->GetValue(sValue) == LyrErrorSuccess ? QString::fromStdString(sValue) : QString();
    }
    case LyrApi::LyrFeatureDataBool:
    {
        bool bValue = false;
        if (feature->GetValue(bValue) != LyrErrorSuccess)
        {
            return {};
        }
        return bValue ? QStringLiteral("true") : QStringLiteral("false");
    }
    case LyrApi::LyrFeatureDataCommand:
        // Command and raw features are shown without reading a value: a fixed marker, or a prompt
        // translated in the "Helper" context.
        return QStringLiteral("[COMMAND]");
    case LyrApi::LyrFeatureDataRaw:
        return QCoreApplication::translate("Helper", "Click here to open");
    // Any other data type gives an empty text.
    default:
        return {};
    }
}
} // namespace Helper
