#pragma once

#include <QString>
#include <QUrl>
#include <QVariant>
#include <QVariantMap>

// What log lines may show of values: a property or key whose name contains
// "password" or "token" (in any case) is written as "***".
class QmlLogRedaction
{
public:
    static const QString& mask();
    static bool isSecretName(const QString& name);
    // The value, or the mask for a secret name.
    static QVariant shown(const QString& name, const QVariant& value);
    // The map with the values of secret keys masked, at any depth.
    static QVariantMap redacted(const QVariantMap& map);
    // The URL without its password and without the query items of secret
    // names (a "token" above all), as text.
    static QString shownUrl(const QUrl& url);
};
