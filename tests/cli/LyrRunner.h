#pragma once

#include <QByteArray>
#include <QJsonDocument>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

// Runs the real `lyr` program as a user would, with an environment of the test's choosing.
class LyrRunner
{
public:
    struct Result
    {
        int nExitCode = -1;
        QByteArray stdOut;
        QByteArray stdErr;

        QString out() const { return QString::fromUtf8(stdOut); }
        QString err() const { return QString::fromUtf8(stdErr); }
        // Null when standard output is no JSON document.
        QJsonDocument json() const { return QJsonDocument::fromJson(stdOut); }
    };

    // A runtime folder of its own holds the cameras' locks and kept values, so that runners keep
    // apart as two machines would; a runner made from another shares its folder.
    LyrRunner();
    LyrRunner(const LyrRunner& other) = default;

    bool valid() const { return m_Runtime->isValid(); }
    QString runtimeDirectory() const { return m_Runtime->path(); }

    void setEnvironment(const QString& sName, const QString& sValue) { m_Environment.insert(sName, sValue); }
    // The simulation simulates this scene (JSON) instead of the built-in one. False when the file
    // for it cannot be written.
    bool useScene(const QByteArray& scene);
    QProcessEnvironment environment() const { return m_Environment; }

    Result run(const QStringList& arguments, int nTimeoutMs = 60000) const;

    static QString program();

private:
    std::shared_ptr<QTemporaryDir> m_Runtime;
    QProcessEnvironment m_Environment;
};
