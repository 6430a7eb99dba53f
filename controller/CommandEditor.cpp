/*
 * Editor for a command feature: a button runs the command on the device worker. For
 * AcquisitionStart the viewer is told to prepare before the command is posted. For stop and abort
 * commands it is told to stop after the command ran, whatever the result. A successful
 * GVSPAdjustPacketSize starts waitForPacketSize(). That wait disables the tree and the viewer's
 * menus under a splash, re-enables them when CommandCompletion reports, and logs any non-zero
 * result, including the timeout code.
 */
#include "CommandEditor.h"

#include "AcquisitionFeatures.h"
#include "CommandCompletion.h"
#include "EditorWindow.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QSplashScreen>

#include <algorithm>

namespace
{
constexpr int kPixelsPerCharacter = 10;
}

CommandEditor::CommandEditor(const LyrApi::FeaturePtr& feature, const QString& sName, const QString& sDisplayName,
                             EditorHost& host)
    : EditorBase(feature, sName, sDisplayName, host)
{
    EditorWindow* editorWindow = window(sDisplayName);
    m_Button = new QPushButton(QIcon(QStringLiteral(":/LyrViewer/Images/execute.png")), tr("Execute..."), editorWindow);
    m_Button->setObjectName(QStringLiteral("value"));
    editorWindow->controls()->addWidget(m_Button);
    // The width is the larger of about 10 pixels per name character and the button plus 24 pixels:
    // a 30-character name with a 100-pixel button gives 300.
    editorWindow->setFixedSize(std::max(kPixelsPerCharacter * sDisplayName.size(), m_Button->sizeHint().width() + 24),
                               EditorWindow::kDefaultHeight);
    show(EditorWindow::kDefaultHeight);
    connect(m_Button, &QPushButton::clicked, this, &CommandEditor::onCmdButtonClick);
}

void CommandEditor::onCmdButtonClick()
{
    const bool bStop = AcquisitionFeatures::isStopCommand(name());
    if (AcquisitionFeatures::isStartCommand(name()))
    {
        // The viewer prepares its buffers before the camera starts sending.
        emit host().acquisitionRequest(AcquisitionRequest::StartFreerun);
    }
    const bool bPacketSize = name() == QLatin1String("GVSPAdjustPacketSize");
    request([feature = feature()] { return feature->RunCommand(); },
            [log = failureLog(), &host = host(), feature = feature(), bStop, bPacketSize](bool, LyrErrorType result) {
                // Sent even after a failed run, so the viewer's side stops whenever a stop was
                // attempted.
                if (bStop)
                {
                    emit host.acquisitionRequest(AcquisitionRequest::StopFreerun);
                }
                if (result != LyrErrorSuccess)
                {
                    log(QString(), QString(), result);
                    return;
                }
                if (bPacketSize)
                {
                    waitForPacketSize(host, feature, log);
                }
            });
}

void CommandEditor::waitForPacketSize(EditorHost& host, const LyrApi::FeaturePtr& command, const FailureLog& log)
{
    QWidget* tree = host.window();
    tree->setEnabled(false);
    emit host.enableViewerMenu(false);
    auto* splash = new QSplashScreen(QPixmap(QStringLiteral(":/LyrViewer/Images/refresh.png")));
    splash->move(tree->mapToGlobal(tree->rect().center()) - splash->rect().center());
    splash->show();
    splash->showMessage(tr("Please wait ..."), Qt::AlignCenter, Qt::red);

    // Parented to the host rather than the editor, so closing the editor does not end the wait.
    auto* completion =
        new CommandCompletion(host.worker(), command, CommandCompletion::packetSizeTimeLimit(), &host);
    // The splash goes with the wait, also when the tree goes first.
    connect(completion, &QObject::destroyed, splash, &QObject::deleteLater);
    connect(completion, &CommandCompletion::finished, &host, [&host, tree, splash, completion, log](int nResult) {
        tree->setEnabled(true);
        emit host.enableViewerMenu(true);
        splash->close();
        // Deleted later because finished() is emitted from within the completion's own slots.
        completion->deleteLater();
        if (nResult != LyrErrorSuccess)
        {
            log(QString(), QString(), nResult);
        }
    });
    completion->start();
}

// A command has no value to show.
void CommandEditor::showValue(const QString&)
{
}
