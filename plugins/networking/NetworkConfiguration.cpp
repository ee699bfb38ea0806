/*
 * Makes configuration objects for QML and answers their properties by asking the held
 * QNetworkConfiguration, casting its enum values to the ones declared for QML.
 */
#include "NetworkConfiguration.h"

#include <QQmlEngine>

namespace VelkitNetworking {

NetworkConfiguration::NetworkConfiguration(const QNetworkConfiguration& configuration, QObject* parent)
    : QObject(parent)
    , m_configuration(configuration)
{ }

NetworkConfiguration* NetworkConfiguration::create(const QNetworkConfiguration& configuration)
{
    auto* object = new NetworkConfiguration(configuration);
    // Without this an object read through a property would stay in C++ ownership and, having no
    // parent, would never be deleted.
    QQmlEngine::setObjectOwnership(object, QQmlEngine::JavaScriptOwnership);
    return object;
}

bool NetworkConfiguration::isValid() const
{
    return m_configuration.isValid();
}

QString NetworkConfiguration::name() const
{
    return m_configuration.name();
}

NetworkConfiguration::BearerType NetworkConfiguration::bearerType() const
{
    return static_cast<BearerType>(m_configuration.bearerType());
}

NetworkConfiguration::BearerType NetworkConfiguration::bearerTypeFamily() const
{
    return static_cast<BearerType>(m_configuration.bearerTypeFamily());
}

QString NetworkConfiguration::bearerTypeName() const
{
    return m_configuration.bearerTypeName();
}

NetworkConfiguration::ConfigurationState NetworkConfiguration::state() const
{
    // Qt returns a flags object here, not a plain enum, hence the step through int.
    return static_cast<ConfigurationState>(int(m_configuration.state()));
}

} // namespace VelkitNetworking
