#pragma once

#include "core/Object.h"
#include "portal/PortalUserInfo.h"

#include <QList>
#include <QSslError>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;

namespace VexaRuntimeQt {

class Portal_impl;
class UserCredentials;

// A portal's REST interface as its tasks use it: the URL, the credentials
// and their token, whether the portal requires https, the signed-in user, and
// the portal's own access manager, which hands each finished reply back to
// the task that sent it. Lives in the GUI thread with its tasks.
class Portal : public Object
{
    Q_OBJECT
public:
    // The online portal, over plain http.
    explicit Portal(QObject* parent = nullptr);
    explicit Portal(const QUrl& url, QObject* parent = nullptr);
    ~Portal() override;

    QUrl url() const;
    void setUrl(const QUrl& url);

    // Never null: new empty credentials, a child of the portal, until others
    // are set. Credentials that are set are not owned.
    UserCredentials* credentials() const;
    void setCredentials(UserCredentials* credentials);

    // The credentials' token, else the token set here; empty when neither.
    QString token() const;
    void setToken(const QString& token);

    // The credentials' SSL requirement: requests then go over https.
    bool sslRequired() const;

    // The signed-in user; empty until sign-in has read it.
    PortalUserInfo user() const;

    // For the portal tasks and sign-in.
    QNetworkAccessManager* network_access_manager() const;
    void set_user(const PortalUserInfo& user);

signals:
    void sslErrors(QNetworkReply* reply, const QList<QSslError>& errors);

private:
    Portal_impl* m_impl;
};

} // namespace VexaRuntimeQt
