#pragma once

#include <QObject>
#include <QPointer>
#include <QVariantMap>

// Wraps whatever object an application hands a framework type as its portal:
// decides whether it is a portal at all and reads its address, access token
// and signed-in state by property name whenever they are needed.
class PortalObject : public QObject
{
    Q_OBJECT

public:
    explicit PortalObject(QObject* portal = nullptr, QObject* parent = nullptr);

    void setPortal(QObject* portal);
    QObject* portal() const { return m_portal; }
    bool isValid() const { return m_valid; }
    bool isRuntimePortal() const { return m_runtimePortal; }

    // The portal's address; the default portal address (with a warning) when
    // the object is not a portal.
    QString url() const;
    QString restUrl() const;
    QString token() const;
    bool signedIn() const;
    // The portal names an http or https address of its own, so calls go to it
    // and not to the default portal.
    bool hasAddress() const;

    // The body of a portal call: "token" and, with a format, "f". The token
    // goes only to the portal's own address, never to the default portal.
    QVariantMap requestParameters(const QString& format) const;

    // The address used without a valid portal: the "defaultPortalUrl" key of
    // the application's default settings, else the platform's public portal.
    static QString defaultUrl();

private:
    QVariant readProperty(const char* name) const;
    QString ownUrl() const;

    QPointer<QObject> m_portal;
    bool m_valid = false;
    bool m_runtimePortal = false;
};
