/*
 * Binds libtiff at run time. Get() builds one shared binding on first use from an override or the
 * default names. The constructor loads the first file that opens and then resolves each needed
 * symbol into the public function pointers. Callers must check Valid() before calling any pointer,
 * since they stay null on failure.
 */
#include "TiffLibrary.h"

#include <QMutex>
#include <QMutexLocker>

#include <memory>

namespace
{
template <typename Function>
bool resolve(QLibrary& library, const char* sSymbol, Function& function, QString& sProblem)
{
    // QLibrary returns an untyped address; the cast is only right while each Function type matches
    // libtiff's own signature.
    function = reinterpret_cast<Function>(library.resolve(sSymbol));
    if (function == nullptr)
    {
        sProblem = QStringLiteral("%1 has no %2").arg(library.fileName(), QLatin1String(sSymbol));
        return false;
    }
    return true;
}
} // namespace

QStringList TiffLibrary::defaultFileNames()
{
    return {QStringLiteral("libtiff.so.6"), QStringLiteral("libtiff.so.5"), QStringLiteral("libtiff.so.4")};
}

const TiffLibrary& TiffLibrary::Get()
{
    // Function-local statics are created once; the mutex makes the check-and-create of the
    // instance happen once when several threads call together.
    static QMutex creation;
    static std::unique_ptr<TiffLibrary> instance;
    const QMutexLocker lock(&creation);
    if (!instance)
    {
        const QString sOverride = qEnvironmentVariable("LYR_TIFF_LIBRARY");
        // A set override replaces the list entirely: no default name is tried after it fails.
        instance = std::make_unique<TiffLibrary>(sOverride.isEmpty() ? defaultFileNames() : QStringList{sOverride});
    }
    return *instance;
}

TiffLibrary::TiffLibrary(const QStringList& fileNames)
{
    for (const QString& sFileName : fileNames)
    {
        m_Library.setFileName(sFileName);
        // A file that fails to load leaves the next name to be tried.
        if (m_Library.load())
        {
            m_sFileName = sFileName;
            break;
        }
    }
    // With no library loaded the binding stays invalid, every function pointer null, and the
    // problem lists every name tried.
    if (m_sFileName.isEmpty())
    {
        m_sProblem = QStringLiteral("none of %1 could be loaded").arg(fileNames.join(QStringLiteral(", ")));
        return;
    }
    m_bValid = resolveAll();
}

bool TiffLibrary::resolveAll()
{
    // The && chain stops at the first missing symbol, so m_sProblem names that one, and the
    // pointers after it stay null.
    return resolve(m_Library, "TIFFOpen", open, m_sProblem) && resolve(m_Library, "TIFFClose", close, m_sProblem)
           && resolve(m_Library, "TIFFSetField", setField, m_sProblem)
           && resolve(m_Library, "TIFFWriteRawStrip", writeRawStrip, m_sProblem)
           && resolve(m_Library, "TIFFFlush", flush, m_sProblem);
}
