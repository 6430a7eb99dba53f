/*
 * Loads, stores and applies the raw data editor's look as ten keys in one settings store;
 * HexMainWindow opens the same store by these two names for its window position and size. load
 * starts from a default-built object, so each missing key falls back to that member's default, and
 * applyTo pushes everything but the read-only flag into a HexEdit.
 */
#include "HexEditorSettings.h"

#include "HexEdit.h"

#include <QSettings>

// Changing either name points at another store, so every saved look and window geometry would no
// longer be found.
const char* const HexEditorSettings::kOrganization = "Quorvane";
const char* const HexEditorSettings::kApplication = " Lyr Viewer";

HexEditorSettings HexEditorSettings::load()
{
    const QSettings settings(QString::fromLatin1(kOrganization), QString::fromLatin1(kApplication));
    HexEditorSettings loaded;
    // Each key here must match the one store writes; a key renamed on one side only falls back to
    // its default on the next load.
    loaded.bAddressArea = settings.value(QStringLiteral("AddressArea"), loaded.bAddressArea).toBool();
    loaded.bAsciiArea = settings.value(QStringLiteral("AsciiArea"), loaded.bAsciiArea).toBool();
    loaded.bHighlighting = settings.value(QStringLiteral("Highlighting"), loaded.bHighlighting).toBool();
    loaded.bOverwriteMode = settings.value(QStringLiteral("OverwriteMode"), loaded.bOverwriteMode).toBool();
    loaded.bReadOnly = settings.value(QStringLiteral("ReadOnly"), loaded.bReadOnly).toBool();
    loaded.highlightingColor = settings.value(QStringLiteral("HighlightingColor"), loaded.highlightingColor).value<QColor>();
    loaded.addressAreaColor = settings.value(QStringLiteral("AddressAreaColor"), loaded.addressAreaColor).value<QColor>();
    loaded.selectionColor = settings.value(QStringLiteral("SelectionColor"), loaded.selectionColor).value<QColor>();
    loaded.widgetFont = settings.value(QStringLiteral("WidgetFont"), loaded.widgetFont).value<QFont>();
    loaded.nAddressAreaWidth = settings.value(QStringLiteral("AddressAreaWidth"), loaded.nAddressAreaWidth).toInt();
    return loaded;
}

void HexEditorSettings::store() const
{
    QSettings settings(QString::fromLatin1(kOrganization), QString::fromLatin1(kApplication));
    settings.setValue(QStringLiteral("AddressArea"), bAddressArea);
    settings.setValue(QStringLiteral("AsciiArea"), bAsciiArea);
    settings.setValue(QStringLiteral("Highlighting"), bHighlighting);
    settings.setValue(QStringLiteral("OverwriteMode"), bOverwriteMode);
    settings.setValue(QStringLiteral("ReadOnly"), bReadOnly);
    settings.setValue(QStringLiteral("HighlightingColor"), highlightingColor);
    settings.setValue(QStringLiteral("AddressAreaColor"), addressAreaColor);
    settings.setValue(QStringLiteral("SelectionColor"), selectionColor);
    settings.setValue(QStringLiteral("WidgetFont"), widgetFont);
    settings.setValue(QStringLiteral("AddressAreaWidth"), nAddressAreaWidth);
}

void HexEditorSettings::applyTo(HexEdit& edit) const
{
    // bReadOnly is not applied here; the window combines it with the feature's own writability.
    edit.setAddressArea(bAddressArea);
    edit.setAsciiArea(bAsciiArea);
    edit.setHighlighting(bHighlighting);
    edit.setOverwriteMode(bOverwriteMode);
    edit.setHighlightingColor(highlightingColor);
    edit.setAddressAreaColor(addressAreaColor);
    edit.setSelectionColor(selectionColor);
    edit.setFont(widgetFont);
    edit.setAddressWidth(nAddressAreaWidth);
}
