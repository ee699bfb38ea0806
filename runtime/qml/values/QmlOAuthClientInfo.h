/*
 * Declares a QML object whose script properties are views of a single runtime value, so C++ code
 * can take the whole client through clientInfo() while scripts edit it field by field. The four
 * fields each have a change signal; json has none, and a write to it is seen through the signals
 * of the fields.
 */
#pragma once

#include "core/QmlObject.h"

#include "network/OAuthClientInfo.h"

// An application registered for OAuth sign-in, held by value: what goes in
// and what comes out is a deep copy, so no two objects share client data.
class QmlOAuthClientInfo : public QmlObject
{
    Q_OBJECT
    Q_PROPERTY(QmlEnums::OAuthMode oAuthMode READ oAuthMode WRITE setOAuthMode NOTIFY oAuthModeChanged)
    Q_PROPERTY(QString clientId READ clientId WRITE setClientId NOTIFY clientIdChanged)
    Q_PROPERTY(QString clientSecret READ clientSecret WRITE setClientSecret NOTIFY clientSecretChanged)
    Q_PROPERTY(QString redirectUri READ redirectUri WRITE setRedirectUri NOTIFY redirectUriChanged)
    Q_PROPERTY(QVariantMap json READ json WRITE setJson)

public:
    explicit QmlOAuthClientInfo(QObject* parent = nullptr);
    QmlOAuthClientInfo(const VexaRuntimeQt::OAuthClientInfo& info, QObject* parent);
    ~QmlOAuthClientInfo() override;

    // A reference into this object: it follows later edits and ends with the object, so a caller
    // that keeps the client for longer has to copy it.
    const VexaRuntimeQt::OAuthClientInfo& clientInfo() const { return m_info; }

    QString runtimeJsonText() const override;
    void setJson(const QVariantMap& json) override;

    QmlEnums::OAuthMode oAuthMode() const;
    void setOAuthMode(QmlEnums::OAuthMode mode);
    QString clientId() const;
    void setClientId(const QString& clientId);
    QString clientSecret() const;
    void setClientSecret(const QString& clientSecret);
    QString redirectUri() const;
    void setRedirectUri(const QString& uri);

signals:
    void oAuthModeChanged();
    void clientIdChanged();
    void clientSecretChanged();
    void redirectUriChanged();

private:
    VexaRuntimeQt::OAuthClientInfo m_info;
};
