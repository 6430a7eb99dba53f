#pragma once

#include <QColor>
#include <QFont>

class HexEdit;

// The look of the raw data editor, in its own settings store (organisation "Quorvane",
// application " Lyr Viewer" with a leading blank), shared by every raw data window.
struct HexEditorSettings
{
    bool bAddressArea = true;
    bool bAsciiArea = true;
    bool bHighlighting = true;
    bool bOverwriteMode = true;
    bool bReadOnly = false;
    QColor highlightingColor{255, 255, 153};
    QColor addressAreaColor{212, 212, 212};
    QColor selectionColor{109, 158, 255};
    QFont widgetFont{QStringLiteral("Courier"), 10};
    int nAddressAreaWidth = 4;

    // Missing keys keep the defaults above.
    static HexEditorSettings load();
    void store() const;
    // Everything but the read-only flag, which the window decides.
    void applyTo(HexEdit& edit) const;

    static const char* const kOrganization;
    static const char* const kApplication;
};
