/*
 * Reads everything the feature tree will show of one camera into a FeatureTreeContent, on the
 * thread that talks to the device. read gathers the camera's modules, then readModule lists each
 * module's features, keeps those whose visibility lies from beginner to guru, and turns each into
 * a FeatureRecord through readRecord. For the camera module, readChunks also notes the chunk mode
 * and each ChunkSelector entry's enable state. Every step adds to the one content object, which
 * also collects log lines and the first failing status.
 */
#include "FeatureTreeReader.h"

#include "ChunkFeatureTable.h"
#include "Helper.h"

#include <string>

namespace
{
QString text(const std::string& sText)
{
    return QString::fromStdString(sText);
}

// Fails, and the caller drops the feature, when its name, display name or category cannot be read;
// the later queries only fill in what they can.
bool readRecord(const QString& sModule, const LyrApi::FeaturePtr& feature, FeatureRecord& record)
{
    std::string sName;
    std::string sDisplayName;
    std::string sCategory;
    if (feature->GetName(sName) != LyrErrorSuccess || feature->GetDisplayName(sDisplayName) != LyrErrorSuccess
        || feature->GetCategory(sCategory) != LyrErrorSuccess)
    {
        return false;
    }
    record.sModule = sModule;
    record.sName = text(sName);
    record.sDisplayName = text(sDisplayName);
    record.sCategory = text(sCategory);
    record.feature = feature;
    // Values wait until their row shows: reading them all would make a slow camera's tree take
    // as many device round trips as it has features. Commands and raw data show a fixed text.
    LyrApi::LyrFeatureDataType dataType = LyrApi::LyrFeatureDataUnknown;
    if (feature->GetDataType(dataType) == LyrErrorSuccess
        && (dataType == LyrApi::LyrFeatureDataCommand || dataType == LyrApi::LyrFeatureDataRaw))
    {
        record.sValue = Helper::getFeatureValueAsString(feature);
    }
    // Results ignored: a failed writability or representation query does not drop the feature.
    static_cast<void>(feature->IsWritable(record.bWritable));
    static_cast<void>(feature->GetRepresentation(record.sRepresentation));
    LyrApi::LyrFeatureFlagsType flags = LyrApi::LyrFeatureFlagsNone;
    uint32_t nPollingTime = 0;
    if (feature->GetFlags(flags) == LyrErrorSuccess)
    {
        record.bWriteFlag = (flags & LyrApi::LyrFeatureFlagsWrite) != 0;
        // Only a volatile feature whose polling time reads as 0 is polled by the tree; if GetFlags
        // fails, neither flag is set here.
        record.bPolledHere = (flags & LyrApi::LyrFeatureFlagsVolatile) != 0
                             && feature->GetPollingTime(nPollingTime) == LyrErrorSuccess && nPollingTime == 0;
    }
    record.bEvent = FeatureTreeReader::isEventCategory(sCategory);
    return true;
}

void readChunks(const LyrApi::CameraPtr& camera, const FeatureRecord& record, FeatureTreeContent& content)
{
    if (record.sName == QLatin1String("ChunkModeActive"))
    {
        // bChunkModeKnown records whether the read worked, so a false bChunkModeActive after a
        // failed read is not taken to mean chunk mode is off.
        content.bChunkModeKnown = record.feature->GetValue(content.bChunkModeActive) == LyrErrorSuccess;
        return;
    }
    if (record.sName != QLatin1String("ChunkSelector"))
    {
        return;
    }
    LyrApi::StringVector entries;
    LyrApi::FeaturePtr chunkEnable;
    if (record.feature->GetValues(entries) != LyrErrorSuccess
        || camera->GetFeatureByName("ChunkEnable", chunkEnable) != LyrErrorSuccess)
    {
        return;
    }
    // Selecting each entry in turn changes the camera's ChunkSelector, which then stays on the
    // last entry selected. An entry is listed only when selecting it, reading ChunkEnable and
    // finding its chunk feature all succeed.
    for (const std::string& sEntry : entries)
    {
        bool bEnabled = false;
        if (record.feature->SetValue(sEntry.c_str()) == LyrErrorSuccess
            && chunkEnable->GetValue(bEnabled) == LyrErrorSuccess
            && FeatureTreeReader::hasChunkFeature(camera, text(sEntry), content.errors))
        {
            content.chunkEnables.append({text(sEntry), bEnabled});
        }
    }
}

void readModule(const LyrApi::CameraPtr& camera, const CameraModule& module, FeatureTreeContent& content)
{
    LyrApi::FeaturePtrVector features;
    const LyrErrorType result = module.container->GetFeatures(features);
    if (result != LyrErrorSuccess)
    {
        // Later failing modules are skipped without changing the status.
        if (content.nStatus == LyrErrorSuccess)
        {
            content.nStatus = result;
        }
        return;
    }
    for (const LyrApi::FeaturePtr& feature : features)
    {
        LyrApi::LyrFeatureVisibilityType visibility = LyrApi::LyrFeatureVisibilityUnknown;
        const LyrErrorType visibilityResult = feature->GetVisibility(visibility);
        std::string sDisplayName;
        if (feature->GetDisplayName(sDisplayName) == LyrErrorSuccess)
        {
            // Taken before the visibility check below, so a feature that check drops still reaches
            // the completion list.
            content.completionNames.append(text(sDisplayName));
        }
        FeatureRecord record;
        if (visibilityResult != LyrErrorSuccess || visibility < LyrApi::LyrFeatureVisibilityBeginner
            || visibility > LyrApi::LyrFeatureVisibilityGuru || !readRecord(module.sName, feature, record))
        {
            continue;
        }
        // Once any kept feature's category starts with /GigE, the flag stays set for the whole
        // camera.
        content.bHasGigECategory = content.bHasGigECategory || record.sCategory.startsWith(QLatin1String("/GigE"));
        if (module.sName == CameraModules::CAMERA_MODULE_NAME)
        {
            readChunks(camera, record, content);
        }
        content.features.append(std::move(record));
    }
}
} // namespace

namespace FeatureTreeReader
{
FeatureTreeContent read(const LyrApi::CameraPtr& camera, const QString& sCameraName)
{
    FeatureTreeContent content;
    // gather is handed content.errors for its log lines, so they come before anything the modules
    // add.
    content.modules = CameraModules::gather(camera, sCameraName, content.errors);
    for (const CameraModule& module : qAsConst(content.modules))
    {
        readModule(camera, module, content);
    }
    return content;
}

bool hasChunkFeature(const LyrApi::CameraPtr& camera, const QString& sSelectorValue, QStringList& errors)
{
    const QString sName = ChunkFeatureTable::featureNameOf(sSelectorValue);
    LyrApi::FeaturePtr chunkFeature;
    const LyrErrorType result = camera->GetFeatureByName(sName.toUtf8().constData(), chunkFeature);
    if (result != LyrErrorSuccess)
    {
        errors << QStringLiteral("ERROR Feature: ") + sName + QStringLiteral(" (GetFeatureByName)  returned ")
                      + QString::number(result) + QLatin1Char(' ') + Helper::mapReturnCodeToString(result);
    }
    return result == LyrErrorSuccess;
}

bool isEventCategory(const std::string& sCategory)
{
    // A prefix test: rfind starting at position 0 can only match there, so "/EventControl/X"
    // counts and "/Acquisition/EventControl" does not.
    return sCategory.rfind("/EventControl", 0) == 0;
}
} // namespace FeatureTreeReader
