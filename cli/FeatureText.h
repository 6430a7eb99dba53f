#pragma once

#include <LyrApi/LyrApi.h>

#include <QString>

#include <nlohmann/json.hpp>

// Feature values as `lyr` prints and reads them. Floats print in the shortest form that reads
// back to the same value; IPv4 and MAC features in their usual notation; raw features as
// hexadecimal bytes; commands have no value.
namespace FeatureText
{
struct Description
{
    QString sName;
    QString sCategory;
    LyrApi::LyrFeatureDataType type = LyrApi::LyrFeatureDataUnknown;
    QString sRepresentation;
    QString sUnit;
    LyrApi::LyrFeatureVisibilityType visibility = LyrApi::LyrFeatureVisibilityUnknown;
    bool bReadable = false;
    bool bWritable = false;
};

Description describe(const LyrApi::FeaturePtr& feature);
QString typeName(LyrApi::LyrFeatureDataType type);
QString accessName(const Description& description);

// Throws CliError with the SDK's code when the value cannot be read.
QString valueText(const LyrApi::FeaturePtr& feature, const Description& description);
nlohmann::json valueJson(const LyrApi::FeaturePtr& feature, const Description& description);
// "min..max" (with the increment when there is one) or the available entries; empty otherwise.
QString rangeText(const LyrApi::FeaturePtr& feature, const Description& description);

// Writes sValue and reads it back. Throws CliError::usage for a text that is no value of the
// feature's type, and CliError::failed naming the feature with the SDK's code when the camera
// refuses it or keeps another value.
void write(const LyrApi::FeaturePtr& feature, const Description& description, const QString& sValue);
} // namespace FeatureText
