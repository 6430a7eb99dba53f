#pragma once

#include "AtomicFile.h"

#include <QString>

class tFrameInfo;

// A raw frame file: exactly the frame's bytes as the camera sent them, without a header, written
// whole or not at all. The viewer's ".bin" series and `lyr grab --format raw` write the same files.
namespace RawFrameFile
{
// False with the reason (file name and the system's error text) when the file cannot be written.
bool write(const tFrameInfo& frame, const QString& sFileName, AtomicFile::Target mode, QString& sProblem);
} // namespace RawFrameFile
