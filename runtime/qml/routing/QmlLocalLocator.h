#pragma once

#include "routing/QmlLocator.h"

class QmlLocatorSettings;

namespace VexaRuntimeQt {
class LocalLocator;
} // namespace VexaRuntimeQt

// A locator over a locator file on the device. The public locator opens its
// file once, so every path or settings write builds a new one (also for
// the same path) with the other value of the old.
class QmlLocalLocator : public QmlLocator
{
    Q_OBJECT
    Q_PROPERTY(QString path READ path WRITE setPath NOTIFY pathChanged)
    Q_PROPERTY(QmlLocatorSettings* settings READ settings WRITE setSettings NOTIFY settingsChanged)

public:
    explicit QmlLocalLocator(QObject* parent = nullptr);
    ~QmlLocalLocator() override;

    VexaRuntimeQt::Locator* locator() override;
    const VexaRuntimeQt::Locator* locator() const override;

    QString path() const;
    // Resolved as the framework resolves paths ("~" is the home folder).
    void setPath(const QString& path);
    // A copy: changing it reaches the locator only when written back.
    QmlLocatorSettings* settings() const;
    // Null is refused: a locator has settings.
    void setSettings(QmlLocatorSettings* settings);

signals:
    void pathChanged();
    void settingsChanged();

private:
    QPointer<VexaRuntimeQt::LocalLocator> m_locator;
};
