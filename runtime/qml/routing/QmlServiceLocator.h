#pragma once

#include "routing/QmlLocator.h"

namespace VexaRuntimeQt {
class ServiceLocator;
} // namespace VexaRuntimeQt

// A locator over an online geocoding service. Every url write builds a new
// public locator (also for the same url), which keeps the old one's
// credentials.
class QmlServiceLocator : public QmlLocator
{
    Q_OBJECT
    Q_PROPERTY(QString url READ url WRITE setUrl NOTIFY urlChanged)

public:
    explicit QmlServiceLocator(QObject* parent = nullptr);
    ~QmlServiceLocator() override;

    VexaRuntimeQt::Locator* locator() override;
    const VexaRuntimeQt::Locator* locator() const override;

    QString url() const;
    void setUrl(const QString& url);

signals:
    void urlChanged();

private:
    void replaceLocator(VexaRuntimeQt::ServiceLocator* replacement);

    VexaRuntimeQt::ServiceLocator* m_locator = nullptr;
};
