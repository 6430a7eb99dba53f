#pragma once

#include <LyrApi/LyrApi.h>

#include <QString>
#include <QStringList>

#include <string>
#include <vector>

// What an editor shows when it opens, read from the camera in one go on the device worker, so
// that the editor itself is made on the GUI thread without asking the camera. Only the parts of
// the feature's data type are read; each keeps the SDK's code.
struct EditorSetup
{
    LyrErrorType typeResult = LyrErrorOther;
    LyrApi::LyrFeatureDataType dataType = LyrApi::LyrFeatureDataUnknown;
    LyrErrorType writableResult = LyrErrorOther;
    bool bWritable = false;
    // The flags allow writing, though the camera may lock the feature now.
    bool bWriteFlag = false;
    std::string sRepresentation;

    LyrErrorType valueResult = LyrErrorOther;
    int64_t nValue = 0;
    double dValue = 0.0;
    bool bValue = false;
    std::string sText;
    std::vector<uint8_t> bytes;
    // An integer's own text, which may show more than the low 32 bits in hexadecimal.
    LyrErrorType textResult = LyrErrorOther;
    std::string sIntegerText;

    LyrErrorType rangeResult = LyrErrorOther;
    int64_t nMinimum = 0;
    int64_t nMaximum = 0;
    double dMinimum = 0.0;
    double dMaximum = 0.0;
    LyrErrorType incrementResult = LyrErrorOther;
    int64_t nIncrement = 1;
    double dIncrement = 0.0;

    // An enumeration's entries that are available now, in the camera's order.
    LyrErrorType entriesResult = LyrErrorOther;
    QStringList entries;

    // Blocks on the device: the camera's device worker.
    static EditorSetup read(const LyrApi::FeaturePtr& feature);
};
