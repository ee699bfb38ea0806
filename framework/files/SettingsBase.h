#pragma once

#include <QSettings>

// The platform settings store with only what every framework settings class
// shows QML: the file it lives in and a way to write and re-read it.
class SettingsBase : public QSettings
{
    Q_OBJECT

    Q_PROPERTY(QString path READ path CONSTANT)

public:
    // The application's default settings (organisation, application, format).
    explicit SettingsBase(QObject* parent = nullptr);
    SettingsBase(const QString& fileName, QSettings::Format format, QObject* parent = nullptr);

    QString path() const { return fileName(); }

    Q_INVOKABLE void synchronize();
};
