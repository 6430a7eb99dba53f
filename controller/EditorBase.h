#pragma once

#include "FeatureEditor.h"

#include <LyrApi/LyrApi.h>

#include <QObject>
#include <QPointer>
#include <QString>

class EditorHost;
class EditorWindow;

// What every editor of one feature shares: the feature, its names, the host to log through and
// tell the viewer, and its tool window, which dies with the editor.
class EditorBase : public QObject, public FeatureEditor
{
    Q_OBJECT

public:
    ~EditorBase() override;

    QWidget* widget() override;
    // Enables the window by writability and shows the new value unless the user is typing.
    void updateValue(bool bIsWritable, const QString& sValue) override;

protected:
    // sName is the SDK name, by which behaviour is chosen; sDisplayName names the feature in the
    // window title and the log.
    EditorBase(LyrApi::FeaturePtr feature, QString sName, QString sDisplayName, EditorHost& host);

    // The window is made here and shown by show().
    EditorWindow* window(const QString& sTitle);
    void show(int nHeight);

    // A new value arrived from the camera.
    virtual void showValue(const QString& sValue) = 0;
    virtual bool isEditing() const;

    void logFailure(const QString& sOperation, const QString& sDetail, int nCode);

    const LyrApi::FeaturePtr& feature() const;
    const QString& name() const;
    const QString& displayName() const;
    EditorHost& host() const;

private:
    LyrApi::FeaturePtr m_pFeature;
    QString m_sName;
    QString m_sDisplayName;
    EditorHost& m_Host;
    QPointer<EditorWindow> m_Window;
};
