#pragma once

#include "core/QmlObject.h"

#include "core/ServiceError.h"
#include "portal/Portal.h"

#include <QDateTime>
#include <QList>
#include <QPointer>
#include <QSslError>
#include <QUrl>

class QNetworkReply;
class QmlPortalInfo;
class QmlPortalUserInfo;
class QmlServiceError;
class QmlUserCredentials;

// One portal as QML signs in to it: its URL and credentials, the token and
// its expiry, the server version, the portal's own description and the
// signed-in user, and the sign-in state saved and restored through json.
// Made in QML it owns a new public portal; made for a request's portal it
// only refers to it.
class QmlPortal : public QmlObject
{
    Q_OBJECT
    Q_PROPERTY(QVariantMap json READ json WRITE setJson)
    Q_PROPERTY(QString currentVersion READ currentVersion NOTIFY currentVersionChanged)
    Q_PROPERTY(QmlUserCredentials* credentials READ credentials WRITE setCredentials NOTIFY credentialsChanged)
    Q_PROPERTY(QDateTime expires READ expires WRITE setExpires NOTIFY expiresChanged)
    Q_PROPERTY(QmlPortalInfo* portalInfo READ portalInfo NOTIFY infoChanged)
    Q_PROPERTY(bool signedIn READ signedIn NOTIFY signedInChanged)
    Q_PROPERTY(QString token READ token WRITE setToken NOTIFY tokenChanged)
    Q_PROPERTY(QUrl url READ url WRITE setUrl NOTIFY urlChanged)
    Q_PROPERTY(QmlPortalUserInfo* user READ user NOTIFY userChanged)
    Q_PROPERTY(QObject* _internalObject READ internalObject CONSTANT)

public:
    explicit QmlPortal(QObject* parent = nullptr);
    // For the portal of a request (not owned, not recorded as its wrapper).
    QmlPortal(VexaRuntimeQt::Portal* rtPortal, QObject* parent);
    ~QmlPortal() override;

    VexaRuntimeQt::Portal* rtPortal() const { return m_portal; }

    QString runtimeJsonText() const override;
    void setJson(const QVariantMap& json) override;

    QString currentVersion() const;
    QmlUserCredentials* credentials() const;
    void setCredentials(QmlUserCredentials* credentials);
    QDateTime expires() const;
    void setExpires(const QDateTime& expires);
    QmlPortalInfo* portalInfo() const;
    bool signedIn() const;
    QString token() const;
    void setToken(const QString& token);
    QUrl url() const;
    void setUrl(const QUrl& url);
    QmlPortalUserInfo* user() const;
    QObject* internalObject() const;

    Q_INVOKABLE void signIn();
    Q_INVOKABLE void signOut();

signals:
    void currentVersionChanged();
    void credentialsChanged();
    void expiresChanged();
    void infoChanged();
    void tokenChanged();
    void urlChanged();
    void userChanged();
    void signInComplete();
    void signInError(QmlServiceError* error);
    void signedInChanged();

private slots:
    void onSignInComplete();
    void onSignInError(const VexaRuntimeQt::ServiceError& error);
    void onSignedInChanged();
    void onSslError(QNetworkReply* reply, const QList<QSslError>& errors);

private:
    void connectSignals();

    // A request's portal may go before the wrapper made for it: the
    // wrapper then reads as empty and ignores writes and calls.
    QPointer<VexaRuntimeQt::Portal> m_portal;
};
