#pragma once

#include "geometry/Geometry.h"

#include <QVector>

namespace VexaRuntimeQt {

class Point;
class Segment_impl;

// A segment between two end points: a Line, or any geometry converted to a
// Segment. Without an engine segment the coordinates read 0 and the setters
// do nothing.
class Segment : public Geometry
{
public:
    explicit Segment(Segment_impl* impl);
    // Shares the other value's implementation whatever its class.
    explicit Segment(const Geometry& other);
    explicit Segment(Geometry&& other) noexcept;
    Segment(const Segment& other);
    Segment(Segment&& other) noexcept;
    Segment& operator=(const Segment& other);
    Segment& operator=(Segment&& other) noexcept;
    ~Segment() override;

    // 1 when the segment crosses the line y = value (x = value when not
    // horizontal), with element 0 of the vectors set to the other coordinate
    // and the parameter of the crossing; 0 when it does not, -1 when the
    // segment lies on that line. Only a Line answers other than 0.
    virtual int axisIntersection(
        bool horizontal, double value, QVector<double>& coordinates, QVector<double>& parameters) const;

    double startX() const;
    double startY() const;
    double endX() const;
    double endY() const;
    Point startXY() const;
    Point endXY() const;
    Point startXYZ() const;
    // The end point with all its attributes.
    Point queryStart() const;
    Point queryEnd() const;
    void setStartXY(const Point& p);
    void setStartXYZ(const Point& p);
    // Sets x, y, z and m as p reports them (nothing for an empty p).
    void setEndXY(const Point& p);
};

} // namespace VexaRuntimeQt
