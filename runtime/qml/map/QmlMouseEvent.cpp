/*
 * Reads position and buttons from the Qt event it refers to, so the object must not outlive that
 * event; the map point is a value of its own.
 */
#include "map/QmlMouseEvent.h"

#include "geometry/QmlPoint.h"
#include "geometry/QmlScriptOwned.h"
#include "map/QmlMap.h"

#include "map/Map.h"

#include <QMouseEvent>

QmlMouseEvent::QmlMouseEvent(QMouseEvent& event, QmlMap* map, QObject* parent)
    : QmlInputEvent(parent)
    , m_event(event)
{
    if (map && map->rtMap())
        m_mapPoint = map->rtMap()->toMapPoint(x(), y());
}

QmlMouseEvent::~QmlMouseEvent() = default;

QInputEvent* QmlMouseEvent::inputEvent()
{
    return &m_event;
}

const QInputEvent* QmlMouseEvent::inputEvent() const
{
    return &m_event;
}

int QmlMouseEvent::x() const
{
    return qRound(m_event.localPos().x());
}

int QmlMouseEvent::y() const
{
    return qRound(m_event.localPos().y());
}

int QmlMouseEvent::button() const
{
    return int(m_event.button());
}

int QmlMouseEvent::buttons() const
{
    return int(m_event.buttons());
}

QmlPoint* QmlMouseEvent::mapPoint() const
{
    // Made without a parent and handed to the engine explicitly, since a property read, unlike an
    // invokable's result, leaves ownership with C++.
    return qmlScriptOwned(new QmlPoint(m_mapPoint, nullptr));
}
