/*
 * Reads provider parameters, which may arrive wrapped in QJSValue, applies defaults, and masks
 * tokens for logging. Lookups go through plain(), so callers see ordinary variants.
 */
#include "support/ProviderParameters.h"

#include "support/GeoServicesResources.h"
#include "support/Utility.h"

#include <QDebug>
#include <QHostAddress>
#include <QJSValue>
#include <QRegularExpression>

QVariant ProviderParameters::plain(const QVariant& value)
{
    if (value.userType() == qMetaTypeId<QJSValue>())
        return value.value<QJSValue>().toVariant();
    return value;
}

QVariant ProviderParameters::value(const QVariantMap& parameters, const QString& key)
{
    return plain(parameters.value(key));
}

bool ProviderParameters::boolValue(const QVariantMap& parameters, const QString& key, bool absent)
{
    return parameters.contains(key) ? value(parameters, key).toBool() : absent;
}

QByteArray ProviderParameters::userAgent(const QVariantMap& parameters)
{
    const QString key = QStringLiteral("useragent");
    // The default applies when the key is absent; an empty value gives an empty agent.
    return parameters.contains(key) ? value(parameters, key).toString().toLatin1()
                                    : QByteArrayLiteral("Makerloft/1.3.4");
}

namespace {
// Scheme, host and port only: the services' paths are appended to it.
QUrl rootOf(const QString& text)
{
    const QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return QUrl();
    QUrl root;
    root.setScheme(scheme);
    root.setHost(url.host());
    // A url without a port gives -1, which leaves the port unset here too.
    root.setPort(url.port());
    return root;
}
} // namespace

QUrl ProviderParameters::serviceRoot(const QVariantMap& parameters, const QString& service)
{
    const QString key = QStringLiteral("Terrix.%1.serviceRoot").arg(service);
    // An unusable override is logged and the built-in root is used instead.
    if (parameters.contains(key)) {
        const QUrl root = rootOf(value(parameters, key).toString());
        if (root.isValid())
            return root;
        qWarning() << Q_FUNC_INFO << "Invalid service root:" << key;
    }
    // The resources must be registered before the config can be read.
    GeoServicesResources::initialize();
    const QVariantMap config = Utility::readJsonFile(QStringLiteral(":/Terrix/config.json"));
    return rootOf(config.value(service).toMap().value(QStringLiteral("serviceRoot")).toString());
}

bool ProviderParameters::exposesToken(const QUrl& url)
{
    if (url.scheme().compare(QLatin1String("http"), Qt::CaseInsensitive) != 0)
        return false;
    const QString host = url.host();
    // A host name that is not an IP address gives a null QHostAddress, which is not loopback, so
    // "localhost" is compared by name.
    return host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) != 0 && !QHostAddress(host).isLoopback();
}

QVariantMap ProviderParameters::masked(QVariantMap parameters)
{
    for (auto it = parameters.begin(); it != parameters.end(); ++it) {
        // Matches "token" anywhere in the key, and the copy passed in is changed, not the caller's
        // map.
        if (it.key().contains(QLatin1String("token"), Qt::CaseInsensitive))
            it.value() = QStringLiteral("***");
    }
    return parameters;
}

QString ProviderParameters::maskedUrl(QString url)
{
    // The value ends at the next "&": "token=abc&f=json" becomes "token=***&f=json". The captured
    // group keeps the key's original letter case.
    static const QRegularExpression token(QStringLiteral("(token=)[^&]*"), QRegularExpression::CaseInsensitiveOption);
    return url.replace(token, QStringLiteral("\\1***"));
}
