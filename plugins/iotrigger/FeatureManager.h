#pragma once

#include <LyrApi/LyrApi.h>

#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <QVector>

// Typed access to the camera's features by name. Camera families name the same function
// differently (LineOutSource, SyncOutSource), so every operation takes alternative names and acts
// on the first one the camera has; the list ends at its first empty name.
// Reads never fail loudly: a missing feature or an SDK error gives -1, false, "" or an empty list.
// Numeric writes are clamped into the range and snapped onto the increment grid, and every write
// returns the value read back, so callers always see what the camera actually holds.
// GUI thread only.
class FeatureManager
{
public:
    explicit FeatureManager(QSharedPointer<QVector<LyrApi::FeaturePtr>> features);

    LyrApi::FeaturePtr GetFeatureByName(const QStringList& names) const;
    bool GetIsFeatureAvailable(const QStringList& names) const;
    QString GetFeatureName(const QStringList& names) const;
    QString GetDisplayName(const QStringList& names) const;

    // Integer, float and boolean (1 or 0) values; -1 for any other type.
    double GetValue(const QStringList& names) const;
    QString GetStringValue(const QStringList& names) const;
    bool GetIsWritable(const QStringList& names) const;
    // The enumeration's entries that may be chosen now, in the camera's order.
    QStringList GetAvailableEnumEntries(const QStringList& names) const;
    // Value, writability, range and increment; the grid's top replaces a maximum off the grid.
    // Without a feature the outputs stay untouched and -1 is returned.
    double GetValueIsWritableRangeIncrement(const QStringList& names, bool* pWritable, double* pMinimum,
                                            double* pMaximum, double* pIncrement) const;

    double SetValue(const QStringList& names, double dValue) const;
    // Empty when the feature is missing or cannot be read back.
    QString SetValue(const QStringList& names, const QString& sValue) const;
    // True when the SDK reported an error; a missing feature counts as no error.
    bool RunCommand(const QString& sName) const;

    // The largest value of minimum + k * increment not above maximum; maximum itself when the
    // increment gives no grid.
    static double GetMaxValuefromIncrement(double dMinimum, double dMaximum, double dIncrement);

private:
    double SetFloat(const LyrApi::FeaturePtr& feature, const QString& sName, double dValue) const;
    double SetInteger(const LyrApi::FeaturePtr& feature, const QString& sName, double dValue) const;

    QSharedPointer<QVector<LyrApi::FeaturePtr>> m_Features;
};
