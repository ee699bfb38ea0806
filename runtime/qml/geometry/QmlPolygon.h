#pragma once

#include "geometry/QmlMultiPath.h"

#include "geometry/Polygon.h"

// Rings bounding an area.
class QmlPolygon : public QmlMultiPath
{
    Q_OBJECT

public:
    explicit QmlPolygon(QObject* parent = nullptr);
    QmlPolygon(const VexaRuntimeQt::Polygon& polygon, QObject* parent);
    ~QmlPolygon() override;

    VexaRuntimeQt::MultiPath& multiPath() override { return m_polygon; }
    const VexaRuntimeQt::MultiPath& multiPath() const override { return m_polygon; }

    // A point outside the polygon changes and signals nothing.
    Q_INVOKABLE void setXY(int index, double x, double y);
    // 0 for no such ring.
    Q_INVOKABLE double calculateRingArea2D(int ringIndex) const;

private:
    VexaRuntimeQt::Polygon m_polygon;
};
