#pragma once

#include <LyrApi/LyrApi.h>

#include <QColor>
#include <QPixmap>
#include <QSplashScreen>

// The picture shown while a viewer window opens its camera. Paints its own message so that the
// text keeps the chosen colour and font on the translucent picture.
class SplashScreen : public QSplashScreen
{
    Q_OBJECT

public:
    explicit SplashScreen(const QPixmap& pixmap);

    QString message() const;
    QColor messageColor() const;

public slots:
    void showMessage(const QString& sMessage, int nAlignment = Qt::AlignLeft, const QColor& color = Qt::black);
    void clearMessage();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_Pixmap;
    int m_nAlignment;
    QString m_sMessage;
    QColor m_Color;
};

// Chooses the picture from the camera's vendor and model, centres the splash over the parent and
// shows it. The caller owns the result; the parent only places it.
SplashScreen* createSplashScreen(const LyrApi::CameraPtr& camera, const QString& sVendor, QWidget* parent);
