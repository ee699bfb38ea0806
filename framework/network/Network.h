#pragma once

#include "base/VelkitObject.h"

#include <QVariantList>
#include <QVariantMap>

#include <memory>
#include <optional>

class NetworkConfigurationWatcher;
class NetworkProxy;

// Whether the device is online, and its network configurations, interfaces
// and addresses as plain maps and lists for QML. Hands out the application
// proxy object.
class Network : public VelkitObject
{
    Q_OBJECT

    Q_PROPERTY(NetworkProxy* proxy READ proxy CONSTANT)
    Q_PROPERTY(bool isOnline READ isOnline NOTIFY onlineStateChanged)
    Q_PROPERTY(QVariantMap defaultConfiguration READ defaultConfiguration)
    Q_PROPERTY(QVariantList addresses READ addresses)
    Q_PROPERTY(QVariantList interfaces READ interfaces)

public:
    // The values of Qt's network configuration and socket classes.
    enum ConfigurationType {
        ConfigurationTypeInternetAccessPoint = 0,
        ConfigurationTypeServiceNetwork = 1,
        ConfigurationTypeUserChoice = 2,
        ConfigurationTypeInvalid = 3,
    };
    Q_ENUM(ConfigurationType)

    enum ConfigurationPurpose {
        ConfigurationPurposeUnknown = 0,
        ConfigurationPurposePublic = 1,
        ConfigurationPurposePrivate = 2,
        ConfigurationPurposeServiceSpecific = 3,
    };
    Q_ENUM(ConfigurationPurpose)

    enum ConfigurationState {
        ConfigurationStateUndefined = 1,
        ConfigurationStateDefined = 2,
        ConfigurationStateDiscovered = 6,
        ConfigurationStateActive = 14,
    };
    Q_ENUM(ConfigurationState)

    enum BearerType {
        BearerUnknown = 0,
        BearerEthernet = 1,
        BearerWLAN = 2,
        Bearer2G = 3,
        BearerCDMA2000 = 4,
        BearerWCDMA = 5,
        BearerHSPA = 6,
        BearerBluetooth = 7,
        BearerWiMAX = 8,
        BearerEVDO = 9,
        BearerLTE = 10,
        Bearer3G = 11,
        Bearer4G = 12,
    };
    Q_ENUM(BearerType)

    enum NetworkLayerProtocol {
        ProtocolUnknown = -1,
        ProtocolIPv4 = 0,
        ProtocolIPv6 = 1,
        ProtocolAny = 2,
    };
    Q_ENUM(NetworkLayerProtocol)

    explicit Network(QObject* parent = nullptr);
    ~Network() override;

    NetworkProxy* proxy();
    bool isOnline() const;
    QVariantMap defaultConfiguration() const;
    QVariantList addresses() const;
    QVariantList interfaces() const;

    // Configurations whose state includes every flag of the filter; 0 gives all.
    Q_INVOKABLE QVariantList getConfigurations(int filter = 0) const;
    Q_INVOKABLE void updateConfigurations();
    // Approves, for the host only, the certificate with this SHA-256
    // fingerprint (as NetworkRequest.sslFingerprint gives it), replacing any
    // other approved for the host: requests to it that ignore TLS errors
    // then accept that certificate alone. False for an empty host or a
    // malformed fingerprint.
    Q_INVOKABLE bool approveSslCertificate(const QString& host, const QString& sha256Fingerprint);

    // Replaces the platform's online state in every Network of the process
    // until it is reset with an empty value: for tests, which cannot take the
    // machine's interfaces up and down.
    static void setOnlineOverride(std::optional<bool> online);

signals:
    void onlineStateChanged(bool online);
    void configurationAdded(const QVariantMap& configuration);
    void configurationChanged(const QVariantMap& configuration);
    void configurationRemoved(const QVariantMap& configuration);
    void updateCompleted();

private:
    void onPlatformOnlineStateChanged(bool online);
    void onOverrideChanged();

    std::unique_ptr<NetworkConfigurationWatcher> m_watcher;
    NetworkProxy* m_proxy = nullptr;
    // The state last announced, so an override that changes nothing is silent.
    bool m_announcedOnline = false;
};
