#pragma once

#include <QGraphicsScene>

#include <memory>

class ImageInfo;
class QGraphicsPixmapItem;
class QGraphicsTextItem;

// The scene of the image view: one pixmap item reused for every image, and a red message over
// the image while the frames cannot be converted.
class ImageScene : public QGraphicsScene
{
    Q_OBJECT

public:
    explicit ImageScene(QObject* parent = nullptr);
    ~ImageScene() override;

    // The picture shown before the first image; the scene rectangle is left alone.
    void showPlaceholder(const QPixmap& pixmap);
    // Shows a converted image. A failed conversion (its format text says "Convert Error") puts a
    // message over the image until an image converts again or a new stream starts; the image
    // that came with the error is shown all the same.
    void present(const ImageInfo& image, bool bIsNewStream);

    bool hasConversionError() const;
    // Takes the message away until the next failed conversion, as at the end of an image series.
    void clearConversionError();
    // Empty while no message is shown.
    QString conversionErrorText() const;
    QGraphicsPixmapItem* pixmapItem() const;

private:
    void detachItems();
    void startNewStream();
    void showConversionError(const QString& sFormat);

    // Both are kept out of the scene's ownership, since they leave and re-enter it.
    std::unique_ptr<QGraphicsPixmapItem> m_pPixmapItem;
    std::unique_ptr<QGraphicsTextItem> m_pErrorTextItem;
    bool m_bHasConversionError = false;
};
