#pragma once

#include "SettingsBase.h"

#include <QColor>
#include <QQmlParserStatus>
#include <QVariant>

// The framework's key-value settings for QML. Blank texts, nulls and values
// equal to a given default are never stored: setting them removes the key.
// Properties declared on a Settings in QML are bound to the keys of their
// names when the declaration completes.
class Settings : public SettingsBase, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)

    Q_PROPERTY(bool fallbacksEnabled READ fallbacksEnabled WRITE setFallbacksEnabled)

public:
    // The application's default settings.
    explicit Settings(QObject* parent = nullptr);
    Settings(const QString& fileName, QSettings::Format format, QObject* parent = nullptr);

    // The JSON settings format, registered on first use.
    static QSettings::Format jsonFormat();

    Q_INVOKABLE QVariant value(const QString& key, const QVariant& defaultValue = QVariant()) const;
    Q_INVOKABLE void setValue(const QString& key, const QVariant& value, const QVariant& defaultValue = QVariant());
    Q_INVOKABLE QColor colorValue(const QString& key, const QColor& defaultValue = QColor()) const;
    Q_INVOKABLE void setColorValue(const QString& key, const QColor& value);
    Q_INVOKABLE bool boolValue(const QString& key, bool defaultValue = false) const;
    Q_INVOKABLE double numberValue(const QString& key, double defaultValue = 0) const;
    Q_INVOKABLE void remove(const QString& key);
    Q_INVOKABLE bool contains(const QString& key) const;

    void classBegin() override;
    void componentComplete() override;

signals:
    void valueChanged(const QString& key);

private slots:
    void onPropertyChanged();

private:
    void connectProperties();
    void readProperties();
};
