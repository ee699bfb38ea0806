/*
 * Turns one public direction value into script-readable properties. Plain values are forwarded
 * from the held copy at each read, the geometry is wrapped anew each time, and the strings and
 * events are first copied into member lists that the list properties then refer to.
 */
#include "routing/QmlRoutingDirection.h"

#include "core/QmlJsonUtility.h"
#include "geometry/QmlGeometry.h"
#include "geometry/QmlGeometryFactory.h"
#include "routing/QmlDirectionsEvent.h"
#include "routing/QmlDirectionsString.h"
#include "routing/QmlValueListProperty.h"

#include "routing/routing_direction_enumerations.h"

#include <QQmlEngine>

QmlRoutingDirection::QmlRoutingDirection(QObject* parent)
    : QmlObject(parent)
{ }

QmlRoutingDirection::QmlRoutingDirection(const VexaRuntimeQt::RoutingDirection& direction, QObject* parent)
    : QmlObject(parent)
    , m_direction(direction)
{ }

QmlRoutingDirection::~QmlRoutingDirection() = default;

void QmlRoutingDirection::setJson(const QVariantMap& json)
{
    m_direction.fromJson(QmlJsonUtility::toJsonString(json));
}

double QmlRoutingDirection::length() const
{
    return m_direction.length();
}

double QmlRoutingDirection::time() const
{
    return m_direction.time();
}

QString QmlRoutingDirection::text() const
{
    return m_direction.text();
}

// QString::number() formats in the C locale, so the text doesn't change with the user's language
// settings.
QString QmlRoutingDirection::eta() const
{
    return QString::number(m_direction.eta());
}

QmlGeometry* QmlRoutingDirection::geometry() const
{
    QmlGeometry* geometry = QmlGeometryFactory::create(m_direction.geometry(), nullptr);
    // The wrapper has no parent, and the engine doesn't take over an object just because a
    // property returned it. Without this call nobody would delete the wrappers, one of which is
    // made per read. A null from the factory is passed on as null.
    if (geometry)
        QQmlEngine::setObjectOwnership(geometry, QQmlEngine::JavaScriptOwnership);
    return geometry;
}

// Converted by number, so the script enum must keep the same values as the public one.
QmlEnums::RoutingManeuver QmlRoutingDirection::maneuver() const
{
    return static_cast<QmlEnums::RoutingManeuver>(m_direction.maneuver());
}

QString QmlRoutingDirection::maneuverString() const
{
    return VexaRuntimeQt::maneuver_to_rest_string(m_direction.maneuver());
}

QQmlListProperty<QmlDirectionsString> QmlRoutingDirection::directionsStrings()
{
    // An empty list doubles as the mark for "not read yet", so a direction without strings is
    // asked again at each read. The list is a member because make() gets its address; a local
    // would be gone when the script walks the property.
    if (m_strings.isEmpty())
        m_strings = m_direction.directionsStrings();
    return QmlValueListProperty<QmlDirectionsString, VexaRuntimeQt::DirectionsString>::make(this, &m_strings);
}

QQmlListProperty<QmlDirectionsEvent> QmlRoutingDirection::directionsEvents()
{
    if (m_events.isEmpty())
        m_events = m_direction.directionsEvents();
    return QmlValueListProperty<QmlDirectionsEvent, VexaRuntimeQt::DirectionsEvent>::make(this, &m_events);
}
