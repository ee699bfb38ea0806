#include "network/credential_keys.h"

#include "vocabulary/latin1_literal.h"

#include <QStringList>

#include <algorithm>

namespace VexaRuntimeQt {

namespace {

constexpr QLatin1String key_sharing_rest { "/sharing/rest/"_latin1 };
constexpr QLatin1String key_services_segment { "services"_latin1 };
constexpr QLatin1String key_rest_segment { "rest"_latin1 };
constexpr QLatin1String key_sharing_segment { "sharing"_latin1 };
constexpr QLatin1String key_https { "https://"_latin1 };
constexpr QLatin1String key_http { "http://"_latin1 };
constexpr QLatin1String key_www { "www."_latin1 };

bool is_segment(const QString& segment, QLatin1String name)
{
    return segment.compare(name, Qt::CaseInsensitive) == 0;
}

} // namespace

QString server_root(const QUrl& url)
{
    const QString path = url.path();
    const QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // A user name and password in the URL are no part of the server's name,
    // and a key is no place for a password.
    if (parts.size() == 1)
        return url.toString(QUrl::RemoveUserInfo);

    QString host = url.host();
    // "[::1]:8080" and "[::1:8080]" are two servers.
    if (host.contains(QLatin1Char(':')))
        host = QLatin1Char('[') + host + QLatin1Char(']');
    if (url.port() != -1)
        host += QLatin1Char(':') + QString::number(url.port());

    QString root = url.scheme() + QLatin1String("://") + host;
    if (parts.isEmpty() || path.contains(key_sharing_rest, Qt::CaseInsensitive))
        return root;
    // "/inst/rest/info" belongs to the instance of "/inst/rest/services/…";
    // "/sharing/rest" is the portal's own root.
    const bool instance_rest
        = is_segment(parts.at(1), key_rest_segment) && !is_segment(parts.at(0), key_sharing_segment);
    const bool instance = instance_rest || std::any_of(parts.cbegin(), parts.cend(), [](const QString& segment) {
        return is_segment(segment, key_services_segment);
    });
    if (instance)
        root += QLatin1Char('/') + parts.first();
    return root;
}

QString credential_key(const QString& text)
{
    QString key = text.toLower();
    key.remove(key_https);
    key.remove(key_http);
    if (key.startsWith(key_www))
        key.remove(0, key_www.size());
    return key;
}

} // namespace VexaRuntimeQt
