/*
 * A splash screen that draws its picture and its own message text itself, plus a factory that
 * picks the picture, centres the window over a parent and shows it. showMessage stores the text,
 * alignment and colour and repaints at once, and paintEvent draws them over the picture.
 */
#include "SplashScreen.h"

#include "SplashPicture.h"

#include <QPainter>

SplashScreen::SplashScreen(const QPixmap& pixmap)
    : QSplashScreen(pixmap)
    , m_Pixmap(pixmap)
    , m_nAlignment(Qt::AlignLeft)
{
    setAttribute(Qt::WA_TranslucentBackground);
    // The window takes the picture's size, so drawing the picture into rect() in paintEvent does
    // not scale it.
    setFixedSize(m_Pixmap.size());
}

QString SplashScreen::message() const
{
    return m_sMessage;
}

QColor SplashScreen::messageColor() const
{
    return m_Color;
}

void SplashScreen::showMessage(const QString& sMessage, int nAlignment, const QColor& color)
{
    m_sMessage = sMessage;
    m_nAlignment = nAlignment;
    m_Color = color;
    repaint();
}

void SplashScreen::clearMessage()
{
    m_sMessage.clear();
    repaint();
}

void SplashScreen::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawPixmap(rect(), m_Pixmap);
    QFont font(QStringLiteral("Verdana"));
    font.setPixelSize(14);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(m_Color);
    // The text sits 5 pixels inside each edge of the window.
    painter.drawText(rect().adjusted(5, 5, -5, -5), m_nAlignment, m_sMessage);
}

SplashScreen* createSplashScreen(const LyrApi::CameraPtr& camera, const QString& sVendor, QWidget* parent)
{
    std::string sModel;
    // A missing camera or a failed model read leaves the model empty, so only the vendor decides
    // the picture.
    if (camera == nullptr || camera->GetModel(sModel) != LyrErrorSuccess)
    {
        sModel.clear();
    }
    const SplashPicture picture = SplashPicture::choose(sVendor, QString::fromStdString(sModel));

    auto* splash = new SplashScreen(QPixmap(picture.sPath));
    if (parent != nullptr)
    {
        const QRect area = parent->geometry();
        const QPoint topLeft = parent->mapToGlobal(QPoint(0, 0));
        // Centres over the parent in screen coordinates: an 800x600 parent and a 400x200 splash
        // put the splash 200 pixels right and 200 pixels down from the parent's top-left.
        splash->move(topLeft.x() + (area.width() - splash->width()) / 2,
                     topLeft.y() + (area.height() - splash->height()) / 2);
    }
    splash->show();
    // Until the next showMessage, message() returns an empty text and messageColor() returns the
    // colour chosen here.
    splash->showMessage(QString(), Qt::AlignCenter, picture.bDarkMessage ? Qt::black : Qt::white);
    return splash;
}
