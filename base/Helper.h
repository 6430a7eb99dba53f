#pragma once

#include <LyrApi/LyrApi.h>

#include <QString>

#include <string>

// Conversions shared by every part of the viewer. Stateless; callable from any thread (the frame
// observer formats chunk values on an SDK delivery thread).
//
// Addresses travel as signed 64-bit integers: IPv4 in the low 32 bits (first octet in bits 31..24),
// MAC in the low 48 bits (first byte in bits 47..40); -1 marks an invalid address.
namespace Helper
{
QString IPv4ToString(qint64 nAddress);
QString MACToString(qint64 nAddress);

// The text is a feature value shown as a plain decimal integer; text that is no number reads as 0.
QString displayValueToIPv4(const QString& sDecimal);
QString displayValueToMAC(const QString& sDecimal);

qint64 StringToIPv4(const QString& sText);
// Six parts of one or two hexadecimal digits in either letter case, all separated by ':' or all
// by '-'; -1 for any other text.
qint64 StringToMAC(const QString& sText);

bool needsIPv4Format(const QString& sName);
bool needsIPv4Format(const QString& sName, const std::string& sRepresentation);
bool isAutoFeature(const QString& sName);

QString mapReturnCodeToString(int nCode);
QString convertFormatToString(LyrPixelFormatType format);

// Empty when the feature is null or cannot be read: callers show the text as it is.
QString getFeatureValueAsString(const LyrApi::FeaturePtr& feature);
} // namespace Helper
