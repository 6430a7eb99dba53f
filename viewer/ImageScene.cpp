/*
 * Holds one pixmap item and one error-text item, both owned by unique_ptrs and only lent to the
 * scene. present shows each converted image and turns the error message on at the first failed
 * conversion and off at the next good one. A new stream detaches every item and puts the pixmap
 * back. The destructor detaches all items first, so the scene's own destructor does not delete
 * objects the unique_ptrs also delete.
 */
#include "ImageScene.h"

#include "ImageInfo.h"

#include <QFont>
#include <QGraphicsPixmapItem>
#include <QGraphicsTextItem>
#include <QPixmap>

ImageScene::ImageScene(QObject* parent)
    : QGraphicsScene(parent)
    , m_pPixmapItem(std::make_unique<QGraphicsPixmapItem>())
    , m_pErrorTextItem(std::make_unique<QGraphicsTextItem>())
{
    m_pErrorTextItem->setFont(QFont("Arial", 12, 75));
    m_pErrorTextItem->setDefaultTextColor(Qt::red);
    addItem(m_pPixmapItem.get());
}

ImageScene::~ImageScene()
{
    detachItems();
}

void ImageScene::detachItems()
{
    // Removing an item hands ownership back to the caller, here the unique_ptr members.
    for (QGraphicsItem* item : items())
    {
        removeItem(item);
    }
}

void ImageScene::showPlaceholder(const QPixmap& pixmap)
{
    m_pPixmapItem->setPixmap(pixmap);
}

void ImageScene::present(const ImageInfo& image, bool bIsNewStream)
{
    if (bIsNewStream)
    {
        startNewStream();
    }

    if (image.Format().contains("Convert Error"))
    {
        // The message is set only at the first failure, so its text and position stay as they were
        // then.
        if (!m_bHasConversionError)
        {
            showConversionError(image.Format());
        }
    }
    else if (m_bHasConversionError)
    {
        clearConversionError();
    }

    setSceneRect(0, 0, image.Image().width(), image.Image().height());
    m_pPixmapItem->setPixmap(QPixmap::fromImage(image.Image()));
}

void ImageScene::startNewStream()
{
    detachItems();
    m_bHasConversionError = false;
    // The pixmap item is put back after the detach, so it is the only item left in the scene.
    addItem(m_pPixmapItem.get());
}

void ImageScene::showConversionError(const QString& sFormat)
{
    m_bHasConversionError = true;
    m_pErrorTextItem->setPlainText(
        sFormat.contains("height") || sFormat.contains("width")
            ? tr("The Resolution you set is not supported by LyrImageTransform.\nPlease change height or width !")
            : tr("PixelFormat transformation not supported."));
    // The failed image has no size of its own, so the message sits on the previous one.
    const QRectF previousImage = sceneRect();
    m_pErrorTextItem->setPos(previousImage.width() / 6.0, previousImage.height() / 2.0);
    addItem(m_pErrorTextItem.get());
}

void ImageScene::clearConversionError()
{
    m_bHasConversionError = false;
    // Checks membership first, because startNewStream may already have detached the item.
    if (m_pErrorTextItem->scene() == this)
    {
        removeItem(m_pErrorTextItem.get());
    }
}

bool ImageScene::hasConversionError() const
{
    return m_bHasConversionError;
}

QGraphicsPixmapItem* ImageScene::pixmapItem() const
{
    return m_pPixmapItem.get();
}

QString ImageScene::conversionErrorText() const
{
    return m_pErrorTextItem->scene() == this ? m_pErrorTextItem->toPlainText() : QString();
}
