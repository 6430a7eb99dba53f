/*
 * Turns a feature change into its name and a text for its value and emits both in one signal.
 * Nothing is emitted when the feature is null or when its name or type cannot be read.
 */
#include "PluginFeatureObserver.h"

namespace
{
QString valueText(const LyrApi::FeaturePtr& feature, LyrApi::LyrFeatureDataType type)
{
    switch (type)
    {
    case LyrApi::LyrFeatureDataInt:
    {
        int64_t value = 0;
        // A failed read gives an empty text for every readable type.
        return feature->GetValue(value) == LyrErrorSuccess ? QString::number(value) : QString();
    }
    case LyrApi::LyrFeatureDataFloat:
    {
        double value = 0;
        // Keeps six significant digits, so 0.123456789 becomes "0.123457".
        return feature->GetValue(value) == LyrErrorSuccess ? QString::number(value, 'g', 6) : QString();
    }
    case LyrApi::LyrFeatureDataEnum:
    case LyrApi::LyrFeatureDataString:
    {
        std::string value;
        // Enumerations are read as their entry string.
        return feature->GetValue(value) == LyrErrorSuccess ? QString::fromStdString(value) : QString();
    }
    case LyrApi::LyrFeatureDataBool:
    {
        bool value = false;
        if (feature->GetValue(value) != LyrErrorSuccess)
        {
            return QString();
        }
        return value ? QStringLiteral("true") : QStringLiteral("false");
    }
    case LyrApi::LyrFeatureDataCommand:
        // Commands and raw data carry no readable value, so each shows a fixed text.
        return QStringLiteral("[COMMAND]");
    case LyrApi::LyrFeatureDataRaw:
        return QStringLiteral("Click here to open");
    default:
        return QString();
    }
}
} // namespace

void PluginFeatureObserver::FeatureChanged(const LyrApi::FeaturePtr& feature)
{
    std::string name;
    LyrApi::LyrFeatureDataType type = LyrApi::LyrFeatureDataUnknown;
    if (!feature || feature->GetName(name) != LyrErrorSuccess || feature->GetDataType(type) != LyrErrorSuccess)
    {
        return;
    }
    emit setChangedFeature(QString::fromStdString(name), valueText(feature, type));
}
