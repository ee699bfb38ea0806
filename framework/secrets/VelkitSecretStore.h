#pragma once

#include <QObject>
#include <QString>
#include <QVariant>

// The desktop's secret store for QML (type SecretStore): texts kept under a
// key, outside every settings file. Calls are synchronous. Without a store
// (no session bus or no Secret Service) available is false, reads find
// nothing and writes keep nothing.
class VelkitSecretStore : public QObject
{
    Q_OBJECT

    Q_PROPERTY(bool available READ available NOTIFY availableChanged)
    Q_PROPERTY(QString service READ service WRITE setService NOTIFY serviceChanged)

public:
    explicit VelkitSecretStore(QObject* parent = nullptr);

    bool available();
    // Entries are grouped under the service name; by default the application's
    // organisation and name.
    QString service() const { return m_service; }
    void setService(const QString& service);

    // The secret, or undefined when there is none (or no store).
    Q_INVOKABLE QVariant read(const QString& key);
    Q_INVOKABLE bool write(const QString& key, const QString& secret);
    // True when the key holds nothing afterwards.
    Q_INVOKABLE bool remove(const QString& key);

signals:
    void availableChanged();
    void serviceChanged();

private:
    enum class Availability { Unknown, Yes, No };

    static QString defaultService();
    bool checkKey(const QString& key) const;
    void setAvailability(Availability availability);

    QString m_service;
    Availability m_availability = Availability::Unknown;
};
