#pragma once

#include "map/QmlInputEvent.h"

#include "geometry/Point.h"

class QMouseEvent;
class QmlMap;
class QmlPoint;

// A mouse event at a whole pixel (rounded) with the map point under it,
// computed once when the event object is made.
class QmlMouseEvent : public QmlInputEvent
{
    Q_OBJECT
    Q_PROPERTY(int x READ x CONSTANT)
    Q_PROPERTY(int y READ y CONSTANT)
    Q_PROPERTY(int button READ button CONSTANT)
    Q_PROPERTY(int buttons READ buttons CONSTANT)
    Q_PROPERTY(double mapX READ mapX CONSTANT)
    Q_PROPERTY(double mapY READ mapY CONSTANT)
    Q_PROPERTY(QmlPoint* mapPoint READ mapPoint CONSTANT)

public:
    // The map item may be null (the point is then empty).
    QmlMouseEvent(QMouseEvent& event, QmlMap* map, QObject* parent = nullptr);
    ~QmlMouseEvent() override;

    QInputEvent* inputEvent() override;
    const QInputEvent* inputEvent() const override;

    int x() const;
    int y() const;
    int button() const;
    int buttons() const;
    double mapX() const { return m_mapPoint.x(); }
    double mapY() const { return m_mapPoint.y(); }
    // A new point, owned by the script engine, on every read.
    QmlPoint* mapPoint() const;

private:
    QMouseEvent& m_event;
    VexaRuntimeQt::Point m_mapPoint;
};
