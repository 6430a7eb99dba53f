/*
 * Builds the recording options form, fills it from QSettings, and on OK turns the widgets into a
 * RecordingOptions that is checked before the dialog closes. Each combo box stores its enum value
 * as item data. Settings, enabled states and options therefore all go through currentData rather
 * than the item index. updateEnabled keeps only the fields that the chosen selection and codec use
 * enabled. accept either shows a problem in the red label and stays open, or keeps the options,
 * writes them to the settings and closes.
 */
#include "RecordingOptionsDialog.h"

#include "VideoFileEncoder.h"

#include <QComboBox>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace
{
// The settings store is named by these two strings; every key written here lives under kGroup.
const char* const kSettingsOrganization = "Quorvane";
const char* const kSettingsApplication = "Lyr Viewer";
const QString kGroup = QStringLiteral("Recording");

using Container = RecordingOptions::Container;
using Codec = RecordingOptions::Codec;
using Selection = RecordingOptions::Selection;
} // namespace

RecordingOptionsDialog::RecordingOptionsDialog(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("RecordingOptionsDialog"));
    setWindowTitle(tr("Recording Options"));
    build();
    load();
    // Needed besides the signal connections: if load leaves both combos at index 0, no change
    // signal fires.
    updateEnabled();
}

void RecordingOptionsDialog::build()
{
    auto* pForm = new QFormLayout;
    m_Folder = new QLineEdit(this);
    m_Folder->setObjectName(QStringLiteral("folder"));
    auto* pBrowse = new QToolButton(this);
    // Opens the non-modal folder chooser of chooseFolder.
    pBrowse->setText(QStringLiteral("…"));
    connect(pBrowse, &QToolButton::clicked, this, &RecordingOptionsDialog::chooseFolder);
    auto* pFolderRow = new QHBoxLayout;
    pFolderRow->addWidget(m_Folder);
    pFolderRow->addWidget(pBrowse);
    pForm->addRow(tr("Folder:"), pFolderRow);

    m_Name = new QLineEdit(this);
    m_Name->setObjectName(QStringLiteral("name"));
    pForm->addRow(tr("Name:"), m_Name);

    m_Container = new QComboBox(this);
    m_Container->setObjectName(QStringLiteral("container"));
    // Item data is the enum's int value, which is also what save stores and load looks up.
    // Reordering items therefore keeps saved choices.
    for (Container container : {Container::Mp4, Container::Mkv, Container::Avi})
    {
        m_Container->addItem(RecordingOptions::containerName(container), static_cast<int>(container));
    }
    pForm->addRow(tr("Container:"), m_Container);
    m_Codec = new QComboBox(this);
    m_Codec->setObjectName(QStringLiteral("codec"));
    // Which container and codec fit together is decided later, in accept, by VideoFileEncoder.
    m_Codec->addItem(tr("H.264 (small files)"), static_cast<int>(Codec::H264));
    m_Codec->addItem(tr("MJPEG (every frame a picture)"), static_cast<int>(Codec::Mjpeg));
    m_Codec->addItem(tr("FFV1 (lossless)"), static_cast<int>(Codec::Ffv1));
    m_Codec->addItem(tr("Raw frames with an index"), static_cast<int>(Codec::RawDump));
    pForm->addRow(tr("Codec:"), m_Codec);
    m_Quality = new QSpinBox(this);
    m_Quality->setObjectName(QStringLiteral("quality"));
    m_Quality->setRange(0, 100);
    pForm->addRow(tr("Quality (0-100):"), m_Quality);

    m_Selection = new QComboBox(this);
    m_Selection->setObjectName(QStringLiteral("selection"));
    m_Selection->addItem(tr("Every frame"), static_cast<int>(Selection::EveryFrame));
    m_Selection->addItem(tr("Every n-th frame"), static_cast<int>(Selection::EveryNthFrame));
    m_Selection->addItem(tr("At a fixed rate"), static_cast<int>(Selection::FixedRate));
    pForm->addRow(tr("Frames:"), m_Selection);
    m_EveryNth = new QSpinBox(this);
    m_EveryNth->setObjectName(QStringLiteral("everyNth"));
    // The ranges also bound what load can set: QSpinBox clamps a stored value, so a stored 0 for n
    // becomes 1.
    m_EveryNth->setRange(1, 100000);
    pForm->addRow(tr("n:"), m_EveryNth);
    m_FixedRate = new QDoubleSpinBox(this);
    m_FixedRate->setObjectName(QStringLiteral("fixedRate"));
    m_FixedRate->setRange(0.01, 10000);
    m_FixedRate->setSuffix(tr(" frames/s"));
    pForm->addRow(tr("Rate:"), m_FixedRate);

    m_Seconds = new QDoubleSpinBox(this);
    m_Seconds->setObjectName(QStringLiteral("seconds"));
    // The minimum, zero, is shown as the special text "no limit"; the frame and size limits below
    // work the same way.
    m_Seconds->setRange(0, 1e6);
    m_Seconds->setSpecialValueText(tr("no limit"));
    m_Seconds->setSuffix(tr(" s"));
    pForm->addRow(tr("Stop after:"), m_Seconds);
    m_Frames = new QSpinBox(this);
    m_Frames->setObjectName(QStringLiteral("frames"));
    m_Frames->setRange(0, 100000000);
    m_Frames->setSpecialValueText(tr("no limit"));
    m_Frames->setSuffix(tr(" frames"));
    pForm->addRow(tr("Stop after:"), m_Frames);
    m_Megabytes = new QSpinBox(this);
    m_Megabytes->setObjectName(QStringLiteral("megabytes"));
    // Up to 100000000 MB; accept multiplies in 64 bits, so 100000000 × 1000000 = 10^14 bytes does
    // not overflow.
    m_Megabytes->setRange(0, 100000000);
    m_Megabytes->setSpecialValueText(tr("no limit"));
    m_Megabytes->setSuffix(tr(" MB"));
    pForm->addRow(tr("Stop at a size of:"), m_Megabytes);

    m_Problem = new QLabel(this);
    m_Problem->setObjectName(QStringLiteral("problem"));
    m_Problem->setWordWrap(true);
    // The reason accept refused the options; empty when there is none.
    m_Problem->setStyleSheet(QStringLiteral("color: rgb(196,0,0)"));
    auto* pButtons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // Routes OK to the overridden accept, which may refuse to close.
    connect(pButtons, &QDialogButtonBox::accepted, this, &RecordingOptionsDialog::accept);
    connect(pButtons, &QDialogButtonBox::rejected, this, &RecordingOptionsDialog::reject);
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addLayout(pForm);
    pLayout->addWidget(m_Problem);
    pLayout->addWidget(pButtons);

    // currentIndexChanged is overloaded, so QOverload<int> names the int variant for these
    // connections.
    connect(m_Selection, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &RecordingOptionsDialog::updateEnabled);
    connect(m_Codec, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &RecordingOptionsDialog::updateEnabled);
}

void RecordingOptionsDialog::load()
{
    QSettings settings(kSettingsOrganization, kSettingsApplication);
    settings.beginGroup(kGroup);
    // A default-constructed RecordingOptions supplies the defaults for the enums and the quality;
    // the other fields use literals below.
    const RecordingOptions defaults;
    m_Folder->setText(settings.value(QStringLiteral("folder"), QDir::homePath()).toString());
    m_Name->setText(settings.value(QStringLiteral("name"), QStringLiteral("recording")).toString());
    // Maps a stored enum value back to its item. A value no item carries makes findData return -1,
    // and the first item is selected.
    auto select = [&](QComboBox* pBox, const QString& sKey, int nDefault) {
        const int nIndex = pBox->findData(settings.value(sKey, nDefault).toInt());
        pBox->setCurrentIndex(nIndex < 0 ? 0 : nIndex);
    };
    select(m_Container, QStringLiteral("container"), static_cast<int>(defaults.container));
    select(m_Codec, QStringLiteral("codec"), static_cast<int>(defaults.codec));
    select(m_Selection, QStringLiteral("selection"), static_cast<int>(defaults.selection));
    m_Quality->setValue(settings.value(QStringLiteral("quality"), defaults.nQuality).toInt());
    // Used until a value is stored: n = 2, 10 frames/s, and no limits.
    m_EveryNth->setValue(settings.value(QStringLiteral("everyNth"), 2).toInt());
    m_FixedRate->setValue(settings.value(QStringLiteral("fixedRate"), 10.0).toDouble());
    m_Seconds->setValue(settings.value(QStringLiteral("seconds"), 0.0).toDouble());
    m_Frames->setValue(settings.value(QStringLiteral("frames"), 0).toInt());
    m_Megabytes->setValue(settings.value(QStringLiteral("megabytes"), 0).toInt());
}

void RecordingOptionsDialog::save() const
{
    // Also writes fields disabled for the current codec or selection, so they come back as the
    // user left them.
    QSettings settings(kSettingsOrganization, kSettingsApplication);
    settings.beginGroup(kGroup);
    settings.setValue(QStringLiteral("folder"), m_Folder->text());
    settings.setValue(QStringLiteral("name"), m_Name->text());
    // The enum's int, matching what load passes to findData.
    settings.setValue(QStringLiteral("container"), m_Container->currentData());
    settings.setValue(QStringLiteral("codec"), m_Codec->currentData());
    settings.setValue(QStringLiteral("selection"), m_Selection->currentData());
    settings.setValue(QStringLiteral("quality"), m_Quality->value());
    settings.setValue(QStringLiteral("everyNth"), m_EveryNth->value());
    settings.setValue(QStringLiteral("fixedRate"), m_FixedRate->value());
    settings.setValue(QStringLiteral("seconds"), m_Seconds->value());
    settings.setValue(QStringLiteral("frames"), m_Frames->value());
    settings.setValue(QStringLiteral("megabytes"), m_Megabytes->value());
}

void RecordingOptionsDialog::chooseFolder()
{
    // Starts in the folder currently typed. The chooser is non-modal and deletes itself on close;
    // only a confirmed choice replaces the folder text.
    auto* pChooser = new QFileDialog(this, tr("Folder for recordings"), m_Folder->text());
    pChooser->setFileMode(QFileDialog::Directory);
    pChooser->setOption(QFileDialog::ShowDirsOnly);
    pChooser->setAttribute(Qt::WA_DeleteOnClose);
    connect(pChooser, &QFileDialog::fileSelected, m_Folder, &QLineEdit::setText);
    pChooser->open();
}

void RecordingOptionsDialog::updateEnabled()
{
    const auto selection = static_cast<Selection>(m_Selection->currentData().toInt());
    // Only the field for the chosen frame selection is enabled; "Every frame" needs neither.
    m_EveryNth->setEnabled(selection == Selection::EveryNthFrame);
    m_FixedRate->setEnabled(selection == Selection::FixedRate);
    const auto codec = static_cast<Codec>(m_Codec->currentData().toInt());
    // Quality applies only to H.264 and MJPEG, and with raw frames the container cannot be chosen.
    m_Quality->setEnabled(codec == Codec::H264 || codec == Codec::Mjpeg);
    m_Container->setEnabled(codec != Codec::RawDump);
}

void RecordingOptionsDialog::accept()
{
    // Disabled fields are read too, so their values travel in the options whether they apply or
    // not.
    RecordingOptions options;
    options.container = static_cast<Container>(m_Container->currentData().toInt());
    options.codec = static_cast<Codec>(m_Codec->currentData().toInt());
    options.nQuality = m_Quality->value();
    options.selection = static_cast<Selection>(m_Selection->currentData().toInt());
    options.nEveryNth = static_cast<unsigned int>(m_EveryNth->value());
    options.dFixedRate = m_FixedRate->value();
    options.dMaxSeconds = m_Seconds->value();
    options.nMaxFrames = static_cast<std::uint64_t>(m_Frames->value());
    // Megabytes are decimal: 5 MB gives 5 × 1000000 = 5000000 bytes, and 0 stays 0.
    options.nMaxBytes = static_cast<std::uint64_t>(m_Megabytes->value()) * 1000000ull;
    QString sProblem;
    const QString sName = m_Name->text().trimmed();
    // The trimmed name must not be empty and must hold no "/", which would make filePath point
    // into a subfolder.
    if (sName.isEmpty() || sName.contains(QLatin1Char('/')))
    {
        sProblem = tr("Give a name without \"/\"; the time of the start is added to it.");
    }
    else
    {
        // For the name cam, the file is cam_, then the current date and time as yyyyMMdd-hhmmss, a
        // dot and the suffix for the container and codec, inside the folder.
        options.sFileName = QDir(m_Folder->text()).filePath(
            sName + QLatin1Char('_') + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss"))
            + QLatin1Char('.') + RecordingOptions::suffix(options.container, options.codec));
        // The values are checked first; only when they pass is the container and codec pairing
        // asked about.
        sProblem = options.problem();
    }
    if (sProblem.isEmpty())
    {
        sProblem = VideoFileEncoder::combinationProblem(options.container, options.codec);
    }
    // Set every time, so an earlier refusal disappears once the options pass.
    m_Problem->setText(sProblem);
    if (!sProblem.isEmpty())
    {
        return;
    }
    // Changed only on success, so options() after a refusal or cancel still returns the last
    // accepted options.
    m_Options = options;
    save();
    // Closes the dialog and emits accepted, which RecordingControl connects to onOptionsAccepted.
    QDialog::accept();
}
