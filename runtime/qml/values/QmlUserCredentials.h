#pragma once

#include "core/QmlObject.h"

#include "network/UserCredentials.h"

#include <QDateTime>
#include <QPointer>

class QmlOAuthClientInfo;

// A set of credentials for a task, layer, table or portal: user name and
// password, or a token with its referer and expiry, and OAuth client
// information. Made in QML it owns a new public object (a Qt child); made for
// an existing one it only refers to it. Wrappers of one public object are
// not recorded: each create() gives a new one, and equals() tells that two
// stand for the same credentials.
class QmlUserCredentials : public QmlObject
{
    Q_OBJECT
    Q_PROPERTY(QString userName READ userName WRITE setUserName NOTIFY userNameChanged)
    Q_PROPERTY(QString password READ password WRITE setPassword NOTIFY passwordChanged)
    Q_PROPERTY(QmlEnums::AuthenticationType type READ type CONSTANT)
    Q_PROPERTY(QString referer READ referer WRITE setReferer NOTIFY refererChanged)
    Q_PROPERTY(QString token READ token WRITE setToken NOTIFY tokenChanged)
    Q_PROPERTY(QDateTime tokenExpiry READ tokenExpiry WRITE setTokenExpiry NOTIFY tokenExpiryChanged)
    Q_PROPERTY(QString tokenServiceUrl READ tokenServiceUrl WRITE setTokenServiceUrl NOTIFY tokenServiceUrlChanged)
    Q_PROPERTY(QmlOAuthClientInfo* oAuthClientInfo READ oAuthClientInfo WRITE setOAuthClientInfo
                   NOTIFY oAuthClientInfoChanged)
    Q_PROPERTY(bool sslRequired READ sslRequired CONSTANT)
    Q_PROPERTY(QString authenticatingHost READ authenticatingHost CONSTANT)

public:
    // Declared in QML (and embedded in tasks): new public credentials of its
    // own.
    explicit QmlUserCredentials(QObject* parent = nullptr);
    // For existing public credentials (not owned).
    QmlUserCredentials(VexaRuntimeQt::UserCredentials* rtUserCredentials, QObject* parent);
    ~QmlUserCredentials() override;

    // Null for null; otherwise a new wrapper owned by the script engine.
    static QmlUserCredentials* create(VexaRuntimeQt::UserCredentials* rtUserCredentials, QObject* parent = nullptr);

    VexaRuntimeQt::UserCredentials* userCredentials() const { return m_credentials; }
    QObject* rtObject() override;
    const QObject* rtObject() const override;
    // Whether the public object is this wrapper's Qt child.
    bool ownsCredentials() const;
    // Refers to another public object from now on; one this wrapper owned is
    // scheduled for deletion.
    void adopt(VexaRuntimeQt::UserCredentials* rtUserCredentials);

    QString userName() const;
    void setUserName(const QString& userName);
    QString password() const;
    void setPassword(const QString& password);
    QmlEnums::AuthenticationType type() const;
    QString referer() const;
    void setReferer(const QString& referer);
    QString token() const;
    void setToken(const QString& token);
    QDateTime tokenExpiry() const;
    void setTokenExpiry(const QDateTime& expiry);
    QString tokenServiceUrl() const;
    void setTokenServiceUrl(const QString& url);
    QmlOAuthClientInfo* oAuthClientInfo() const;
    void setOAuthClientInfo(QmlOAuthClientInfo* info);
    bool sslRequired() const;
    QString authenticatingHost() const;

    Q_INVOKABLE bool equals(QmlUserCredentials* credentials) const;

signals:
    void userNameChanged();
    void passwordChanged();
    void refererChanged();
    void tokenChanged();
    void tokenExpiryChanged();
    void tokenServiceUrlChanged();
    void oAuthClientInfoChanged();

private:
    // The public credentials take a token only together with a referer. What
    // is written before the token waits here and goes with it, so that
    // nothing is ever stored that the application did not give (but the
    // runtime's own referer where it gave none).
    void storeToken(const QString& token, const QString& referer, const QDateTime& expiry);

    QPointer<VexaRuntimeQt::UserCredentials> m_credentials;
    QString m_pendingReferer;
    QDateTime m_pendingExpiry;
};
