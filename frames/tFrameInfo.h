#pragma once

#include "BaseFrame.h"

#include <QMetaType>
#include <QSharedPointer>

// A frame's pixel bytes with its geometry. Copies share the bytes, which are written once while
// the record is built and only read afterwards, so the conversion, histogram and saving threads
// can all hold the same copy.
class tFrameInfo : public BaseFrame
{
public:
    // A record without data.
    tFrameInfo() = default;
    // Copies the pixels out of an SDK frame. Throws std::invalid_argument, std::runtime_error or
    // std::bad_alloc when the frame cannot be read or copied.
    tFrameInfo(const LyrApi::FramePtr& frame, bool bUseColorInterpolation);
    // A record of bytes that are already there; data holds at least geometry.Size() bytes.
    tFrameInfo(const BaseFrame& geometry, QSharedPointer<unsigned char> data);

    const unsigned char* Data() const { return m_Data.data(); }
    unsigned char* Data() { return m_Data.data(); }
    QSharedPointer<unsigned char> DataPtr() const { return m_Data; }

private:
    QSharedPointer<unsigned char> m_Data;
};

Q_DECLARE_METATYPE(tFrameInfo)
Q_DECLARE_METATYPE(LyrApi::FramePtr)
