#pragma once

#include "files/SettingsBase.h"

// The settings of an app player: its home value, display scale, portal URL
// and portal user name. Blank stored values count as missing; assigning a
// blank value removes the key. Nothing is written to disk before the store
// synchronises.
class AppletsPlayerSettings : public SettingsBase
{
    Q_OBJECT

    Q_PROPERTY(QString home READ home WRITE setHome NOTIFY homeChanged)
    Q_PROPERTY(double displayScale READ displayScale WRITE setDisplayScale NOTIFY displayScaleChanged)
    Q_PROPERTY(QString portalUrl READ portalUrl WRITE setPortalUrl NOTIFY portalUrlChanged)
    Q_PROPERTY(QString portalUsername READ portalUsername WRITE setPortalUsername NOTIFY portalUsernameChanged)

public:
    explicit AppletsPlayerSettings(QObject* parent = nullptr);
    AppletsPlayerSettings(const QString& fileName, QSettings::Format format, QObject* parent = nullptr);

    QString home() const;
    void setHome(const QString& home);
    double displayScale() const;
    void setDisplayScale(double scale);
    QString portalUrl() const;
    void setPortalUrl(const QString& url);
    QString portalUsername() const;
    void setPortalUsername(const QString& username);

signals:
    void homeChanged();
    void displayScaleChanged();
    void portalUrlChanged();
    void portalUsernameChanged();

private:
    QVariant readValue(const QString& group, const QString& key, const QVariant& defaultValue) const;
    void writeValue(const QString& group, const QString& key, const QVariant& value);
};
