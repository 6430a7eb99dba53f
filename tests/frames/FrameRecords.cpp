/*
 * Builds tFrameInfo records from literal bytes for tests without a camera. bytes turns numbers
 * into a QByteArray. make copies the bytes into a heap buffer of exactly their size and pairs it
 * with a BaseFrame of the given format and geometry. filled calls make with one value repeated.
 */
#include "FrameRecords.h"

#include <cstring>

namespace FrameRecords
{
QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray result;
    for (int value : values)
    {
        // Only the low 8 bits survive the cast, so 255 and -1 give the same byte.
        result.append(static_cast<char>(value));
    }
    return result;
}

tFrameInfo make(LyrPixelFormatType format, unsigned int nWidth, unsigned int nHeight, const QByteArray& bytes,
                bool bUseColorInterpolation)
{
    const unsigned int nSize = static_cast<unsigned int>(bytes.size());
    // Exactly nSize bytes, so the sanitizer catches any read past the record's data.
    QSharedPointer<unsigned char> data(new unsigned char[nSize], [](unsigned char* p) { delete[] p; });
    std::memcpy(data.data(), bytes.constData(), nSize);
    return tFrameInfo(BaseFrame(format, nWidth, nHeight, nSize, bUseColorInterpolation), data);
}

tFrameInfo filled(LyrPixelFormatType format, unsigned int nWidth, unsigned int nHeight, unsigned int nSize,
                  unsigned char nValue, bool bUseColorInterpolation)
{
    return make(format, nWidth, nHeight, QByteArray(static_cast<int>(nSize), static_cast<char>(nValue)),
                bUseColorInterpolation);
}
} // namespace FrameRecords
