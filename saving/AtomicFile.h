#pragma once

#include <QIODevice>
#include <QString>

#include <memory>

// One file that is either whole or not there: the bytes go to a temporary file in the target's
// folder (so on the same file system), which commit() syncs and renames onto the target and then
// syncs the folder. Until then the target is untouched, and a failure, or destruction without a
// commit, removes the temporary file, so an earlier file of that name survives every failure.
// A series file is made with Target::CreateNew: the rename then refuses an existing file instead
// of replacing it. One thread uses one object; several objects may work at once.
class AtomicFile
{
public:
    enum class Target
    {
        Replace,
        CreateNew
    };

    explicit AtomicFile(const QString& sTarget, Target mode = Target::Replace);
    // Removes the temporary file unless it was committed.
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // Makes the empty temporary file. With CreateNew, an existing target fails here already.
    bool open();
    // The open temporary file, for writers that write to a device. A write that fails records
    // the system's reason for error().
    QIODevice& device();
    // Its name, for writers that open files by name (libtiff); they write over the empty file.
    QString temporaryName() const { return m_sTemporary; }
    // Syncs the bytes, renames the temporary file onto the target and syncs the folder. Only a
    // true result means the target holds the new bytes.
    bool commit();

    QString target() const { return m_sTarget; }
    // "<target>: <the system's error text>" for the failure; empty while there is none.
    QString error() const { return m_sError; }
    // Records a writer's own failure, named after the target, for error().
    void setError(const QString& sReason);
    // The system's text for an errno value.
    static QString systemError(int nErrno);
    // Renames a whole file that another writer made beside the target (for example the SDK's
    // settings writer) over the target and syncs the folder. On failure sProblem names the
    // target and says why; the target is then as it was unless only the folder could not be synced.
    static bool replace(const QString& sWritten, const QString& sTarget, QString& sProblem);

private:
    class Device;

    void fail(int nErrno);
    void discard();

    const QString m_sTarget;
    const Target m_Mode;
    QString m_sTemporary;
    std::unique_ptr<Device> m_pDevice;
    int m_nDescriptor = -1;
    bool m_bCommitted = false;
    QString m_sError;
};
