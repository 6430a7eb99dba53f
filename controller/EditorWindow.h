#pragma once

#include <QWidget>

class QHBoxLayout;

// The small tool window of one feature editor: opened at the mouse pointer, kept on the screen,
// titled with the feature's name. Its controls go into controls(). Closing it only hides it.
class EditorWindow : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kDefaultHeight = 60;

    EditorWindow(QWidget* parent, const QString& sTitle, Qt::WindowFlags flags = Qt::Tool | Qt::WindowCloseButtonHint);

    QHBoxLayout* controls() const;
    // Shows the window near the mouse pointer, nHeight pixels high (0: as its content asks).
    void showAtPointer(int nHeight = kDefaultHeight);

    // Moves position so that the window opens above it and stays on its screen: up by the frame
    // height and 10 pixels, left by what would pass the right edge, and below the top edge.
    static void adjustOffscreenPosition(QPoint& position, QWidget& window);

private:
    QHBoxLayout* m_Controls;
};
