#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <QVariantMap>

// What every engine of the provider reads from its plugin parameters, and the
// rules that keep tokens out of clear text and out of the log.
class ProviderParameters
{
public:
    ProviderParameters() = delete;

    // Records given from QML arrive as script values; C++ callers pass variants.
    static QVariant plain(const QVariant& value);
    static QVariant value(const QVariantMap& parameters, const QString& key);
    static bool boolValue(const QVariantMap& parameters, const QString& key, bool absent);

    // "useragent" as Latin-1, else "Makerloft/1.3.4".
    static QByteArray userAgent(const QVariantMap& parameters);

    // The scheme, host and port of the service ("geocoding", "routing"): the
    // parameter "Terrix.<service>.serviceRoot" when it names an http or https
    // address with a host, else the root in the provider's configuration.
    static QUrl serviceRoot(const QVariantMap& parameters, const QString& service);

    // A token travels in clear text over plain http: only the own machine may
    // see it.
    static bool exposesToken(const QUrl& url);

    // Copies for debug lines, with every token's value replaced.
    static QVariantMap masked(QVariantMap parameters);
    static QString maskedUrl(QString url);
};
