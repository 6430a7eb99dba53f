/*
 * Reads, in one pass on the caller's thread, what an editor needs to open on a feature. Type,
 * writability, write flag and representation are always read. Only the value, range, increment or
 * entries belonging to the feature's data type follow. Each SDK call's code is stored beside its
 * result instead of ending the read, so the GUI side decides which failures matter. Only a failed
 * type read returns early, which leaves every type-specific code at its LyrErrorOther default.
 */
#include "EditorSetup.h"

namespace
{
void readInteger(const LyrApi::FeaturePtr& feature, EditorSetup& setup)
{
    setup.valueResult = feature->GetValue(setup.nValue);
    // Only a HexNumber integer is also read as text, so textResult stays LyrErrorOther for every
    // other integer.
    if (setup.sRepresentation == "HexNumber")
    {
        setup.textResult = feature->GetValue(setup.sIntegerText);
    }
    setup.rangeResult = feature->GetRange(setup.nMinimum, setup.nMaximum);
    setup.incrementResult = feature->GetIncrement(setup.nIncrement);
}

void readFloat(const LyrApi::FeaturePtr& feature, EditorSetup& setup)
{
    setup.valueResult = feature->GetValue(setup.dValue);
    setup.rangeResult = feature->GetRange(setup.dMinimum, setup.dMaximum);
    setup.incrementResult = feature->GetIncrement(setup.dIncrement);
}

void readEnumeration(const LyrApi::FeaturePtr& feature, EditorSetup& setup)
{
    LyrApi::StringVector entries;
    setup.entriesResult = feature->GetValues(entries);
    for (const std::string& sEntry : entries)
    {
        bool bAvailable = false;
        // An entry whose availability cannot be read is dropped like an unavailable one. Entries
        // may therefore be empty even when entriesResult is success.
        if (feature->IsValueAvailable(sEntry.c_str(), bAvailable) == LyrErrorSuccess && bAvailable)
        {
            setup.entries << QString::fromStdString(sEntry);
        }
    }
    setup.valueResult = feature->GetValue(setup.sText);
}
} // namespace

EditorSetup EditorSetup::read(const LyrApi::FeaturePtr& feature)
{
    EditorSetup setup;
    setup.typeResult = feature->GetDataType(setup.dataType);
    setup.writableResult = feature->IsWritable(setup.bWritable);
    LyrApi::LyrFeatureFlagsType flags = LyrApi::LyrFeatureFlagsNone;
    // A failed flag read counts as no write flag.
    setup.bWriteFlag = feature->GetFlags(flags) == LyrErrorSuccess && (flags & LyrApi::LyrFeatureFlagsWrite) != 0;
    // The representation's code is not kept; it only chooses the extra hex text read for integers.
    static_cast<void>(feature->GetRepresentation(setup.sRepresentation));
    if (setup.typeResult != LyrErrorSuccess)
    {
        return setup;
    }
    switch (setup.dataType)
    {
    case LyrApi::LyrFeatureDataInt:
        readInteger(feature, setup);
        break;
    case LyrApi::LyrFeatureDataFloat:
        readFloat(feature, setup);
        break;
    case LyrApi::LyrFeatureDataEnum:
        readEnumeration(feature, setup);
        break;
    case LyrApi::LyrFeatureDataBool:
        setup.valueResult = feature->GetValue(setup.bValue);
        break;
    case LyrApi::LyrFeatureDataString:
        setup.valueResult = feature->GetValue(setup.sText);
        break;
    case LyrApi::LyrFeatureDataRaw:
        setup.valueResult = feature->GetValue(setup.bytes);
        break;
    default:
        break;
    }
    return setup;
}
