#pragma once

#include "geometry/MultiPath.h"

namespace VexaRuntimeQt {

class Polygon_impl;

// Rings bounding an area: a geometry of dimension 2. Every path is closed.
class Polygon : public MultiPath
{
public:
    // Empty, without a spatial reference.
    Polygon();
    explicit Polygon(Polygon_impl* impl);
    // Shares the other value's implementation whatever its class.
    explicit Polygon(const Geometry& other);
    explicit Polygon(Geometry&& other) noexcept;
    Polygon(const Polygon& other);
    Polygon(Polygon&& other) noexcept;
    Polygon& operator=(const Polygon& other);
    Polygon& operator=(Polygon&& other) noexcept;
    ~Polygon() override;

    // Another Polygon with the same rings, exactly equal vertices and an
    // equal spatial reference.
    bool equals(const Geometry& other) const override;

    // The ring's planar area as the engine keeps it (signed by orientation);
    // 0 for no such ring.
    double calculateRingArea2D(int ring) const;
    // The engine's out-of-range error for no such vertex.
    void setXY(int i, double x, double y);
};

} // namespace VexaRuntimeQt
