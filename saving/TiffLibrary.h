#pragma once

#include <QLibrary>
#include <QString>
#include <QStringList>

#include <cstdint>

// The run-time binding to libtiff. The program runs without the library and then offers no
// 16-bit TIFF saving, so it is loaded by name instead of being linked. Once built, an instance is
// read-only and may be used from any thread; libtiff handles each open file on its own.
class TiffLibrary
{
public:
    using TiffHandle = void;
    using OpenFunction = TiffHandle* (*)(const char*, const char*);
    using CloseFunction = void (*)(TiffHandle*);
    // Variadic: the value's type follows the tag, as libtiff documents.
    using SetFieldFunction = int (*)(TiffHandle*, uint32_t, ...);
    // Returns the bytes written, or -1.
    using WriteRawStripFunction = long (*)(TiffHandle*, uint32_t, void*, long);
    using FlushFunction = int (*)(TiffHandle*);

    // The library files tried in order: the Debian 12 name first, then the older ones.
    static QStringList defaultFileNames();

    // The program's binding, made at the first call (concurrent first calls make it once). The
    // environment variable LYR_TIFF_LIBRARY, when set, names the only library file tried.
    static const TiffLibrary& Get();

    // Tries the files in order and keeps the first that loads. The library is never unloaded.
    explicit TiffLibrary(const QStringList& fileNames);

    TiffLibrary(const TiffLibrary&) = delete;
    TiffLibrary& operator=(const TiffLibrary&) = delete;

    bool Valid() const { return m_bValid; }
    // Why the binding is not valid; empty when it is.
    QString problem() const { return m_sProblem; }
    // The library file that was loaded; empty when none.
    QString fileName() const { return m_sFileName; }

    OpenFunction open = nullptr;
    CloseFunction close = nullptr;
    SetFieldFunction setField = nullptr;
    WriteRawStripFunction writeRawStrip = nullptr;
    FlushFunction flush = nullptr;

private:
    bool resolveAll();

    QLibrary m_Library;
    bool m_bValid = false;
    QString m_sProblem;
    QString m_sFileName;
};
