/*
 * Builds the raw data editor's option form, fills it from HexEditorSettings::load() and saves it
 * back with store(). The settings pass through three steps: load, then the controls, then store.
 * Each colour lives only in its swatch label's palette (Window role), and the font lives only in
 * the preview line edit's font. The buttons reach their slots through connectSlotsByName, so each
 * button's object name must match its slot's name. Cancel goes to QDialog::reject and stores
 * nothing; OK goes through accept(), which stores every control.
 */
#include "HexOptionDialog.h"

#include "HexEditorSettings.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace
{
// The object name is set before connectSlotsByName runs, so that the name can tie the widget to an
// on_<name>_<signal> slot.
QCheckBox* checkBox(const char* sName, const QString& sText, QWidget* parent)
{
    auto* box = new QCheckBox(sText, parent);
    box->setObjectName(QLatin1String(sName));
    return box;
}

QPushButton* button(const char* sName, const QString& sText, QWidget* parent)
{
    auto* pushButton = new QPushButton(sText, parent);
    pushButton->setObjectName(QLatin1String(sName));
    return pushButton;
}

// The box frame and a minimum width of 60 keep a label with no text visible as a colour sample.
QLabel* swatch(const char* sName, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(sName));
    label->setFrameShape(QFrame::Box);
    label->setMinimumWidth(60);
    return label;
}
} // namespace

HexOptionDialog::HexOptionDialog(QWidget* parent)
    : QDialog(parent)
{
    // readSettings runs before writeSettings, so the write stores the values just loaded, after
    // the controls have clamped them.
    buildForm();
    readSettings();
    writeSettings();
}

void HexOptionDialog::buildForm()
{
    setObjectName(QStringLiteral("OptionDialog"));
    setWindowTitle(tr("Settings"));
    resize(395, 427);
    auto* layout = new QVBoxLayout(this);

    auto* flags = new QGroupBox(tr("Flags"), this);
    flags->setObjectName(QStringLiteral("gbFlags"));
    auto* flagsLayout = new QVBoxLayout(flags);
    // The check boxes are created in this order so that the loop below stacks them in the same
    // order.
    m_ReadOnly = checkBox("cbReadOnly", tr("ReadOnly"), flags);
    m_Highlighting = checkBox("cbHighlighting", tr("Highlighting"), flags);
    m_OverwriteMode = checkBox("cbOverwriteMode", tr("Overwrite Mode"), flags);
    m_AddressArea = checkBox("cbAddressArea", tr("Address Area"), flags);
    m_AsciiArea = checkBox("cbAsciiArea", tr("Ascii Area"), flags);
    for (QCheckBox* box : {m_ReadOnly, m_Highlighting, m_OverwriteMode, m_AddressArea, m_AsciiArea})
    {
        flagsLayout->addWidget(box);
    }
    layout->addWidget(flags);

    auto* colours = new QGroupBox(tr("Colors and Fonts"), this);
    colours->setObjectName(QStringLiteral("gbColors"));
    auto* coloursLayout = new QGridLayout(colours);
    m_HighlightingColor = swatch("lbHighlightingColor", colours);
    m_AddressAreaColor = swatch("lbAddressAreaColor", colours);
    m_SelectionColor = swatch("lbSelectionColor", colours);
    // The sample hex text only previews the font; the line edit's font, not its text, is the
    // setting that writeSettings stores.
    m_WidgetFont = new QLineEdit(QStringLiteral("01 23 45 67 89 ab cd ef"), colours);
    m_WidgetFont->setObjectName(QStringLiteral("leWidgetFont"));
    // This font is only a starting value; readSettings replaces it with the stored font.
    m_WidgetFont->setFont(QFont(QStringLiteral("Courier New"), 10));
    coloursLayout->addWidget(button("pbHighlightingColor", tr("Highlighting Color"), colours), 0, 0);
    coloursLayout->addWidget(m_HighlightingColor, 0, 1);
    coloursLayout->addWidget(button("pbAddressAreaColor", tr("Address Area Color"), colours), 1, 0);
    coloursLayout->addWidget(m_AddressAreaColor, 1, 1);
    coloursLayout->addWidget(button("pbSelectionColor", tr("Selection Color"), colours), 2, 0);
    coloursLayout->addWidget(m_SelectionColor, 2, 1);
    coloursLayout->addWidget(button("pbWidgetFont", tr("Widget Font"), colours), 3, 0);
    coloursLayout->addWidget(m_WidgetFont, 3, 1);
    layout->addWidget(colours);

    auto* address = new QGroupBox(tr("Address Area"), this);
    address->setObjectName(QStringLiteral("gbAddressAreaWidth"));
    auto* addressLayout = new QHBoxLayout(address);
    auto* widthLabel = new QLabel(tr("Address Area Width"), address);
    widthLabel->setObjectName(QStringLiteral("lbAddressAreaWidth"));
    m_AddressAreaWidth = new QSpinBox(address);
    m_AddressAreaWidth->setObjectName(QStringLiteral("sbAddressAreaWidth"));
    // QSpinBox clamps any later setValue into 1..4, so a stored width of 6 shows as 4, and the
    // next writeSettings stores 4.
    m_AddressAreaWidth->setRange(1, 4);
    m_AddressAreaWidth->setValue(4);
    addressLayout->addWidget(widthLabel);
    addressLayout->addWidget(m_AddressAreaWidth);
    layout->addWidget(address);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    // accepted goes to the override of accept, so OK runs writeSettings.
    connect(buttons, &QDialogButtonBox::accepted, this, &HexOptionDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &HexOptionDialog::reject);
    layout->addWidget(buttons);
    // This runs last, after every button exists with its name; for example, pbWidgetFont's clicked
    // signal reaches on_pbWidgetFont_clicked.
    QMetaObject::connectSlotsByName(this);
}

void HexOptionDialog::setColour(QLabel* swatch, const QColor& colour)
{
    QPalette palette = swatch->palette();
    palette.setColor(QPalette::Window, colour);
    swatch->setPalette(palette);
    // Without auto-fill, a QLabel does not paint its Window colour, so the swatch would stay
    // blank.
    swatch->setAutoFillBackground(true);
}

void HexOptionDialog::readSettings()
{
    const HexEditorSettings settings = HexEditorSettings::load();
    m_AddressArea->setChecked(settings.bAddressArea);
    m_AsciiArea->setChecked(settings.bAsciiArea);
    m_Highlighting->setChecked(settings.bHighlighting);
    m_OverwriteMode->setChecked(settings.bOverwriteMode);
    m_ReadOnly->setChecked(settings.bReadOnly);
    setColour(m_HighlightingColor, settings.highlightingColor);
    setColour(m_AddressAreaColor, settings.addressAreaColor);
    setColour(m_SelectionColor, settings.selectionColor);
    m_WidgetFont->setFont(settings.widgetFont);
    m_AddressAreaWidth->setValue(settings.nAddressAreaWidth);
}

void HexOptionDialog::writeSettings()
{
    // Every field is assigned below, so no default of a new HexEditorSettings is stored.
    HexEditorSettings settings;
    settings.bAddressArea = m_AddressArea->isChecked();
    settings.bAsciiArea = m_AsciiArea->isChecked();
    settings.bHighlighting = m_Highlighting->isChecked();
    settings.bOverwriteMode = m_OverwriteMode->isChecked();
    settings.bReadOnly = m_ReadOnly->isChecked();
    // The colours are read back from the swatch palettes that setColour and chooseColour wrote.
    settings.highlightingColor = m_HighlightingColor->palette().color(QPalette::Window);
    settings.addressAreaColor = m_AddressAreaColor->palette().color(QPalette::Window);
    settings.selectionColor = m_SelectionColor->palette().color(QPalette::Window);
    settings.widgetFont = m_WidgetFont->font();
    settings.nAddressAreaWidth = m_AddressAreaWidth->value();
    settings.store();
}

void HexOptionDialog::accept()
{
    // This does not call QDialog::accept, so the dialog only emits accepted() and hides;
    // finished() is not emitted and the result code is unchanged.
    writeSettings();
    emit accepted();
    hide();
}

void HexOptionDialog::chooseColour(QLabel* swatch)
{
    // QColorDialog::getColor returns an invalid colour when the user cancels, so the swatch keeps
    // its colour.
    const QColor colour = QColorDialog::getColor(swatch->palette().color(QPalette::Window), this);
    if (colour.isValid())
    {
        setColour(swatch, colour);
    }
}

void HexOptionDialog::on_pbHighlightingColor_clicked()
{
    chooseColour(m_HighlightingColor);
}

void HexOptionDialog::on_pbAddressAreaColor_clicked()
{
    chooseColour(m_AddressAreaColor);
}

void HexOptionDialog::on_pbSelectionColor_clicked()
{
    chooseColour(m_SelectionColor);
}

void HexOptionDialog::on_pbWidgetFont_clicked()
{
    bool bOk = false;
    // On cancel, bOk stays false and the preview keeps its font.
    const QFont font = QFontDialog::getFont(&bOk, m_WidgetFont->font(), this);
    if (bOk)
    {
        m_WidgetFont->setFont(font);
    }
}
