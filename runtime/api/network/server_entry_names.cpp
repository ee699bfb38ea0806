#include "network/server_entry_names.h"

#include <QDir>

namespace VexaRuntimeQt {

bool is_safe_entry_name(const QString& name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name.contains(QChar(0)))
        return false;
    return !QDir::isAbsolutePath(name);
}

bool lies_inside(const QString& path, const QString& folder)
{
    const QString inner = QDir::cleanPath(QDir(path).absolutePath());
    QString outer = QDir::cleanPath(QDir(folder).absolutePath());
    if (!outer.endsWith(QLatin1Char('/')))
        outer += QLatin1Char('/');
    return inner.startsWith(outer) && inner.size() > outer.size();
}

} // namespace VexaRuntimeQt
