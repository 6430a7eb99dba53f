#include "FeatureDescription.h"

#include <string>

namespace
{
// Integer and float ranges are shown only for features that can be read plainly or written.
bool showsRange(const LyrApi::FeaturePtr& feature)
{
    LyrApi::LyrFeatureFlagsType flags = LyrApi::LyrFeatureFlagsNone;
    if (feature->GetFlags(flags) != LyrErrorSuccess)
    {
        return false;
    }
    const auto nFlags = static_cast<unsigned>(flags);
    return (nFlags & 0x1Au) != 0 || nFlags == 0x01u;
}

QString line(const char* sLabel, const QString& sValue)
{
    return QStringLiteral("<b>%1</b> %2<br/>").arg(QLatin1String(sLabel), sValue);
}

QString visibilityText(const LyrApi::FeaturePtr& feature)
{
    LyrApi::LyrFeatureVisibilityType visibility = LyrApi::LyrFeatureVisibilityUnknown;
    if (feature->GetVisibility(visibility) != LyrErrorSuccess)
    {
        return QStringLiteral("N/A");
    }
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
        sText += line("TYPE:", QStringLiteral("Integer")) + line("MINIMUM:", QString::number(nMin))
                 + line("MAXIMUM:", QString::number(nMax));
    }
    int64_t nIncrement = 0;
    if (feature->GetIncrement(nIncrement) == LyrErrorSuccess && nIncrement != 1)
    {
        sText += line("INTERVAL:", QString::number(nIncrement));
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
        sText += line("TYPE:", QStringLiteral("Float")) + line("MINIMUM:", QString::number(dMin, 'g', 9))
                 + line("MAXIMUM:", QString::number(dMax, 'g', 12));
    }
    double dIncrement = 0.0;
    if (feature->GetIncrement(dIncrement) == LyrErrorSuccess)
    {
        sText += line("INTERVAL:", QString::number(dIncrement, 'f', 10));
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
        return showsRange(feature) ? integerInformation(feature) : QString();
    case LyrApi::LyrFeatureDataFloat:
        return showsRange(feature) ? floatInformation(feature) : QString();
    case LyrApi::LyrFeatureDataEnum:
        return line("TYPE:", QStringLiteral("Enumeration"));
    case LyrApi::LyrFeatureDataString:
        return line("TYPE:", QStringLiteral("String"));
    case LyrApi::LyrFeatureDataBool:
        return line("TYPE:", QStringLiteral("Boolean"));
    case LyrApi::LyrFeatureDataCommand:
        return line("TYPE:", QStringLiteral("Command"));
    case LyrApi::LyrFeatureDataRaw:
        return line("TYPE:", QStringLiteral("Raw"));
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
        return {};
    }
    QString sText;
    std::string sName;
    if (feature->GetName(sName) == LyrErrorSuccess)
    {
        sText += line("FEATURE NAME:", escaped(sName));
    }
    sText += line("VISIBILITY:", visibilityText(feature));
    sText += typeInformation(feature);
    std::string sCategory;
    if (feature->GetCategory(sCategory) == LyrErrorSuccess)
    {
        sText += line("CATEGORY:", escaped(sCategory));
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
    static_cast<void>(feature->GetDescription(sDescription));
    const QString sSentences =
        QStringLiteral("<br/>") + escaped(sDescription).replace(QLatin1Char('.'), QStringLiteral(".<br/>"));
    const QString sInformation = information(feature);
    if (sInformation.isEmpty())
    {
        return sSentences;
    }
    if (sDescription.empty())
    {
        return QStringLiteral("<b>DESCRIPTION:</b> N/A<br/>") + sInformation;
    }
    return QStringLiteral("<b>DESCRIPTION:</b>") + sSentences + QStringLiteral("<br/>") + sInformation;
}
} // namespace FeatureDescription
