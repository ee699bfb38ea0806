#include "PortalObject.h"

#include "base/VelkitLogging.h"

#include <QQmlProperty>
#include <QSettings>
#include <QUrl>

namespace {

const QString kRestPath = QStringLiteral("/sharing/rest");

} // namespace

PortalObject::PortalObject(QObject* portal, QObject* parent)
    : QObject(parent)
{
    setPortal(portal);
}

void PortalObject::setPortal(QObject* portal)
{
    m_portal = portal;
    m_valid = false;
    m_runtimePortal = false;
    if (!portal)
        return;

    m_runtimePortal = portal->inherits("QmlPortal");
    // The QML engine names the class of a component's instances after the
    // component, so instances of a component named Portal qualify.
    const QString className = QString::fromLatin1(portal->metaObject()->className());
    m_valid = m_runtimePortal || className.startsWith(QLatin1String("Portal_"));
    if (!m_valid)
        qCWarning(velkitManagerCategory) << Q_FUNC_INFO << "Not a portal object" << className << "instance" << portal;
}

QString PortalObject::defaultUrl()
{
    const QSettings settings;
    const QString configured = settings.value(QStringLiteral("defaultPortalUrl")).toString().trimmed();
    return configured.isEmpty() ? QStringLiteral("https://www.terrix.com") : configured;
}

QVariant PortalObject::readProperty(const char* name) const
{
    if (!m_portal)
        return {};
    return QQmlProperty::read(m_portal, QLatin1String(name));
}

QString PortalObject::ownUrl() const
{
    if (!m_portal)
        return {};
    // The framework's QML portal components call their address portalUrl.
    const QQmlProperty urlProperty(m_portal, QStringLiteral("url"));
    if (urlProperty.isValid())
        return urlProperty.read().toString();
    return readProperty("portalUrl").toString();
}

QString PortalObject::url() const
{
    if (m_valid)
        return ownUrl();
    const QString fallback = defaultUrl();
    qCWarning(velkitManagerCategory) << Q_FUNC_INFO << "Using default url:" << fallback;
    return fallback;
}

QString PortalObject::restUrl() const
{
    return url() + kRestPath;
}

QString PortalObject::token() const
{
    return readProperty("token").toString();
}

bool PortalObject::signedIn() const
{
    return readProperty("signedIn").toBool();
}

bool PortalObject::hasAddress() const
{
    if (!m_valid)
        return false;
    const QUrl address(ownUrl());
    const QString scheme = address.scheme().toLower();
    return address.isValid() && !address.host().isEmpty()
        && (scheme == QLatin1String("https") || scheme == QLatin1String("http"));
}

QVariantMap PortalObject::requestParameters(const QString& format) const
{
    QString token;
    if (hasAddress()) {
        token = this->token();
    } else if (!this->token().isEmpty()) {
        qCWarning(velkitManagerCategory) << Q_FUNC_INFO << "Portal has no address of its own: token not sent";
    }

    QVariantMap parameters { { QStringLiteral("token"), token } };
    if (!format.isEmpty())
        parameters.insert(QStringLiteral("f"), format);
    return parameters;
}
