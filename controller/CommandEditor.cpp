#include "CommandEditor.h"

#include "AcquisitionFeatures.h"
#include "EditorHost.h"
#include "EditorWindow.h"
#include "PacketSizeAdjuster.h"

#include <QElapsedTimer>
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
    editorWindow->setFixedSize(std::max(kPixelsPerCharacter * sDisplayName.size(), m_Button->sizeHint().width() + 24),
                               EditorWindow::kDefaultHeight);
    show(EditorWindow::kDefaultHeight);
    connect(m_Button, &QPushButton::clicked, this, &CommandEditor::onCmdButtonClick);
}

void CommandEditor::onCmdButtonClick()
{
    LyrErrorType result = LyrErrorSuccess;
    if (AcquisitionFeatures::isStopCommand(name()))
    {
        result = feature()->RunCommand();
        emit host().acquisitionRequest(AcquisitionRequest::StopFreerun);
    }
    else if (AcquisitionFeatures::isStartCommand(name()))
    {
        emit host().acquisitionRequest(AcquisitionRequest::StartFreerun);
        result = feature()->RunCommand();
    }
    else
    {
        result = feature()->RunCommand();
    }
    if (result != LyrErrorSuccess)
    {
        logFailure(QString(), QString(), result);
        return;
    }
    if (name() == QLatin1String("GVSPAdjustPacketSize"))
    {
        waitForPacketSize();
    }
}

void CommandEditor::waitForPacketSize()
{
    QWidget* tree = host().window();
    tree->setEnabled(false);
    emit host().enableViewerMenu(false);
    QSplashScreen splash(QPixmap(QStringLiteral(":/LyrViewer/Images/refresh.png")));
    splash.move(tree->mapToGlobal(tree->rect().center()) - splash.rect().center());
    splash.show();
    splash.showMessage(tr("Please wait ..."), Qt::AlignCenter, Qt::red);

    QElapsedTimer elapsed;
    elapsed.start();
    const int nResult = PacketSizeAdjuster::waitUntilDone(feature(), elapsed);

    tree->setEnabled(true);
    emit host().enableViewerMenu(true);
    splash.close();
    if (nResult != LyrErrorSuccess)
    {
        logFailure(QString(), QString(), nResult);
    }
}

void CommandEditor::showValue(const QString&)
{
}
