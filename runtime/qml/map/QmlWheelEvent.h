#pragma once

#include "map/QmlInputEvent.h"

#include "geometry/Point.h"

#include <QPoint>

class QmlMap;
class QWheelEvent;
class QmlPoint;

// A wheel event at a whole pixel (truncated toward zero) with the map point
// under it, computed once when the event object is made.
class QmlWheelEvent : public QmlInputEvent
{
    Q_OBJECT
    Q_PROPERTY(int x READ x CONSTANT)
    Q_PROPERTY(int y READ y CONSTANT)
    Q_PROPERTY(QPoint pixelDelta READ pixelDelta CONSTANT)
    Q_PROPERTY(QPoint angleDelta READ angleDelta CONSTANT)
    Q_PROPERTY(int buttons READ buttons CONSTANT)
    Q_PROPERTY(double mapX READ mapX CONSTANT)
    Q_PROPERTY(double mapY READ mapY CONSTANT)
    Q_PROPERTY(QmlPoint* mapPoint READ mapPoint CONSTANT)

public:
    QmlWheelEvent(QWheelEvent& event, QmlMap* map, QObject* parent = nullptr);
    ~QmlWheelEvent() override;

    QInputEvent* inputEvent() override;
    const QInputEvent* inputEvent() const override;

    int x() const;
    int y() const;
    QPoint pixelDelta() const;
    QPoint angleDelta() const;
    int buttons() const;
    double mapX() const { return m_mapPoint.x(); }
    double mapY() const { return m_mapPoint.y(); }
    QmlPoint* mapPoint() const;

private:
    QWheelEvent& m_event;
    VexaRuntimeQt::Point m_mapPoint;
};
