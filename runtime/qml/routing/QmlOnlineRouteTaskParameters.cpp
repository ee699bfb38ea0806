#include "routing/QmlOnlineRouteTaskParameters.h"

#include "core/QmlJsonUtility.h"

#include "routing/OnlineRouteTaskParameters.h"
#include "routing/network_analysis_enumerations.h"

using VexaRuntimeQt::OnlineRouteTaskParameters;

QmlOnlineRouteTaskParameters::QmlOnlineRouteTaskParameters(QObject* parent)
    : QmlRouteTaskParameters(parent)
    , m_parameters(new OnlineRouteTaskParameters(this))
{ }

QmlOnlineRouteTaskParameters::QmlOnlineRouteTaskParameters(OnlineRouteTaskParameters* parameters, QObject* parent)
    : QmlRouteTaskParameters(parent)
    , m_parameters(parameters)
{ }

QmlOnlineRouteTaskParameters::~QmlOnlineRouteTaskParameters() = default;

VexaRuntimeQt::RouteTaskParameters* QmlOnlineRouteTaskParameters::routeTaskParameters()
{
    return m_parameters;
}

const VexaRuntimeQt::RouteTaskParameters* QmlOnlineRouteTaskParameters::routeTaskParameters() const
{
    return m_parameters;
}

QObject* QmlOnlineRouteTaskParameters::rtObject()
{
    return m_parameters;
}

const QObject* QmlOnlineRouteTaskParameters::rtObject() const
{
    return m_parameters;
}

void QmlOnlineRouteTaskParameters::emitAllChanged()
{
    QmlRouteTaskParameters::emitAllChanged();
    emit directionsOutputTypeChanged();
}

QVariantMap QmlOnlineRouteTaskParameters::json() const
{
    return m_parameters ? m_parameters->json() : QVariantMap();
}

void QmlOnlineRouteTaskParameters::setJson(const QVariantMap& json)
{
    if (m_parameters)
        m_parameters->setJson(QmlJsonUtility::toJsonString(json));
    emitAllChanged();
}

QmlEnums::DirectionsOutputType QmlOnlineRouteTaskParameters::directionsOutputType() const
{
    return static_cast<QmlEnums::DirectionsOutputType>(
        m_parameters ? m_parameters->directionsOutputType() : VexaRuntimeQt::DirectionsOutputTypeStandard);
}

void QmlOnlineRouteTaskParameters::setDirectionsOutputType(QmlEnums::DirectionsOutputType type)
{
    if (!m_parameters || type == directionsOutputType())
        return;
    m_parameters->setDirectionsOutputType(static_cast<VexaRuntimeQt::DirectionsOutputType>(type));
    emit directionsOutputTypeChanged();
}

QString QmlOnlineRouteTaskParameters::directionsOutputTypeString() const
{
    return VexaRuntimeQt::to_rest_string(static_cast<VexaRuntimeQt::DirectionsOutputType>(directionsOutputType()));
}
