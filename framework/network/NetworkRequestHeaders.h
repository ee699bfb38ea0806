#pragma once

#include "base/PropertySet.h"

// The header set of a NetworkRequest: every key is a request header name and
// its value the header's value. referer (alias referrer) and userAgent are
// views of the keys "Referer" and "User-Agent"; they stage their values while
// QML creates the object, like every PropertySet value store.
class NetworkRequestHeaders : public PropertySet
{
    Q_OBJECT

    Q_PROPERTY(QString referer READ referer WRITE setReferer NOTIFY refererChanged)
    Q_PROPERTY(QString referrer READ referer WRITE setReferer NOTIFY refererChanged)
    Q_PROPERTY(QString userAgent READ userAgent WRITE setUserAgent NOTIFY userAgentChanged)

public:
    explicit NetworkRequestHeaders(QObject* parent = nullptr);

    QString referer() const;
    void setReferer(const QString& referer);
    QString userAgent() const;
    void setUserAgent(const QString& userAgent);

signals:
    void refererChanged();
    void userAgentChanged();
};
