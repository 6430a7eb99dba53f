#pragma once

#include "DeviceWorker.h"
#include "EditorHost.h"
#include "FeatureEditor.h"

#include <LyrApi/LyrApi.h>

#include <QObject>
#include <QPointer>
#include <QString>

#include <utility>

class EditorWindow;

// What every editor of one feature shares: the feature, its names, the host to log through and
// tell the viewer, its tool window, which dies with the editor, and the way to the camera: every
// read and write goes to the camera's device worker, in the order the user made them, and its
// result comes back to the GUI thread. The window shows a busy cursor while results are pending.
class EditorBase : public QObject, public FeatureEditor
{
    Q_OBJECT

public:
    ~EditorBase() override;

    QWidget* widget() override;
    // Enables the window by writability and shows the new value unless the user is typing.
    void updateValue(bool bIsWritable, const QString& sValue) override;
    // Results of reads and writes still to come.
    int pending() const;

protected:
    // Logs a failure under the editor's display name; still works after the editor closed.
    class FailureLog
    {
    public:
        FailureLog(EditorHost& host, QString sName);
        void operator()(const QString& sOperation, const QString& sDetail, int nCode) const;

    private:
        EditorHost* m_Host;
        QString m_sName;
    };

    // sName is the SDK name, by which behaviour is chosen; sDisplayName names the feature in the
    // window title and the log.
    EditorBase(LyrApi::FeaturePtr feature, QString sName, QString sDisplayName, EditorHost& host);

    // The window is made here and shown by show().
    EditorWindow* window(const QString& sTitle);
    void show(int nHeight);

    // A new value arrived from the camera.
    virtual void showValue(const QString& sValue) = 0;
    virtual bool isEditing() const;

    // Runs job on the device worker, then done(bOpen, result) on the GUI thread. done runs also
    // when the editor closed meanwhile, so that a stream stopped for a write is resumed and a
    // failure is logged; with bOpen false it must not touch the editor.
    template <typename Job, typename Done>
    void request(Job job, Done done)
    {
        changePending(1);
        m_Host.worker().post(&m_Host, std::move(job),
                             [self = QPointer<EditorBase>(this), done = std::move(done)](auto&&... result) mutable {
                                 if (self)
                                 {
                                     self->changePending(-1);
                                 }
                                 done(!self.isNull(), std::forward<decltype(result)>(result)...);
                             });
    }

    FailureLog failureLog() const;
    void logFailure(const QString& sOperation, const QString& sDetail, int nCode);

    const LyrApi::FeaturePtr& feature() const;
    const QString& name() const;
    const QString& displayName() const;
    EditorHost& host() const;

private:
    void changePending(int nDelta);

    LyrApi::FeaturePtr m_pFeature;
    QString m_sName;
    QString m_sDisplayName;
    EditorHost& m_Host;
    QPointer<EditorWindow> m_Window;
    int m_nPending = 0;
};
