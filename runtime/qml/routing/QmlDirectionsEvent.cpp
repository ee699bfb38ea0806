#include "routing/QmlDirectionsEvent.h"

#include "geometry/QmlGeometry.h"
#include "geometry/QmlGeometryFactory.h"
#include "routing/QmlDirectionsString.h"
#include "routing/QmlValueListProperty.h"

#include <QQmlEngine>

QmlDirectionsEvent::QmlDirectionsEvent(QObject* parent)
    : QmlObject(parent)
{ }

QmlDirectionsEvent::QmlDirectionsEvent(const VexaRuntimeQt::DirectionsEvent& event, QObject* parent)
    : QmlObject(parent)
    , m_event(event)
{ }

QmlDirectionsEvent::~QmlDirectionsEvent() = default;

QString QmlDirectionsEvent::eta() const
{
    return QString::number(m_event.eta());
}

QmlGeometry* QmlDirectionsEvent::geometry() const
{
    QmlGeometry* geometry = QmlGeometryFactory::create(m_event.geometry(), nullptr);
    if (geometry)
        QQmlEngine::setObjectOwnership(geometry, QQmlEngine::JavaScriptOwnership);
    return geometry;
}

QQmlListProperty<QmlDirectionsString> QmlDirectionsEvent::directionsStrings()
{
    if (m_strings.isEmpty())
        m_strings = m_event.directionsStrings();
    return QmlValueListProperty<QmlDirectionsString, VexaRuntimeQt::DirectionsString>::make(this, &m_strings);
}
