#pragma once

#include <QDir>
#include <QMap>
#include <QString>
#include <QStringList>

// Finds the pictures that the sources name by a literal resource path under one of the given
// prefixes, so that a picture a change starts to use but nobody drew is found before it ships.
// Built trees, the tests and hidden folders are not sources and are not read. Paths put together
// at run time cannot be seen here.
class ResourceReferenceScanner
{
public:
    // prefixes without colon and slashes, e.g. "LyrViewer/Images"
    explicit ResourceReferenceScanner(const QStringList& prefixes);

    struct Result
    {
        // every referenced path in its ":/..." form -> the first place that names it ("dir/file.cpp:line")
        QMap<QString, QString> references;
        // sources that could not be read, so their pictures are unknown
        QStringList unreadable;
    };

    Result scan(const QString& sourceRoot) const;

private:
    void scanFolder(const QDir& root, const QString& folder, Result& result) const;
    void scanFile(const QDir& root, const QString& file, Result& result) const;

    QString m_Pattern;
};
