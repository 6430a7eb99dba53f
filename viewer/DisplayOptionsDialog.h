#pragma once

#include <QDialog>

#include <memory>

namespace Ui
{
class DisplayOptionsDialog;
}

// "Viewer Options": how many frame buffers acquisition announces, how they are allocated and
// whether every frame is displayed. The values take effect at the next acquisition start.
class DisplayOptionsDialog : public QDialog
{
    Q_OBJECT

public:
    // Every buffer holds one whole image, so an unbounded count would let a typo exhaust memory.
    static constexpr quint32 kMaxFrameBufferCount = 1000;
    static constexpr quint32 kDefaultFrameBufferCount = 7;

    DisplayOptionsDialog(QWidget* parent, Qt::WindowFlags flags);
    ~DisplayOptionsDialog() override;

    quint32 frameBufferCount() const;
    bool displayEveryFrame() const;
    bool useAllocAndAnnounce() const;

    // CSI-2 drivers stream only into buffers they allocate themselves.
    void activateAllocAndAnnounceForCsiDevice();

    // Shows the current count and runs the dialog modally.
    int run();

public slots:
    void displayEveryFrameClick(bool bIsChecked);
    void useAllocAndAnnounceClick(bool bIsChecked);
    void optionsFrameCountChanged(const QString& sText);
    void optionsAccepted();

private:
    std::unique_ptr<Ui::DisplayOptionsDialog> m_Ui;
    quint32 m_nFrameBufferCount = kDefaultFrameBufferCount;
    bool m_bDisplayEveryFrame = false;
    bool m_bUseAllocAndAnnounce = false;
};
