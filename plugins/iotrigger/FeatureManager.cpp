/*
 * Wraps a shared list of SDK feature handles behind name-based getters and setters that turn
 * failures into fixed fallbacks instead of error codes. Each call looks its feature up again by
 * name, so nothing is cached between calls. Numeric setters snap the requested value onto the
 * feature's increment grid and clamp it to the range before writing. Each setter that finds its
 * feature returns what the camera reports back afterwards.
 */
#include "FeatureManager.h"

#include "PluginLogCategory.h"

#include <cmath>

namespace
{
LyrApi::LyrFeatureDataType dataType(const LyrApi::FeaturePtr& feature)
{
    LyrApi::LyrFeatureDataType type = LyrApi::LyrFeatureDataUnknown;
    // A failed query counts as an unknown type, which the callers treat as unsupported.
    if (feature->GetDataType(type) != LyrErrorSuccess)
    {
        return LyrApi::LyrFeatureDataUnknown;
    }
    return type;
}

bool isWritable(const LyrApi::FeaturePtr& feature)
{
    bool bWritable = false;
    // A failed query reads as not writable.
    return feature->IsWritable(bWritable) == LyrErrorSuccess && bWritable;
}

template <typename T>
void readRange(const LyrApi::FeaturePtr& feature, double& dMinimum, double& dMaximum, double& dIncrement)
{
    T minimum{};
    T maximum{};
    T increment{};
    // Minimum and maximum come back together or both become -1, while the increment has its own -1
    // fallback.
    const bool bRange = feature->GetRange(minimum, maximum) == LyrErrorSuccess;
    dMinimum = bRange ? static_cast<double>(minimum) : -1;
    dMaximum = bRange ? static_cast<double>(maximum) : -1;
    dIncrement = feature->GetIncrement(increment) == LyrErrorSuccess ? static_cast<double>(increment) : -1;
}
} // namespace

FeatureManager::FeatureManager(QSharedPointer<QVector<LyrApi::FeaturePtr>> features)
    : m_Features(std::move(features))
{
}

LyrApi::FeaturePtr FeatureManager::GetFeatureByName(const QStringList& names) const
{
    for (const QString& sName : names)
    {
        // The names are alternatives tried in order, and the first that matches a handle with a
        // readable name wins; an empty name ends the search, so entries after it are never tried.
        if (sName.isEmpty())
        {
            break;
        }
        const std::string name = sName.toStdString();
        for (const LyrApi::FeaturePtr& feature : *m_Features)
        {
            std::string featureName;
            if (feature && feature->GetName(featureName) == LyrErrorSuccess && featureName == name)
            {
                return feature;
            }
        }
    }
    return nullptr;
}

bool FeatureManager::GetIsFeatureAvailable(const QStringList& names) const
{
    return GetFeatureByName(names) != nullptr;
}

QString FeatureManager::GetFeatureName(const QStringList& names) const
{
    std::string name;
    const LyrApi::FeaturePtr feature = GetFeatureByName(names);
    return feature && feature->GetName(name) == LyrErrorSuccess ? QString::fromStdString(name) : QString();
}

QString FeatureManager::GetDisplayName(const QStringList& names) const
{
    std::string name;
    const LyrApi::FeaturePtr feature = GetFeatureByName(names);
    return feature && feature->GetDisplayName(name) == LyrErrorSuccess ? QString::fromStdString(name) : QString();
}

double FeatureManager::GetValue(const QStringList& names) const
{
    const LyrApi::FeaturePtr feature = GetFeatureByName(names);
    if (!feature)
    {
        // -1 stands for a missing feature, a failed read or a type other than integer, float and
        // boolean.
        return -1;
    }
    switch (dataType(feature))
    {
    case LyrApi::LyrFeatureDataInt:
    {
        int64_t value = 0;
        return feature->GetValue(value) == LyrErrorSuccess ? static_cast<double>(value) : -1;
    }
    case LyrApi::LyrFeatureDataFloat:
    {
        double value = 0;
        return feature->GetValue(value) == LyrErrorSuccess ? value : -1;
    }
    case LyrApi::LyrFeatureDataBool:
    {
        bool value = false;
        // A boolean reads as 1 or 0, and a failed read also gives 0.
        return feature->GetValue(value) == LyrErrorSuccess && value ? 1 : 0;
    }
    default:
        return -1;
    }
}

QString FeatureManager::GetStringValue(const QStringList& names) const
{
    std::string value;
    const LyrApi::FeaturePtr feature = GetFeatureByName(names);
    // The data type is not checked here; a missing feature or failed read gives a null QString.
    return feature && feature->GetValue(value) == LyrErrorSuccess ? QString::fromStdString(value) : QString();
}

bool FeatureManager::GetIsWritable(const QStringList& names) const
{
    const LyrApi::FeaturePtr feature = GetFeatureByName(names);
    return feature && isWritable(feature);
}

QStringList FeatureManager::GetAvailableEnumEntries(const QStringList& names) const
{
    QStringList entries;
    const LyrApi::FeaturePtr feature = GetFeatureByName(names);
    LyrApi::StringVector values;
    if (!feature || feature->GetValues(values) != LyrErrorSuccess)
    {
        return entries;
    }
    for (const std::string& value : values)
    {
        bool bAvailable = false;
        // Entries the camera reports as not available now, or whose check fails, are left out.
        if (feature->IsValueAvailable(value.c_str(), bAvailable) == LyrErrorSuccess && bAvailable)
        {
            entries.append(QString::fromStdString(value));
        }
    }
    return entries;
}

double FeatureManager::GetValueIsWritableRangeIncrement(const QStringList& names, bool* pWritable, double* pMinimum,
                                                        double* pMaximum, double* pIncrement) const
{
    const LyrApi::FeaturePtr feature = GetFeatureByName(names);
    if (!feature)
    {
        // Without a feature the four outputs are left untouched.
        return -1;
    }
    *pWritable = isWritable(feature);
    const LyrApi::LyrFeatureDataType type = dataType(feature);
    // Types without a numeric range report -1 for all three and count as not writable.
    if (type != LyrApi::LyrFeatureDataInt && type != LyrApi::LyrFeatureDataFloat)
    {
        *pMinimum = *pMaximum = *pIncrement = -1;
        *pWritable = false;
        return -1;
    }
    if (type == LyrApi::LyrFeatureDataInt)
    {
        readRange<int64_t>(feature, *pMinimum, *pMaximum, *pIncrement);
    }
    else
    {
        readRange<double>(feature, *pMinimum, *pMaximum, *pIncrement);
    }
    // With a positive increment the maximum is pulled down onto the last grid point: minimum 0,
    // maximum 100 and increment 3 give 99. Without one, a step of 1 for integers or 0.01 for
    // floats is reported instead.
    if (*pIncrement > 0)
    {
        *pMaximum = GetMaxValuefromIncrement(*pMinimum, *pMaximum, *pIncrement);
    }
    else
    {
        *pIncrement = type == LyrApi::LyrFeatureDataInt ? 1 : 0.01;
    }
    // The value is read through a second lookup by name.
    return GetValue(names);
}

double FeatureManager::SetValue(const QStringList& names, double dValue) const
{
    const LyrApi::FeaturePtr feature = GetFeatureByName(names);
    if (!feature)
    {
        return dValue;
    }
    // Only the first name is used in the log messages, even when a later alternative matched.
    const QString sName = names.value(0);
    switch (dataType(feature))
    {
    case LyrApi::LyrFeatureDataFloat:
        return SetFloat(feature, sName, dValue);
    case LyrApi::LyrFeatureDataInt:
        return SetInteger(feature, sName, dValue);
    case LyrApi::LyrFeatureDataBool:
    {
        // A boolean that is not writable is left as it is; the result is read back as 1 for true
        // and 0 otherwise.
        if (isWritable(feature))
        {
            const LyrErrorType error = feature->SetValue(dValue > 0);
            if (error != LyrErrorSuccess)
            {
                qCDebug(lcIoTrigger) << "Error: FeatureManager::SetValue:Bool:" << sName << ":" << error;
            }
        }
        bool bValue = false;
        return feature->GetValue(bValue) == LyrErrorSuccess && bValue ? 1 : 0;
    }
    default:
        // Other types are not written, and the requested value is returned as it came.
        return dValue;
    }
}

double FeatureManager::SetFloat(const LyrApi::FeaturePtr& feature, const QString& sName, double dValue) const
{
    double dMinimum = -1;
    double dMaximum = -1;
    double dIncrement = 0;
    readRange<double>(feature, dMinimum, dMaximum, dIncrement);
    dMaximum = GetMaxValuefromIncrement(dMinimum, dMaximum, dIncrement);
    // The request is snapped down onto the grid and then clamped: minimum 0, maximum 10, increment
    // 0.5 and a request of 3.7 give floor(7.4) = 7 steps, so 3.5 is written.
    dValue = GetMaxValuefromIncrement(dMinimum, dValue, dIncrement);
    dValue = dMinimum > dValue ? dMinimum : std::min(dValue, dMaximum);
    if (isWritable(feature))
    {
        const LyrErrorType error = feature->SetValue(dValue);
        if (error != LyrErrorSuccess)
        {
            qCDebug(lcIoTrigger) << "Error: FeatureManager::SetValue:Double:" << sName << ":" << error;
        }
    }
    double dActual = -1;
    // The result is what the camera holds afterwards, so a rejected write shows up as the old
    // value; -1 when that read fails.
    return feature->GetValue(dActual) == LyrErrorSuccess ? dActual : -1;
}

double FeatureManager::SetInteger(const LyrApi::FeaturePtr& feature, const QString& sName, double dValue) const
{
    double dMinimum = -1;
    double dMaximum = -1;
    double dIncrement = 0;
    readRange<int64_t>(feature, dMinimum, dMaximum, dIncrement);
    // trunc drops the fraction left when there is no increment, so 13.7 becomes 13. With minimum 2
    // and increment 4, a request of 13 gives floor(11 / 4) = 2 steps, so 10.
    dMaximum = std::trunc(GetMaxValuefromIncrement(dMinimum, dMaximum, dIncrement));
    dValue = std::trunc(GetMaxValuefromIncrement(dMinimum, dValue, dIncrement));
    dValue = dMinimum > dValue ? dMinimum : std::min(dValue, dMaximum);
    if (isWritable(feature))
    {
        const LyrErrorType error = feature->SetValue(static_cast<int64_t>(dValue));
        if (error != LyrErrorSuccess)
        {
            qCDebug(lcIoTrigger) << "Error: FeatureManager::SetValue:Int:" << sName << ":" << error;
        }
    }
    int64_t actual = -1;
    return feature->GetValue(actual) == LyrErrorSuccess ? static_cast<double>(actual) : -1;
}

QString FeatureManager::SetValue(const QStringList& names, const QString& sValue) const
{
    const LyrApi::FeaturePtr feature = GetFeatureByName(names);
    if (!feature)
    {
        return QString();
    }
    // String values go out without a writability check or range handling, and a failure is only
    // logged.
    const LyrErrorType error = feature->SetValue(sValue.toStdString().c_str());
    if (error != LyrErrorSuccess)
    {
        qCDebug(lcIoTrigger) << "SetValue" << names.value(0) << "=" << sValue << "failed:" << error;
    }
    std::string actual;
    return feature->GetValue(actual) == LyrErrorSuccess ? QString::fromStdString(actual) : QString();
}

bool FeatureManager::RunCommand(const QString& sName) const
{
    const LyrApi::FeaturePtr feature = GetFeatureByName({sName});
    // Without a matching feature no command runs and the result is false.
    return feature && feature->RunCommand() != LyrErrorSuccess;
}

double FeatureManager::GetMaxValuefromIncrement(double dMinimum, double dMaximum, double dIncrement)
{
    // A zero, negative or NaN increment leaves the value unchanged.
    if (!(dIncrement > 0))
    {
        return dMaximum;
    }
    // The factor absorbs rounding just below a grid point.
    const double k = std::floor((dMaximum - dMinimum) / dIncrement * 1.000000000001);
    const double dGrid = k * dIncrement + dMinimum;
    // Rounding can put the grid point a hair above the input. Minimum 0, maximum 0.3 and increment
    // 0.1 divide to 2.9999999999999996; the factor lifts this so floor gives 3. The grid point
    // 0.30000000000000004 then lies above 0.3, so 0.3 itself is returned.
    return dMaximum > dGrid ? dGrid : dMaximum;
}
