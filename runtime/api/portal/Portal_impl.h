#pragma once

#include "core/Object_impl.h"
#include "portal/PortalUserInfo.h"

#include <QList>
#include <QPointer>
#include <QSslError>
#include <QUrl>

class QAuthenticator;
class QNetworkAccessManager;
class QNetworkProxy;
class QNetworkReply;

namespace VexaRuntimeQt {

class Portal_sign_in;
class UserCredentials;

class Portal_impl : public Object_impl
{
    Q_OBJECT
public:
    explicit Portal_impl(QObject* parent = nullptr);
    ~Portal_impl() override;

    QUrl url;
    PortalUserInfo user;
    // The portal's own credentials, or the caller's.
    UserCredentials* own_credentials;
    QPointer<UserCredentials> credentials;
    QNetworkAccessManager* access_manager;
    // Made by the portal, which it needs.
    Portal_sign_in* sign_in = nullptr;

signals:
    void ssl_errors(QNetworkReply* reply, const QList<QSslError>& errors);

private slots:
    void on_finished(QNetworkReply* reply);
    void on_authentication_request(QNetworkReply* reply, QAuthenticator* authenticator);
    void on_proxy_authentication_required(const QNetworkProxy& proxy, QAuthenticator* authenticator);
};

} // namespace VexaRuntimeQt
