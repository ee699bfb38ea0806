/*
 * Gives QML a read-only view of one Qt bearer configuration. The properties are CONSTANT and the
 * class has no signals, so a binding is not run again on their account; a new object from create
 * is what brings a changed view.
 */
#pragma once

#include <QNetworkConfiguration>
#include <QObject>

namespace VelkitNetworking {

// One bearer configuration, fixed at creation. Qt deprecates the bearer API
// in 5.15; the module still shows it as long as Qt provides it.
class NetworkConfiguration : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool valid READ isValid CONSTANT)
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(BearerType bearerType READ bearerType CONSTANT)
    Q_PROPERTY(BearerType bearerTypeFamily READ bearerTypeFamily CONSTANT)
    Q_PROPERTY(QString bearerTypeName READ bearerTypeName CONSTANT)
    Q_PROPERTY(ConfigurationState state READ state CONSTANT)

public:
    // The values are nested bits: Defined is 2, Discovered 6 and Active 14. An active
    // configuration therefore also counts as discovered when tested by mask, 14 & 6 = 6, but not
    // when compared for equality.
    enum ConfigurationState {
        StateUndefined = QNetworkConfiguration::Undefined,
        StateDefined = QNetworkConfiguration::Defined,
        StateDiscovered = QNetworkConfiguration::Discovered,
        StateActive = QNetworkConfiguration::Active,
    };
    Q_ENUM(ConfigurationState)

    enum BearerType {
        // Both bearer properties use this enum: bearerType gives the exact bearer and
        // bearerTypeFamily its generation, so BearerLTE belongs to the family Bearer4G.
        BearerUnknown = QNetworkConfiguration::BearerUnknown,
        BearerEthernet = QNetworkConfiguration::BearerEthernet,
        BearerWLAN = QNetworkConfiguration::BearerWLAN,
        Bearer2G = QNetworkConfiguration::Bearer2G,
        BearerCDMA2000 = QNetworkConfiguration::BearerCDMA2000,
        BearerWCDMA = QNetworkConfiguration::BearerWCDMA,
        BearerHSPA = QNetworkConfiguration::BearerHSPA,
        BearerBluetooth = QNetworkConfiguration::BearerBluetooth,
        BearerWiMAX = QNetworkConfiguration::BearerWiMAX,
        BearerEVDO = QNetworkConfiguration::BearerEVDO,
        BearerLTE = QNetworkConfiguration::BearerLTE,
        Bearer3G = QNetworkConfiguration::Bearer3G,
        Bearer4G = QNetworkConfiguration::Bearer4G,
    };
    Q_ENUM(BearerType)

    explicit NetworkConfiguration(
        const QNetworkConfiguration& configuration = QNetworkConfiguration(), QObject* parent = nullptr);

    // A new configuration object for QML, without parent and owned by the script engine.
    static NetworkConfiguration* create(const QNetworkConfiguration& configuration);

    bool isValid() const;
    QString name() const;
    BearerType bearerType() const;
    BearerType bearerTypeFamily() const;
    QString bearerTypeName() const;
    ConfigurationState state() const;

private:
    // Invalid if the constructor got its default argument. It is const because no signal could
    // tell QML of a replacement.
    const QNetworkConfiguration m_configuration;
};

} // namespace VelkitNetworking
