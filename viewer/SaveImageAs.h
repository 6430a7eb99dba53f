#pragma once

#include "ImageWriter.h"
#include "tFrameInfo.h"

#include <LyrApi/LyrApi.h>

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QString>

class QAction;
class QFileDialog;
class QWidget;

// "Save Image As...": the picture on display in any format Qt writes, or, for deep grey and Bayer
// formats with "Allow 16-Bit Tiff Saving", the last unconverted frame as a 16-bit TIFF file.
// GUI thread only.
class SaveImageAs : public QObject
{
    Q_OBJECT

public:
    // The action and the window must outlive this object.
    SaveImageAs(LyrApi::CameraPtr camera, QAction* allow16BitTiff, QWidget* window, const ImageWriter& writer);
    ~SaveImageAs() override;

    // Asks for the file name and saves; the result is shown in a message box.
    void run();
    // The picture now on display.
    void onImageShown(const QImage& image);
    // The newest unconverted frame, kept for the next TIFF.
    void onFullBitDepthFrame(const tFrameInfo& frame);
    // The folder the next file dialog opens in; the camera settings dialogs share it.
    QString lastDirectory() const { return m_sLastDirectory; }
    void setLastDirectory(const QString& sDirectory) { m_sLastDirectory = sDirectory; }

signals:
    void logging(const QString& sMessage);

private:
    QStringList fileFilters() const;
    bool savesSixteenBitTiff(const QString& sFilter) const;
    bool save(const QImage& image, const tFrameInfo& frame, const QString& sFilter, const QString& sFileName,
              QString& sProblem);

    LyrApi::CameraPtr m_pCam;
    QAction* m_Allow16BitTiff;
    QWidget* m_Window;
    const ImageWriter m_Writer;
    // Null until the first camera image: the placeholder picture is nothing to save.
    QImage m_DisplayedImage;
    tFrameInfo m_LastFrame;
    QString m_sLastDirectory;
    QString m_sLastFilter = QStringLiteral("*.png");
    QPointer<QFileDialog> m_Dialog;
};
