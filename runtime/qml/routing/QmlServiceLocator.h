#pragma once

#include "routing/QmlLocator.h"

class QmlUserCredentials;

namespace VexaRuntimeQt {
class ServiceLocator;
} // namespace VexaRuntimeQt

// A locator over an online geocoding service. Every url or credentials
// write builds a new public locator (also for the same url) with the other
// value of the old one.
class QmlServiceLocator : public QmlLocator
{
    Q_OBJECT
    Q_PROPERTY(QString url READ url WRITE setUrl NOTIFY urlChanged)
    Q_PROPERTY(QmlUserCredentials* credentials READ credentials WRITE setCredentials NOTIFY credentialsChanged)

public:
    explicit QmlServiceLocator(QObject* parent = nullptr);
    ~QmlServiceLocator() override;

    VexaRuntimeQt::Locator* locator() override;
    const VexaRuntimeQt::Locator* locator() const override;

    QString url() const;
    void setUrl(const QString& url);
    // A new wrapper on every read over the credentials the requests go with.
    QmlUserCredentials* credentials() const;
    // Null is ignored with a warning, as the tasks ignore it.
    void setCredentials(QmlUserCredentials* credentials);

signals:
    void urlChanged();
    void credentialsChanged();

private:
    QPointer<VexaRuntimeQt::ServiceLocator> m_locator;
};
