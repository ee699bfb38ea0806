#include "routing/QmlRoute.h"

#include "features/QmlGraphic.h"
#include "geometry/QmlEnvelope.h"
#include "routing/QmlRoutingDirection.h"
#include "routing/QmlValueListProperty.h"

#include "features/Graphic.h"
#include "geometry/Envelope.h"

#include <QQmlEngine>

QmlRoute::QmlRoute(QObject* parent)
    : QmlObject(parent)
{ }

QmlRoute::QmlRoute(const VexaRuntimeQt::Route& route, QObject* parent)
    : QmlObject(parent)
    , m_route(route)
{ }

QmlRoute::~QmlRoute() = default;

QmlGraphic* QmlRoute::route() const
{
    return QmlObject::wrapperFor<QmlGraphic>(m_route.route(), nullptr);
}

int QmlRoute::routeId() const
{
    return m_route.routeId();
}

QString QmlRoute::routeName() const
{
    return m_route.routeName();
}

double QmlRoute::totalMinutes() const
{
    return m_route.totalMinutes();
}

double QmlRoute::totalDriveMinutes() const
{
    return m_route.totalDriveMinutes();
}

double QmlRoute::totalMiles() const
{
    return m_route.totalMiles();
}

double QmlRoute::totalKilometers() const
{
    return m_route.totalKilometers();
}

double QmlRoute::totalWaitMinutes() const
{
    return m_route.totalWaitMinutes();
}

double QmlRoute::totalViolationMinutes() const
{
    return m_route.totalViolationMinutes();
}

double QmlRoute::totalStopMinutes() const
{
    return m_route.totalStopMinutes();
}

QmlEnvelope* QmlRoute::envelope() const
{
    auto* envelope = new QmlEnvelope(m_route.envelope(), nullptr);
    QQmlEngine::setObjectOwnership(envelope, QQmlEngine::JavaScriptOwnership);
    return envelope;
}

QQmlListProperty<QmlRoutingDirection> QmlRoute::routingDirections()
{
    if (m_directions.isEmpty())
        m_directions = m_route.routingDirections();
    return QmlValueListProperty<QmlRoutingDirection, VexaRuntimeQt::RoutingDirection>::make(this, &m_directions);
}

double QmlRoute::totalCost(const QString& name) const
{
    return m_route.totalCost(name);
}
