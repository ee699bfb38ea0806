#pragma once

#include "geometry/Geometry.h"

namespace VexaRuntimeQt {

class Multipoint_impl;
class Point;

// A set of points. Indexes run from 0 to pointCount() - 1: a greater one
// changes nothing and reads a default Point; the edits drop the engine's
// errors.
class MultiPoint : public Geometry
{
public:
    // Empty.
    MultiPoint();
    explicit MultiPoint(Multipoint_impl* impl);
    // Shares the other value's implementation whatever its class.
    explicit MultiPoint(const Geometry& other);
    explicit MultiPoint(Geometry&& other) noexcept;
    MultiPoint(const MultiPoint& other);
    MultiPoint(MultiPoint&& other) noexcept;
    MultiPoint& operator=(const MultiPoint& other);
    MultiPoint& operator=(MultiPoint&& other) noexcept;
    ~MultiPoint() override;

    // -1 without an engine multipoint.
    int pointCount() const;
    Point point(int i) const;
    // Appends p (nothing for an empty p), taking its spatial reference when
    // this has none.
    void add(const Point& p);
    void add(double x, double y);
    void add(double x, double y, double z);
    // The vertices from..to of a multipoint, polyline or polygon.
    void addMultipoint(const Geometry& g, int from, int to);
    // Before point i; an index equal to the count does not append.
    void insertPoint(int i, const Point& p);
    void setPoint(int i, const Point& p);
    // Point i becomes (x, y) without other attributes.
    void setXY(int i, double x, double y);
    void removePoint(int i);
};

} // namespace VexaRuntimeQt
