/*
 * Shows one raw feature's bytes in a HexEdit and writes them back on Save. setData hands in the
 * bytes and keeps them as m_CameraBytes, the baseline against which hasUnsavedEdits compares the
 * editor; save replaces the baseline with what the camera returns. Look and geometry come from the
 * shared editor settings through readSettings, and writeSettings stores position and size when the
 * options dialog is accepted and on close. closeEvent asks before closing with unsaved edits and
 * only then lets the window delete itself.
 */
#include "HexMainWindow.h"

#include "HexEdit.h"
#include "HexEditorSettings.h"
#include "HexOptionDialog.h"

#include <QAction>
#include <QCloseEvent>
#include <QCursor>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QSettings>
#include <QStatusBar>
#include <QToolBar>

#include <algorithm>
#include <vector>

namespace
{
QString displayNameOf(const LyrApi::FeaturePtr& feature)
{
    std::string sName;
    // A null feature or a failed query gives an empty name, so the title ends in "<>".
    return feature && feature->GetDisplayName(sName) == LyrErrorSuccess ? QString::fromStdString(sName) : QString();
}

QLabel* valueLabel(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setMinimumWidth(70);
    return label;
}
} // namespace

HexMainWindow::HexMainWindow(QWidget* parent, Qt::WindowFlags flags, const QString& sTitle, bool bReadOnly,
                             LyrApi::FeaturePtr feature)
    : QMainWindow(parent, flags | Qt::Window)
    , m_pFeature(std::move(feature))
    , m_bFeatureReadOnly(bReadOnly)
    , m_HexEdit(new HexEdit(this))
    , m_OptionDialog(new HexOptionDialog(this))
{
    setObjectName(QStringLiteral("HexMainWindow"));
    // Blocks its parent window while open; WA_DeleteOnClose frees it once closeEvent accepts.
    setWindowModality(Qt::WindowModal);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(sTitle + QStringLiteral(" <") + displayNameOf(m_pFeature) + QLatin1Char('>'));
    // The options dialog shows no context help button.
    m_OptionDialog->setWindowFlags(m_OptionDialog->windowFlags() & ~Qt::WindowContextHelpButtonHint);
    connect(m_OptionDialog, &QDialog::accepted, this, &HexMainWindow::settingsAccepted);
    m_HexEdit->setObjectName(QStringLiteral("hexEdit"));
    setCentralWidget(m_HexEdit);
    connect(m_HexEdit, &HexEdit::overwriteModeChanged, this, &HexMainWindow::setOverwriteMode);
    createActions();
    createStatusBar();

    // The pointer is taken before readSettings moves the window to the stored position; the move
    // below then places it near the pointer, so the stored position is not used at opening.
    const QPoint pointer = QCursor::pos();
    readSettings();
    // Runs after readSettings so the options' read-only choice has effect only when settings are
    // accepted later.
    m_HexEdit->setReadOnly(m_bFeatureReadOnly);
    move(pointer - QPoint(100, 100));
    keepOnScreen();
    show();
}

void HexMainWindow::keepOnScreen()
{
    const QScreen* screen = QGuiApplication::screenAt(pos());
    if (screen == nullptr)
    {
        return;
    }
    const QRect available = screen->availableGeometry();
    QPoint position = pos();
    // Clamps each axis into the screen's available area: with an available width from 0 to 1919, a
    // 610 wide window at x 1800 moves to x 1309. A top-left corner on no screen leaves the window
    // where it is.
    position.setX(std::max(available.left(), std::min(position.x(), available.right() - width())));
    position.setY(std::max(available.top(), std::min(position.y(), available.bottom() - height())));
    move(position);
}

HexEdit* HexMainWindow::hexEdit() const
{
    return m_HexEdit;
}

void HexMainWindow::createActions()
{
    m_SaveAction = new QAction(QIcon(QStringLiteral(":/LyrViewer/Images/save.png")), tr("&Save"), this);
    m_SaveAction->setObjectName(QStringLiteral("saveAction"));
    m_SaveAction->setShortcuts(QKeySequence::Save);
    m_SaveAction->setStatusTip(tr("Save data to buffer"));
    // Save stays disabled for a feature that cannot be written, whatever the editor's read-only
    // option says.
    m_SaveAction->setEnabled(!m_bFeatureReadOnly);
    connect(m_SaveAction, &QAction::triggered, this, &HexMainWindow::save);

    m_SettingsAction = new QAction(QIcon(QStringLiteral(":/LyrViewer/Images/option.png")), tr("Se&ttings"), this);
    m_SettingsAction->setObjectName(QStringLiteral("settingsAction"));
    m_SettingsAction->setStatusTip(tr("Show the Dialog to select editor options"));
    connect(m_SettingsAction, &QAction::triggered, this, &HexMainWindow::showOptionsDialog);

    // The editor's own keys undo too; the menu shows that they exist and whether a step is left.
    m_UndoAction = new QAction(tr("&Undo"), this);
    m_UndoAction->setObjectName(QStringLiteral("undoAction"));
    m_UndoAction->setShortcuts(QKeySequence::Undo);
    m_UndoAction->setEnabled(m_HexEdit->canUndo());
    connect(m_UndoAction, &QAction::triggered, m_HexEdit, &HexEdit::undo);
    // Each action starts from canUndo or canRedo and then follows the editor's availability
    // signal.
    connect(m_HexEdit, &HexEdit::undoAvailable, m_UndoAction, &QAction::setEnabled);
    m_RedoAction = new QAction(tr("&Redo"), this);
    m_RedoAction->setObjectName(QStringLiteral("redoAction"));
    m_RedoAction->setShortcuts(QKeySequence::Redo);
    m_RedoAction->setEnabled(m_HexEdit->canRedo());
    connect(m_RedoAction, &QAction::triggered, m_HexEdit, &HexEdit::redo);
    connect(m_HexEdit, &HexEdit::redoAvailable, m_RedoAction, &QAction::setEnabled);

    menuBar()->addMenu(tr("&File"))->addAction(m_SaveAction);
    QMenu* editMenu = menuBar()->addMenu(tr("&Edit"));
    editMenu->addAction(m_UndoAction);
    editMenu->addAction(m_RedoAction);
    editMenu->addSeparator();
    editMenu->addAction(m_SettingsAction);
    QToolBar* fileBar = addToolBar(tr("File"));
    fileBar->setObjectName(QStringLiteral("fileToolBar"));
    fileBar->addAction(m_SaveAction);
}

void HexMainWindow::createStatusBar()
{
    m_AddressLabel = valueLabel(this);
    m_AddressLabel->setObjectName(QStringLiteral("addressLabel"));
    m_SizeLabel = valueLabel(this);
    m_SizeLabel->setObjectName(QStringLiteral("sizeLabel"));
    m_ModeLabel = valueLabel(this);
    m_ModeLabel->setObjectName(QStringLiteral("modeLabel"));
    statusBar()->addPermanentWidget(new QLabel(tr("Address:"), this));
    statusBar()->addPermanentWidget(m_AddressLabel);
    statusBar()->addPermanentWidget(new QLabel(tr("Size:"), this));
    statusBar()->addPermanentWidget(m_SizeLabel);
    statusBar()->addPermanentWidget(new QLabel(tr("Mode:"), this));
    statusBar()->addPermanentWidget(m_ModeLabel);
    connect(m_HexEdit, &HexEdit::currentAddressChanged, this, &HexMainWindow::setAddress);
    connect(m_HexEdit, &HexEdit::currentSizeChanged, this, &HexMainWindow::setSize);
    // The mode label gets its first text here; afterwards overwriteModeChanged updates it.
    setOverwriteMode(m_HexEdit->overwriteMode());
    statusBar()->showMessage(tr("Ready"));
}

void HexMainWindow::setData(const QByteArray& data)
{
    // The baseline for hasUnsavedEdits and the close prompt.
    m_CameraBytes = data;
    m_HexEdit->setData(data);
}

bool HexMainWindow::hasUnsavedEdits() const
{
    // A read-only feature never counts as edited, so closing it never asks.
    return !m_bFeatureReadOnly && m_HexEdit->data() != m_CameraBytes;
}

bool HexMainWindow::save()
{
    const QByteArray data = m_HexEdit->data();
    const std::vector<uint8_t> bytes(data.cbegin(), data.cend());
    // A read-only feature fails like a refused write: an error box and false, so closeEvent keeps
    // the window open.
    if (m_bFeatureReadOnly || m_pFeature->SetValue(bytes) != LyrErrorSuccess)
    {
        QMessageBox::critical(this, tr("LyrViewer"), tr("writing data to camera FAILED"), QMessageBox::Ok);
        return false;
    }
    // The camera's bytes from now on: what it took, no longer marked as changed.
    m_CameraBytes = data;
    std::vector<uint8_t> readBack;
    // If the read-back fails, the written bytes stay the baseline and the editor keeps showing
    // them.
    if (m_pFeature->GetValue(readBack) == LyrErrorSuccess)
    {
        const int nCursor = m_HexEdit->cursorPosition();
        m_CameraBytes = QByteArray(reinterpret_cast<const char*>(readBack.data()), int(readBack.size()));
        m_HexEdit->setData(m_CameraBytes);
        // After the data is replaced, the cursor goes back to its old offset.
        m_HexEdit->setCursorPosition(nCursor);
    }
    // The message disappears after 2000 ms.
    statusBar()->showMessage(tr("Saved"), 2000);
    return true;
}

void HexMainWindow::readSettings()
{
    const QSettings settings(QString::fromLatin1(HexEditorSettings::kOrganization),
                             QString::fromLatin1(HexEditorSettings::kApplication));
    // Position 200,200 and size 610 by 460 when nothing is stored yet.
    move(settings.value(QStringLiteral("pos"), QPoint(200, 200)).toPoint());
    resize(settings.value(QStringLiteral("size"), QSize(610, 460)).toSize());
    const HexEditorSettings look = HexEditorSettings::load();
    look.applyTo(*m_HexEdit);
    // A feature the camera does not let write stays read-only whatever the options say; at
    // opening the feature alone decides.
    m_HexEdit->setReadOnly(m_bFeatureReadOnly || look.bReadOnly);
}

void HexMainWindow::writeSettings()
{
    QSettings settings(QString::fromLatin1(HexEditorSettings::kOrganization),
                       QString::fromLatin1(HexEditorSettings::kApplication));
    settings.setValue(QStringLiteral("pos"), pos());
    settings.setValue(QStringLiteral("size"), size());
}

void HexMainWindow::settingsAccepted()
{
    // Position and size are written first, so the move in readSettings keeps the window where it
    // is while the new look is applied.
    writeSettings();
    readSettings();
}

void HexMainWindow::setAddress(int nAddress)
{
    // Hexadecimal without prefix: address 255 shows as ff.
    m_AddressLabel->setText(QString::number(nAddress, 16));
}

void HexMainWindow::setSize(int nSize)
{
    m_SizeLabel->setText(QString::number(nSize));
}

void HexMainWindow::setOverwriteMode(bool bOverwrite)
{
    m_ModeLabel->setText(bOverwrite ? tr("Overwrite") : tr("Insert"));
}

void HexMainWindow::showOptionsDialog()
{
    m_OptionDialog->show();
}

void HexMainWindow::closeEvent(QCloseEvent* event)
{
    if (hasUnsavedEdits())
    {
        QMessageBox box(QMessageBox::Warning, windowTitle(),
                        tr("The data has been changed but not written to the camera.\nDo you want to save your changes?"),
                        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
        box.setObjectName(QStringLiteral("unsavedEditsBox"));
        box.setDefaultButton(QMessageBox::Save);
        const int nAnswer = box.exec();
        // A failed save has said so; the edits stay for another try.
        if (nAnswer == QMessageBox::Cancel || (nAnswer == QMessageBox::Save && !save()))
        {
            event->ignore();
            return;
        }
    }
    // Geometry is stored only when the window really closes.
    writeSettings();
    event->accept();
}
