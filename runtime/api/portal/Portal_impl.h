#pragma once

#include "core/Object_impl.h"
#include "portal/PortalUserInfo.h"

#include <QList>
#include <QPointer>
#include <QSslError>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;

namespace VexaRuntimeQt {

class UserCredentials;

class Portal_impl : public Object_impl
{
    Q_OBJECT
public:
    explicit Portal_impl(QObject* parent = nullptr);
    ~Portal_impl() override;

    QUrl url;
    QString token;
    PortalUserInfo user;
    // The portal's own credentials, or the caller's.
    UserCredentials* own_credentials;
    QPointer<UserCredentials> credentials;
    QNetworkAccessManager* access_manager;

signals:
    void ssl_errors(QNetworkReply* reply, const QList<QSslError>& errors);

private slots:
    void on_finished(QNetworkReply* reply);
};

} // namespace VexaRuntimeQt
