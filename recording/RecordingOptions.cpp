/*
 * Checks recording options before a recording starts, and converts containers and codecs to and
 * from their display names. problem runs its checks in a fixed order, from the file name to the
 * limits, and returns the first failure as a sentence for the user, or an empty string when every
 * check passes. The parse functions compare against the same names that containerName and
 * codecName produce, so a printed name reads back as the same value.
 */
#include "RecordingOptions.h"

#include <QFileInfo>

#include <cmath>

QString RecordingOptions::problem() const
{
    if (sFileName.isEmpty())
    {
        return QStringLiteral("No file name was given for the recording.");
    }
    // Only the folder is checked here. QFileInfo resolves a relative name against the current
    // directory.
    const QFileInfo folder(QFileInfo(sFileName).absolutePath());
    if (!folder.isDir())
    {
        return QStringLiteral("The folder %1 does not exist.").arg(folder.filePath());
    }
    if (nQuality < 0 || nQuality > 100)
    {
        return QStringLiteral("The quality must lie between 0 and 100.");
    }
    if (selection == Selection::EveryNthFrame && nEveryNth == 0)
    {
        return QStringLiteral("Every n-th frame needs an n of at least 1.");
    }
    if (selection == Selection::FixedRate && !(std::isfinite(dFixedRate) && dFixedRate > 0))
    {
        return QStringLiteral("A fixed rate must be a number of frames per second above 0.");
    }
    // isfinite also rejects NaN, which would pass the sign checks because every comparison with
    // NaN is false.
    if (!std::isfinite(dMaxSeconds) || dMaxSeconds < 0 || !std::isfinite(dNominalRate) || dNominalRate < 0)
    {
        return QStringLiteral("Durations and rates cannot be negative.");
    }
    return QString();
}

QString RecordingOptions::containerName(Container container)
{
    switch (container)
    {
    case Container::Mp4:
        return QStringLiteral("MP4");
    case Container::Mkv:
        return QStringLiteral("MKV");
    case Container::Avi:
        return QStringLiteral("AVI");
    }
    // Reached only for a value outside the enumerators, which then gets an empty name.
    return QString();
}

QString RecordingOptions::codecName(Codec codec)
{
    switch (codec)
    {
    case Codec::H264:
        return QStringLiteral("H.264");
    case Codec::Mjpeg:
        return QStringLiteral("MJPEG");
    case Codec::Ffv1:
        return QStringLiteral("FFV1");
    case Codec::RawDump:
        return QStringLiteral("Raw");
    }
    return QString();
}

QString RecordingOptions::suffix(Container container, Codec codec)
{
    if (codec == Codec::RawDump)
    {
        return QStringLiteral("raw");
    }
    // The container's name in lower case is the suffix: Mp4 gives "mp4" and Mkv gives "mkv".
    return containerName(container).toLower();
}

bool RecordingOptions::parseContainer(const QString& sName, Container& container)
{
    for (Container candidate : {Container::Mp4, Container::Mkv, Container::Avi})
    {
        if (sName.compare(containerName(candidate), Qt::CaseInsensitive) == 0)
        {
            container = candidate;
            return true;
        }
    }
    return false;
}

bool RecordingOptions::parseCodec(const QString& sName, Codec& codec)
{
    for (Codec candidate : {Codec::H264, Codec::Mjpeg, Codec::Ffv1, Codec::RawDump})
    {
        const QString sKnown = codecName(candidate);
        // The name without its dots is also accepted, so "h264" and "H.264" both parse to H264.
        if (sName.compare(sKnown, Qt::CaseInsensitive) == 0
            || sName.compare(QString(sKnown).remove(QLatin1Char('.')), Qt::CaseInsensitive) == 0)
        {
            codec = candidate;
            return true;
        }
    }
    return false;
}
