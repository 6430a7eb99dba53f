#include "EditorFactory.h"

#include "BooleanEditor.h"
#include "CommandEditor.h"
#include "EditorHost.h"
#include "EnumerationEditor.h"
#include "FeatureIndex.h"
#include "FloatSliderEditor.h"
#include "Helper.h"
#include "IntegerLineEditor.h"
#include "IntegerSliderEditor.h"
#include "RawDataEditor.h"
#include "StringEditor.h"

#include <limits>

namespace
{
// Larger integers are typed: a slider could not hit a single value.
constexpr int64_t kLargestSliderMaximum = 9999;
} // namespace

EditorFactory::EditorFactory(EditorHost& host, DisplayNames displayNames)
    : m_Host(host)
    , m_DisplayNames(std::move(displayNames))
{
}

QString EditorFactory::nameOf(const QString& sKey) const
{
    QString sModule;
    QString sName;
    FeatureIndex::splitKey(sKey, sModule, sName);
    return sName;
}

void EditorFactory::install(EditorDispatcher& dispatcher) const
{
    using LyrApi::FeaturePtr;
    dispatcher.setFactory(LyrApi::LyrFeatureDataInt,
                          [this](const FeaturePtr& feature, const QString& sKey) { return createInteger(feature, sKey); });
    dispatcher.setFactory(LyrApi::LyrFeatureDataFloat,
                          [this](const FeaturePtr& feature, const QString& sKey) { return createFloat(feature, sKey); });
    dispatcher.setFactory(LyrApi::LyrFeatureDataEnum, [this](const FeaturePtr& feature, const QString& sKey) {
        return std::unique_ptr<FeatureEditor>(EnumerationEditor::create(feature, nameOf(sKey), m_DisplayNames(sKey), m_Host));
    });
    dispatcher.setFactory(LyrApi::LyrFeatureDataBool, [this](const FeaturePtr& feature, const QString& sKey) {
        return std::unique_ptr<FeatureEditor>(std::make_unique<BooleanEditor>(feature, nameOf(sKey), m_DisplayNames(sKey), m_Host));
    });
    dispatcher.setFactory(LyrApi::LyrFeatureDataString, [this](const FeaturePtr& feature, const QString& sKey) {
        return std::unique_ptr<FeatureEditor>(std::make_unique<StringEditor>(feature, nameOf(sKey), m_DisplayNames(sKey), m_Host));
    });
    dispatcher.setFactory(LyrApi::LyrFeatureDataCommand, [this](const FeaturePtr& feature, const QString& sKey) {
        return std::unique_ptr<FeatureEditor>(std::make_unique<CommandEditor>(feature, nameOf(sKey), m_DisplayNames(sKey), m_Host));
    });
    dispatcher.setFactory(LyrApi::LyrFeatureDataRaw, [this](const FeaturePtr& feature, const QString&) {
        return std::unique_ptr<FeatureEditor>(RawDataEditor::create(feature, m_Host.window()));
    });
}

std::unique_ptr<FeatureEditor> EditorFactory::createInteger(const LyrApi::FeaturePtr& feature, const QString& sKey) const
{
    const QString sName = nameOf(sKey);
    const QString sDisplayName = m_DisplayNames(sKey);
    std::string sRepresentation;
    static_cast<void>(feature->GetRepresentation(sRepresentation));
    int64_t nMinimum = 0;
    int64_t nMaximum = 0;
    const LyrErrorType result = feature->GetRange(nMinimum, nMaximum);
    if (result != LyrErrorSuccess)
    {
        m_Host.logFailure(sDisplayName, QStringLiteral("GetRange"), QString(), result);
        return nullptr;
    }
    using Notation = IntegerLineEditor::Notation;
    if (Helper::needsIPv4Format(sName, sRepresentation))
    {
        return std::make_unique<IntegerLineEditor>(feature, sName, sDisplayName, m_Host, Notation::IPv4);
    }
    if (sRepresentation == "HexNumber")
    {
        return std::make_unique<IntegerLineEditor>(feature, sName, sDisplayName, m_Host, Notation::Hexadecimal);
    }
    // The spin box holds an int: a range beyond it is typed, so that every value can be set.
    if (nMaximum > kLargestSliderMaximum || nMinimum < std::numeric_limits<int>::min())
    {
        return std::make_unique<IntegerLineEditor>(feature, sName, sDisplayName, m_Host, Notation::Decimal);
    }
    int64_t nIncrement = 1;
    if (feature->GetIncrement(nIncrement) != LyrErrorSuccess)
    {
        nIncrement = 1;
    }
    return std::make_unique<IntegerSliderEditor>(feature, sName, sDisplayName, m_Host,
                                                 IntegerGrid(nMinimum, nMaximum, nIncrement));
}

std::unique_ptr<FeatureEditor> EditorFactory::createFloat(const LyrApi::FeaturePtr& feature, const QString& sKey) const
{
    const QString sName = nameOf(sKey);
    const QString sDisplayName = m_DisplayNames(sKey);
    double dMinimum = 0.0;
    double dMaximum = 0.0;
    const LyrErrorType result = feature->GetRange(dMinimum, dMaximum);
    if (result != LyrErrorSuccess)
    {
        m_Host.logFailure(sDisplayName, QStringLiteral("GetRange"), QString(), result);
        return nullptr;
    }
    double dIncrement = 0.0;
    if (feature->GetIncrement(dIncrement) != LyrErrorSuccess)
    {
        dIncrement = 0.0;
    }
    std::string sRepresentation;
    static_cast<void>(feature->GetRepresentation(sRepresentation));
    const bool bLogarithmic = sRepresentation == "Logarithmic" || FloatSliderEditor::isExposureTime(sName, sDisplayName);
    return std::make_unique<FloatSliderEditor>(feature, sName, sDisplayName, m_Host,
                                               FloatSliderEditor::alignedRange(dMinimum, dMaximum, dIncrement),
                                               bLogarithmic);
}
