/*
 * Carries OAuth client settings between QML and one runtime value, m_info, which every getter
 * reads directly. A single-field setter compares with the current reading, stores a difference and
 * then emits, so handlers already see the new value. A JSON write passes through the same value
 * but announces all four properties at once.
 */
#include "values/QmlOAuthClientInfo.h"

#include "core/QmlJsonUtility.h"

using VexaRuntimeQt::OAuthClientInfo;

QmlOAuthClientInfo::QmlOAuthClientInfo(QObject* parent)
    : QmlObject(parent)
{ }

QmlOAuthClientInfo::QmlOAuthClientInfo(const OAuthClientInfo& info, QObject* parent)
    : QmlObject(parent)
    , m_info(info)
{ }

QmlOAuthClientInfo::~QmlOAuthClientInfo() = default;

QString QmlOAuthClientInfo::runtimeJsonText() const
{
    return m_info.toJson();
}

void QmlOAuthClientInfo::setJson(const QVariantMap& json)
{
    // The value parses JSON text, so the map is serialised first. The signals follow without a
    // comparison, so bindings re-read even fields that kept their value.
    m_info.fromJson(QmlJsonUtility::toJsonString(json));
    emit oAuthModeChanged();
    emit clientIdChanged();
    emit clientSecretChanged();
    emit redirectUriChanged();
}

QmlEnums::OAuthMode QmlOAuthClientInfo::oAuthMode() const
{
    // The cast matches the two enums by number, so their numbering has to agree.
    return static_cast<QmlEnums::OAuthMode>(m_info.oAuthMode());
}

void QmlOAuthClientInfo::setOAuthMode(QmlEnums::OAuthMode mode)
{
    if (mode == oAuthMode())
        return;
    m_info.setOAuthMode(mode);
    emit oAuthModeChanged();
}

QString QmlOAuthClientInfo::clientId() const
{
    return m_info.clientId();
}

void QmlOAuthClientInfo::setClientId(const QString& clientId)
{
    // The parameter hides the getter of the same name; this-> is needed to compare with the stored
    // id.
    if (clientId == this->clientId())
        return;
    m_info.setClientId(clientId);
    emit clientIdChanged();
}

QString QmlOAuthClientInfo::clientSecret() const
{
    return m_info.clientSecret();
}

void QmlOAuthClientInfo::setClientSecret(const QString& clientSecret)
{
    if (clientSecret == this->clientSecret())
        return;
    m_info.setClientSecret(clientSecret);
    emit clientSecretChanged();
}

QString QmlOAuthClientInfo::redirectUri() const
{
    return m_info.redirectUri();
}

// The value keeps the default redirect URI for an empty text, so "" over the
// default is a change by comparison and emits, yet reads the default again.
void QmlOAuthClientInfo::setRedirectUri(const QString& uri)
{
    if (uri == redirectUri())
        return;
    m_info.setRedirectUri(uri);
    emit redirectUriChanged();
}
