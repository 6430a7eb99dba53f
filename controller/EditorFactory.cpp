/*
 * Builds the factories that install registers on an EditorDispatcher, one per data type. Each
 * factory captures this, so the EditorFactory must live as long as the dispatcher may call them. A
 * key is split to get the SDK name, by which the editor's behaviour is chosen, and is passed whole
 * to the display-name function for titles and log lines. The integer and float factories first
 * require a readable range. Integers then go to a line edit for IPv4, hex or wide ranges and to a
 * slider otherwise. Floats always get a slider, which is either linear or logarithmic.
 */
#include "EditorFactory.h"

#include "BooleanEditor.h"
#include "CommandEditor.h"
#include "EditorHost.h"
#include "EditorSetup.h"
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
    // splitKey fills both parts; the module part is dropped and only the name is returned.
    QString sModule;
    QString sName;
    FeatureIndex::splitKey(sKey, sModule, sName);
    return sName;
}

void EditorFactory::install(EditorDispatcher& dispatcher) const
{
    using LyrApi::FeaturePtr;
    // Each lambda only forwards to a member, so the dispatcher's open reaches this object on every
    // click that opens an editor.
    dispatcher.setFactory(LyrApi::LyrFeatureDataInt, [this](const FeaturePtr& feature, const QString& sKey, const EditorSetup& setup) {
        return createInteger(feature, sKey, setup);
    });
    dispatcher.setFactory(LyrApi::LyrFeatureDataFloat, [this](const FeaturePtr& feature, const QString& sKey, const EditorSetup& setup) {
        return createFloat(feature, sKey, setup);
    });
    dispatcher.setFactory(LyrApi::LyrFeatureDataEnum, [this](const FeaturePtr& feature, const QString& sKey, const EditorSetup& setup) {
        return std::unique_ptr<FeatureEditor>(
            EnumerationEditor::create(feature, nameOf(sKey), m_DisplayNames(sKey), m_Host, setup));
    });
    dispatcher.setFactory(LyrApi::LyrFeatureDataBool, [this](const FeaturePtr& feature, const QString& sKey, const EditorSetup& setup) {
        return std::unique_ptr<FeatureEditor>(
            std::make_unique<BooleanEditor>(feature, nameOf(sKey), m_DisplayNames(sKey), m_Host, setup));
    });
    dispatcher.setFactory(LyrApi::LyrFeatureDataString, [this](const FeaturePtr& feature, const QString& sKey, const EditorSetup& setup) {
        return std::unique_ptr<FeatureEditor>(
            std::make_unique<StringEditor>(feature, nameOf(sKey), m_DisplayNames(sKey), m_Host, setup));
    });
    // A command has no range or value to set up, so setup is not used.
    dispatcher.setFactory(LyrApi::LyrFeatureDataCommand, [this](const FeaturePtr& feature, const QString& sKey, const EditorSetup&) {
        return std::unique_ptr<FeatureEditor>(
            std::make_unique<CommandEditor>(feature, nameOf(sKey), m_DisplayNames(sKey), m_Host));
    });
    // The raw data editor gets neither the names nor the host, only the host's window as its
    // parent.
    dispatcher.setFactory(LyrApi::LyrFeatureDataRaw, [this](const FeaturePtr& feature, const QString&, const EditorSetup& setup) {
        return std::unique_ptr<FeatureEditor>(RawDataEditor::create(feature, setup, m_Host.window()));
    });
}

std::unique_ptr<FeatureEditor> EditorFactory::createInteger(const LyrApi::FeaturePtr& feature, const QString& sKey,
                                                            const EditorSetup& setup) const
{
    const QString sName = nameOf(sKey);
    const QString sDisplayName = m_DisplayNames(sKey);
    // With no range, no editor can be bounded: the failure is logged under the display name, and
    // the dispatcher's open then returns false.
    if (setup.rangeResult != LyrErrorSuccess)
    {
        m_Host.logFailure(sDisplayName, QStringLiteral("GetRange"), QString(), setup.rangeResult);
        return nullptr;
    }
    using Notation = IntegerLineEditor::Notation;
    // The checks run in order: IPv4, then hex, then range. A feature in IPv4 notation or with a
    // hex representation is typed whatever its range.
    if (Helper::needsIPv4Format(sName, setup.sRepresentation))
    {
        return std::make_unique<IntegerLineEditor>(feature, sName, sDisplayName, m_Host, Notation::IPv4, setup);
    }
    if (setup.sRepresentation == "HexNumber")
    {
        return std::make_unique<IntegerLineEditor>(feature, sName, sDisplayName, m_Host, Notation::Hexadecimal, setup);
    }
    // The spin box holds an int: a range beyond it is typed, so that every value can be set.
    if (setup.nMaximum > kLargestSliderMaximum || setup.nMinimum < std::numeric_limits<int>::min())
    {
        return std::make_unique<IntegerLineEditor>(feature, sName, sDisplayName, m_Host, Notation::Decimal, setup);
    }
    // If the increment could not be read, the step falls back to 1, so the slider still reaches
    // every integer in the range.
    const int64_t nIncrement = setup.incrementResult == LyrErrorSuccess ? setup.nIncrement : 1;
    return std::make_unique<IntegerSliderEditor>(feature, sName, sDisplayName, m_Host,
                                                 IntegerGrid(setup.nMinimum, setup.nMaximum, nIncrement), setup);
}

std::unique_ptr<FeatureEditor> EditorFactory::createFloat(const LyrApi::FeaturePtr& feature, const QString& sKey,
                                                          const EditorSetup& setup) const
{
    const QString sName = nameOf(sKey);
    const QString sDisplayName = m_DisplayNames(sKey);
    if (setup.rangeResult != LyrErrorSuccess)
    {
        m_Host.logFailure(sDisplayName, QStringLiteral("GetRange"), QString(), setup.rangeResult);
        return nullptr;
    }
    // If the increment could not be read, alignedRange receives 0.0 in its place.
    const double dIncrement = setup.incrementResult == LyrErrorSuccess ? setup.dIncrement : 0.0;
    // Either test is enough for the logarithmic slider: a representation of Logarithmic, or
    // FloatSliderEditor::isExposureTime holding for the feature's names.
    const bool bLogarithmic = setup.sRepresentation == "Logarithmic" || FloatSliderEditor::isExposureTime(sName, sDisplayName);
    return std::make_unique<FloatSliderEditor>(feature, sName, sDisplayName, m_Host,
                                               FloatSliderEditor::alignedRange(setup.dMinimum, setup.dMaximum, dIncrement),
                                               bLogarithmic, setup);
}
