#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QSpinBox;

// The raw data editor's options: which areas show, highlighting, overwrite and read-only, the
// colours, the font and the address width (HexEditorSettings). It writes every key when it is
// created, so that the store holds them all before a window first reads it.
class HexOptionDialog : public QDialog
{
    Q_OBJECT

public:
    explicit HexOptionDialog(QWidget* parent);

    void accept() override;

private slots:
    void on_pbHighlightingColor_clicked();
    void on_pbAddressAreaColor_clicked();
    void on_pbSelectionColor_clicked();
    void on_pbWidgetFont_clicked();

private:
    void buildForm();
    void readSettings();
    void writeSettings();
    void chooseColour(QLabel* swatch);
    static void setColour(QLabel* swatch, const QColor& colour);

    QCheckBox* m_ReadOnly;
    QCheckBox* m_Highlighting;
    QCheckBox* m_OverwriteMode;
    QCheckBox* m_AddressArea;
    QCheckBox* m_AsciiArea;
    QLabel* m_HighlightingColor;
    QLabel* m_AddressAreaColor;
    QLabel* m_SelectionColor;
    QLineEdit* m_WidgetFont;
    QSpinBox* m_AddressAreaWidth;
};
