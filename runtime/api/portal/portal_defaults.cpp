#include "portal/portal_defaults.h"

#include <QSettings>

namespace VexaRuntimeQt {

QUrl configured_default_portal_url()
{
    const QSettings settings;
    const QUrl configured(settings.value(QStringLiteral("Terrix/Runtime/portal/defaultUrl")).toString().trimmed());
    return configured.isValid() && !configured.isRelative() ? configured : QUrl(QString(default_portal_url));
}

} // namespace VexaRuntimeQt
