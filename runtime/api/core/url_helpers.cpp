#include "core/url_helpers.h"

#include "core/path_variables.h"

namespace VexaRuntimeQt {

bool is_web_url(const QUrl& url)
{
    const QString scheme = url.scheme();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

QString url_to_local_path(const QUrl& url, bool use_fallbacks)
{
    if (url.scheme() == QLatin1String("qrc"))
        return QLatin1Char(':') + url.path(QUrl::FullyDecoded);
    if (url.isLocalFile())
        return resolved_path(url.toLocalFile(), use_fallbacks);
    const QString path = url.path(QUrl::FullyDecoded);
    if (path.isEmpty())
        return QString();
    return resolved_path(path, use_fallbacks);
}

} // namespace VexaRuntimeQt
