#pragma once

#include "CameraModules.h"

#include <LyrApi/LyrApi.h>

#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>

// What a row of the feature tree shows and what the tree must know of its feature without asking
// the camera again.
struct FeatureRecord
{
    QString sModule;
    QString sName;
    QString sDisplayName;
    QString sCategory;
    // The fixed text of a command or raw feature; other values are read when the row shows.
    QString sValue;
    std::string sRepresentation;
    LyrApi::FeaturePtr feature;
    bool bWritable = false;
    // The feature's flags allow writing, though the camera may lock it now.
    bool bWriteFlag = false;
    // Volatile and not polled by the SDK: the tree polls it while its row shows.
    bool bPolledHere = false;
    // In /EventControl: its notifications are the camera's events.
    bool bEvent = false;
};

// Everything the tree shows of one camera, read at once.
struct FeatureTreeContent
{
    QVector<CameraModule> modules;
    // Visible features (beginner to guru), module by module in the SDK's order.
    QVector<FeatureRecord> features;
    // Display names of every feature, invisible ones included, for the filter's completion.
    QStringList completionNames;
    // Modules the SDK could not give, as log lines.
    QStringList errors;
    // The first failing module's GetFeatures code, else success.
    int nStatus = LyrErrorSuccess;
    bool bHasGigECategory = false;
    bool bChunkModeKnown = false;
    bool bChunkModeActive = false;
    // ChunkSelector entries with their ChunkEnable state.
    QVector<QPair<QString, bool>> chunkEnables;
};

// Reads the feature tree's content from the camera. Blocks on the device: runs on the camera's
// device worker.
namespace FeatureTreeReader
{
FeatureTreeContent read(const LyrApi::CameraPtr& camera, const QString& sCameraName);
bool isEventCategory(const std::string& sCategory);
// Whether the camera has "Chunk" + the selector's entry; a log line in errors when not.
bool hasChunkFeature(const LyrApi::CameraPtr& camera, const QString& sSelectorValue, QStringList& errors);
} // namespace FeatureTreeReader
