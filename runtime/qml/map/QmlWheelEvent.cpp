#include "map/QmlWheelEvent.h"

#include "geometry/QmlPoint.h"
#include "geometry/QmlScriptOwned.h"
#include "map/QmlMap.h"

#include "map/Map.h"

#include <QWheelEvent>

QmlWheelEvent::QmlWheelEvent(QWheelEvent& event, QmlMap* map, QObject* parent)
    : QmlInputEvent(parent)
    , m_event(event)
{
    if (map && map->rtMap())
        m_mapPoint = map->rtMap()->toMapPoint(x(), y());
}

QmlWheelEvent::~QmlWheelEvent() = default;

QInputEvent* QmlWheelEvent::inputEvent()
{
    return &m_event;
}

const QInputEvent* QmlWheelEvent::inputEvent() const
{
    return &m_event;
}

// Toward zero, as the map's own wheel handling takes the position.
int QmlWheelEvent::x() const
{
    return int(m_event.position().x());
}

int QmlWheelEvent::y() const
{
    return int(m_event.position().y());
}

QPoint QmlWheelEvent::pixelDelta() const
{
    return m_event.pixelDelta();
}

QPoint QmlWheelEvent::angleDelta() const
{
    return m_event.angleDelta();
}

int QmlWheelEvent::buttons() const
{
    return int(m_event.buttons());
}

QmlPoint* QmlWheelEvent::mapPoint() const
{
    return qmlScriptOwned(new QmlPoint(m_mapPoint, nullptr));
}
