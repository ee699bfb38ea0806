#include "features/capability_list.h"

#include <QStringList>

namespace VexaRuntimeQt {

bool lists_capability(const QString& capabilities, QLatin1String name)
{
    const QStringList names = capabilities.split(QLatin1Char(','));
    for (const QString& listed : names) {
        if (listed.trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

} // namespace VexaRuntimeQt
