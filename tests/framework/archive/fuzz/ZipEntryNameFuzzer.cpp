// Fuzz target of the zip entry name check: every name it accepts, joined to
// an output folder, must stay inside that folder.

#include "archive/ZipEntryPath.h"

#include <QDir>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString name = QString::fromUtf8(reinterpret_cast<const char*>(data), int(size));
    const QString cleaned = ZipEntryPath::cleanedName(name);
    if (cleaned.isEmpty() || !ZipEntryPath::isSafeRelative(cleaned))
        return 0;

    const QString root = QStringLiteral("/output/folder");
    const QString joined = QDir::cleanPath(root + QLatin1Char('/') + cleaned);
    if (!joined.startsWith(root + QLatin1Char('/')))
        std::abort();
    if (cleaned.contains(QLatin1Char('\\')) || cleaned.startsWith(QLatin1Char('/'))
        || cleaned.split(QLatin1Char('/')).contains(QStringLiteral("..")))
        std::abort();
    return 0;
}
