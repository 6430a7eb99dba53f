/*
 * Reads the camera's identity and settings into a RecordingMetadata, and turns them into the
 * one-line comment that containers store. Each value goes through a helper that either stores it
 * or adds one line to sProblems naming the item and the SDK's error text. A camera that lacks a
 * feature or refuses a read keeps the default for that field, and the other reads go on. Features
 * that exist under several names are looked up in the order listed, and the first one the camera
 * has is used.
 */
#include "RecordingMetadata.h"

#include "Helper.h"

#include <string>

namespace
{
// Cameras name some features after older conventions; the first one the camera has is read.
LyrApi::FeaturePtr firstFeature(const LyrApi::CameraPtr& camera, std::initializer_list<const char*> names)
{
    // Names are tried in list order. A name the camera lacks, or one that gives a null pointer, is
    // skipped without being noted.
    for (const char* pName : names)
    {
        LyrApi::FeaturePtr feature;
        if (camera->GetFeatureByName(pName, feature) == LyrErrorSuccess && feature)
        {
            return feature;
        }
    }
    return LyrApi::FeaturePtr();
}

void note(QString& sProblems, const QString& sWhat, LyrErrorType result)
{
    // Adds one line per failure, for example "PixelFormat: " followed by the SDK's error text, so
    // a caller can log sProblems line by line.
    sProblems += QStringLiteral("%1: %2\n").arg(sWhat, Helper::mapReturnCodeToString(result));
}

void readText(QString& sTarget, QString& sProblems, const QString& sWhat, LyrErrorType result, const std::string& sValue)
{
    if (result == LyrErrorSuccess)
    {
        sTarget = QString::fromStdString(sValue);
    }
    else
    {
        note(sProblems, sWhat, result);
    }
}

template <typename T>
bool readValue(const LyrApi::FeaturePtr& feature, T& value, QString& sProblems, const QString& sWhat)
{
    // A feature missing under every name is not a problem worth reporting, so nothing is added and
    // the default stays.
    if (!feature)
    {
        return false;
    }
    const LyrErrorType result = feature->GetValue(value);
    if (result != LyrErrorSuccess)
    {
        note(sProblems, sWhat, result);
        return false;
    }
    return true;
}
} // namespace

RecordingMetadata RecordingMetadata::read(const LyrApi::CameraPtr& camera, QString& sProblems)
{
    // A null camera gives all defaults and notes nothing.
    RecordingMetadata metadata;
    if (!camera)
    {
        return metadata;
    }
    // sValue is reused for the model, serial number and pixel format. readText copies it only on
    // success, so a value left over from an earlier read never lands in the wrong field.
    std::string sValue;
    LyrErrorType result = camera->GetModel(sValue);
    readText(metadata.sModel, sProblems, QStringLiteral("camera model"), result, sValue);
    result = camera->GetSerialNumber(sValue);
    readText(metadata.sSerialNumber, sProblems, QStringLiteral("serial number"), result, sValue);

    if (readValue(firstFeature(camera, {"PixelFormat"}), sValue, sProblems, QStringLiteral("PixelFormat")))
    {
        metadata.sPixelFormat = QString::fromStdString(sValue);
    }
    double dValue = 0;
    if (readValue(firstFeature(camera, {"ExposureTime", "ExposureTimeAbs"}), dValue, sProblems,
                  QStringLiteral("ExposureTime")))
    {
        metadata.dExposureUs = dValue;
    }
    // A rate of 0 or less is read without a note but then ignored, so dFrameRate stays 0, which
    // means not stated.
    if (readValue(firstFeature(camera, {"AcquisitionFrameRate", "AcquisitionFrameRateAbs"}), dValue, sProblems,
                  QStringLiteral("AcquisitionFrameRate"))
        && dValue > 0)
    {
        metadata.dFrameRate = dValue;
    }
    int64_t nTicks = 0;
    // Cameras without this feature keep the nanosecond default. A frequency of 0 or less is also
    // discarded.
    if (readValue(firstFeature(camera, {"GevTimestampTickFrequency"}), nTicks, sProblems,
                  QStringLiteral("GevTimestampTickFrequency"))
        && nTicks > 0)
    {
        metadata.nTimestampTicksPerSecond = static_cast<std::uint64_t>(nTicks);
    }
    return metadata;
}

QString RecordingMetadata::comment() const
{
    QString sText = QStringLiteral("Camera %1, serial number %2, pixel format %3")
                        .arg(sModel.isEmpty() ? QStringLiteral("unknown") : sModel,
                             sSerialNumber.isEmpty() ? QStringLiteral("unknown") : sSerialNumber,
                             sPixelFormat.isEmpty() ? QStringLiteral("unknown") : sPixelFormat);
    // A negative exposure means unknown, so that part is left out. 'g' with 8 digits prints 12.5
    // as "12.5" and 10000 as "10000".
    if (dExposureUs >= 0)
    {
        sText += QStringLiteral(", exposure time %1 us").arg(dExposureUs, 0, 'g', 8);
    }
    return sText;
}
