/*
 * Runs the program as a child process with an environment that points XDG_RUNTIME_DIR at a private
 * temporary folder, then returns its exit code and both outputs. useScene writes a scene file into
 * the same folder and points the environment at it for later runs. Copies of a runner share the
 * folder but each copy holds its own environment.
 */
#include "LyrRunner.h"

#include <QFile>
#include <QProcess>

LyrRunner::LyrRunner()
    : m_Runtime(std::make_shared<QTemporaryDir>())
    , m_Environment(QProcessEnvironment::systemEnvironment())
{
    // Owner-only access (0700), the mode a runtime directory is expected to have.
    QFile::setPermissions(m_Runtime->path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    m_Environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_Runtime->path());
    // Keeping values between processes is what some tests check; the runtime folder keeps them apart.
    m_Environment.insert(QStringLiteral("LYR_SIM_STATE"), QStringLiteral("keep"));
}

QString LyrRunner::program()
{
    return QStringLiteral(LYR_PROGRAM);
}

LyrRunner::Result LyrRunner::run(const QStringList& arguments, int nTimeoutMs) const
{
    QProcess process;
    process.setProcessEnvironment(m_Environment);
    process.start(program(), arguments);
    Result result;
    // A program that fails to start or outlives the timeout is killed and waited for; the result
    // then keeps exit code -1 and carries a message instead of the output.
    if (!process.waitForStarted() || !process.waitForFinished(nTimeoutMs))
    {
        process.kill();
        process.waitForFinished();
        result.stdErr = "lyr did not finish in time";
        return result;
    }
    // A crash also maps to -1, so only a normal exit yields the program's own code.
    result.nExitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.stdOut = process.readAllStandardOutput();
    result.stdErr = process.readAllStandardError();
    return result;
}

bool LyrRunner::useScene(const QByteArray& scene)
{
    QFile file(m_Runtime->filePath(QStringLiteral("scene.json")));
    // Fails on open or on a short write and then leaves the environment unchanged, so earlier
    // scenes stay in force.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(scene) != scene.size())
    {
        return false;
    }
    m_Environment.insert(QStringLiteral("LYR_SIM_SCENE"), file.fileName());
    return true;
}
