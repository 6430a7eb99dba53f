/*
 * Turns any picture into an 8-bit indexed image whose index is the grey level, sharing one table.
 */
#include "GreyImage.h"

#include <QVector>

namespace
{
QVector<QRgb> greyTable()
{
    QVector<QRgb> table(256);
    for (int i = 0; i < table.size(); ++i)
    {
        table[i] = qRgb(i, i, i);
    }
    return table;
}
} // namespace

namespace GreyImage
{
QImage reduce(const QImage& image)
{
    static const QVector<QRgb> kGreyTable = greyTable();
    // Any input format becomes 32-bit pixels, so each scan line reads as QRgb values.
    const QImage source = image.convertToFormat(QImage::Format_RGB32);
    QImage grey(source.size(), QImage::Format_Indexed8);
    if (grey.isNull())
    {
        return grey;
    }
    grey.setColorTable(kGreyTable);
    for (int y = 0; y < source.height(); ++y)
    {
        const auto* pSource = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        uchar* pGrey = grey.scanLine(y);
        for (int x = 0; x < source.width(); ++x)
        {
            // For example, pixel 0xFF404040 gives index 64, which the table maps back to grey 64.
            pGrey[x] = static_cast<uchar>(qRed(pSource[x]));
        }
    }
    return grey;
}
} // namespace GreyImage
