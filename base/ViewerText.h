#pragma once

#include <QString>

// Texts the viewer shows for SDK results.
namespace ViewerText
{
// sMessage followed by the code in decimal, a blank and the code's text, e.g.
// " QueueFrame [2] Failed! Error: -5 (Device was not opened for usage)". Every log line, status
// text and message that names a failed SDK call with its code is made here.
QString withError(const QString& sMessage, int nCode);
} // namespace ViewerText
