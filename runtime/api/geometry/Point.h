#pragma once

#include "geometry/Geometry.h"

namespace VexaRuntimeQt {

class Point_impl;

// A location with x, y and, when set, z and m. An empty point has NaN
// coordinates; z and m read their defaults (0 and NaN) where the point lacks
// them.
class Point : public Geometry
{
public:
    // Empty.
    Point();
    explicit Point(const SpatialReference& sr);
    Point(double x, double y, const SpatialReference& sr = SpatialReference());
    // With the z attribute.
    Point(double x, double y, double z, const SpatialReference& sr = SpatialReference());
    explicit Point(Point_impl* impl);
    // Shares the other value's implementation whatever its class.
    explicit Point(const Geometry& other);
    explicit Point(Geometry&& other) noexcept;
    Point(const Point& other);
    Point(Point&& other) noexcept;
    Point& operator=(const Point& other);
    Point& operator=(Point&& other) noexcept;
    ~Point() override;

    // Another non-empty Point with the same attributes, equal coordinates and
    // an equal spatial reference.
    bool equals(const Geometry& other) const override;

    double x() const;
    double y() const;
    double z() const;
    double m() const;
    bool hasZ() const;
    bool hasM() const;
    void setX(double x);
    void setY(double y);
    void setXY(double x, double y);
    void setXYZ(double x, double y, double z);
    void setZ(double z);
    void setM(double m);
};

} // namespace VexaRuntimeQt
