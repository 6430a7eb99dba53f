/*
 * Builds the HTML for a feature from its SDK properties. Each part is a bold translated label, a
 * value and a line break. A part whose SDK call fails is left out, except visibility, which shows
 * N/A. html() puts the description, split into one line per sentence, in front of information(),
 * which lists name, visibility, type details and category. Text from the camera goes through
 * toHtmlEscaped; labels and the fixed type words are not escaped.
 */
#include "FeatureDescription.h"

#include <QCoreApplication>

#include <string>

namespace
{
// QT_TRANSLATE_NOOP only marks the labels for translation. label() translates them in the same
// context when the text is built.
const char* const kType = QT_TRANSLATE_NOOP("FeatureDescription", "TYPE:");
const char* const kMinimum = QT_TRANSLATE_NOOP("FeatureDescription", "MINIMUM:");
const char* const kMaximum = QT_TRANSLATE_NOOP("FeatureDescription", "MAXIMUM:");
const char* const kInterval = QT_TRANSLATE_NOOP("FeatureDescription", "INTERVAL:");
const char* const kFeatureName = QT_TRANSLATE_NOOP("FeatureDescription", "FEATURE NAME:");
const char* const kVisibility = QT_TRANSLATE_NOOP("FeatureDescription", "VISIBILITY:");
const char* const kCategory = QT_TRANSLATE_NOOP("FeatureDescription", "CATEGORY:");
const char* const kDescription = QT_TRANSLATE_NOOP("FeatureDescription", "DESCRIPTION:");

// Integer and float ranges are shown only for features that can be read plainly or written.
bool showsRange(const LyrApi::FeaturePtr& feature)
{
    LyrApi::LyrFeatureFlagsType flags = LyrApi::LyrFeatureFlagsNone;
    if (feature->GetFlags(flags) != LyrErrorSuccess)
    {
        // Flags that cannot be read hide the range.
        return false;
    }
    const auto nFlags = static_cast<unsigned>(flags);
    return (nFlags & 0x1Au) != 0 || nFlags == 0x01u;
}

QString label(const char* sLabel)
{
    return QCoreApplication::translate("FeatureDescription", sLabel);
}

QString line(const char* sLabel, const QString& sValue)
{
    return QStringLiteral("<b>%1</b> %2<br/>").arg(label(sLabel), sValue);
}

QString visibilityText(const LyrApi::FeaturePtr& feature)
{
    LyrApi::LyrFeatureVisibilityType visibility = LyrApi::LyrFeatureVisibilityUnknown;
    if (feature->GetVisibility(visibility) != LyrErrorSuccess)
    {
        return QStringLiteral("N/A");
    }
    // Indexed by the visibility's numeric value. Values outside 0 to 4 show N/A, like a failed
    // read.
    static const char* const names[] = {"UNKNOWN", "BEGINNER", "EXPERT", "GURU", "INVISIBLE"};
    const int nVisibility = static_cast<int>(visibility);
    return nVisibility >= 0 && nVisibility < 5 ? QLatin1String(names[nVisibility]) : QStringLiteral("N/A");
}

QString integerInformation(const LyrApi::FeaturePtr& feature)
{
    QString sText;
    int64_t nMin = 0;
    int64_t nMax = 0;
    if (feature->GetRange(nMin, nMax) == LyrErrorSuccess)
    {
        // The type line is written only with a readable range, so an integer without one shows no
        // type at all.
        sText += line(kType, QStringLiteral("Integer")) + line(kMinimum, QString::number(nMin))
                 + line(kMaximum, QString::number(nMax));
    }
    int64_t nIncrement = 0;
    // An increment of 1 is not shown. For example, an increment of 4 adds "INTERVAL: 4".
    if (feature->GetIncrement(nIncrement) == LyrErrorSuccess && nIncrement != 1)
    {
        sText += line(kInterval, QString::number(nIncrement));
    }
    return sText;
}

QString floatInformation(const LyrApi::FeaturePtr& feature)
{
    QString sText;
    double dMin = 0.0;
    double dMax = 0.0;
    if (feature->GetRange(dMin, dMax) == LyrErrorSuccess)
    {
        // The minimum is printed with 9 significant digits and the maximum with 12.
        sText += line(kType, QStringLiteral("Float")) + line(kMinimum, QString::number(dMin, 'g', 9))
                 + line(kMaximum, QString::number(dMax, 'g', 12));
    }
    double dIncrement = 0.0;
    if (feature->GetIncrement(dIncrement) == LyrErrorSuccess)
    {
        // The float interval is always shown when it can be read, with ten decimals; for example,
        // 0.5 becomes 0.5000000000.
        sText += line(kInterval, QString::number(dIncrement, 'f', 10));
    }
    return sText;
}

QString typeInformation(const LyrApi::FeaturePtr& feature)
{
    LyrApi::LyrFeatureDataType dataType = LyrApi::LyrFeatureDataUnknown;
    if (feature->GetDataType(dataType) != LyrErrorSuccess)
    {
        return {};
    }
    switch (dataType)
    {
    case LyrApi::LyrFeatureDataInt:
        // Numbers whose flags hide the range get no type line either.
        return showsRange(feature) ? integerInformation(feature) : QString();
    case LyrApi::LyrFeatureDataFloat:
        return showsRange(feature) ? floatInformation(feature) : QString();
    case LyrApi::LyrFeatureDataEnum:
        return line(kType, QStringLiteral("Enumeration"));
    case LyrApi::LyrFeatureDataString:
        return line(kType, QStringLiteral("String"));
    case LyrApi::LyrFeatureDataBool:
        return line(kType, QStringLiteral("Boolean"));
    case LyrApi::LyrFeatureDataCommand:
        return line(kType, QStringLiteral("Command"));
    case LyrApi::LyrFeatureDataRaw:
        return line(kType, QStringLiteral("Raw"));
    default:
        return {};
    }
}

QString escaped(const std::string& sText)
{
    return QString::fromStdString(sText).toHtmlEscaped();
}
} // namespace

namespace FeatureDescription
{
QString information(const LyrApi::FeaturePtr& feature)
{
    if (!feature)
    {
        // A null feature gives empty text; html() does the same.
        return {};
    }
    QString sText;
    std::string sName;
    if (feature->GetName(sName) == LyrErrorSuccess)
    {
        sText += line(kFeatureName, escaped(sName));
    }
    sText += line(kVisibility, visibilityText(feature));
    sText += typeInformation(feature);
    std::string sCategory;
    if (feature->GetCategory(sCategory) == LyrErrorSuccess)
    {
        sText += line(kCategory, escaped(sCategory));
    }
    return sText;
}

QString html(const LyrApi::FeaturePtr& feature)
{
    if (!feature)
    {
        return {};
    }
    std::string sDescription;
    // A failed description read leaves the text empty and is treated like an empty description.
    static_cast<void>(feature->GetDescription(sDescription));
    const QString sSentences =
        QStringLiteral("<br/>") + escaped(sDescription).replace(QLatin1Char('.'), QStringLiteral(".<br/>"));
    const QString sInformation = information(feature);
    if (sInformation.isEmpty())
    {
        // Without any information, the sentences are returned alone, without the DESCRIPTION
        // label.
        return sSentences;
    }
    if (sDescription.empty())
    {
        // An empty description shows N/A only when there is other information to head.
        return line(kDescription, QStringLiteral("N/A")) + sInformation;
    }
    return QStringLiteral("<b>%1</b>").arg(label(kDescription)) + sSentences + QStringLiteral("<br/>") + sInformation;
}
} // namespace FeatureDescription
