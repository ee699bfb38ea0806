#include "portal/portal_request_url.h"

#include "portal/Portal.h"
#include "vocabulary/portal_rest_paths.h"

namespace VexaRuntimeQt {

QUrl portal_request_url(const Portal* portal, const QString& path)
{
    if (!portal || path.isEmpty() || portal->url().isEmpty())
        return QUrl();
    QUrl url = portal_endpoint_url(portal->url(), path);
    if (portal->sslRequired())
        url.setScheme(QStringLiteral("https"));
    return url;
}

} // namespace VexaRuntimeQt
