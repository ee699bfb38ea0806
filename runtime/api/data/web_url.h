#pragma once

#include <QUrl>

namespace VexaRuntimeQt {

// Qt would read a local file or a data URL as readily as a web page: a URL
// a service hands back is followed only over HTTP.
inline bool is_web_url(const QUrl& url)
{
    return url.isValid() && !url.host().isEmpty()
        && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"));
}

} // namespace VexaRuntimeQt
