/*
 * Checks indexes with the base class before they reach the held polygon; a bad one changes nothing
 * or reads as 0.
 */
#include "geometry/QmlPolygon.h"

QmlPolygon::QmlPolygon(QObject* parent)
    : QmlMultiPath(parent)
{ }

QmlPolygon::QmlPolygon(const VexaRuntimeQt::Polygon& polygon, QObject* parent)
    : QmlMultiPath(parent)
    , m_polygon(polygon)
{ }

QmlPolygon::~QmlPolygon() = default;

void QmlPolygon::setXY(int index, double x, double y)
{
    if (!isPointIndex(index))
        return;
    // Setting through m_polygon leaves the lambda's own argument unused.
    edit([&](VexaRuntimeQt::MultiPath&) { m_polygon.setXY(index, x, y); });
}

double QmlPolygon::calculateRingArea2D(int ringIndex) const
{
    return isPathIndex(ringIndex) ? m_polygon.calculateRingArea2D(ringIndex) : 0.0;
}
