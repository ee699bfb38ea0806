#pragma once

#include "geometry/MultiPath.h"

namespace VexaRuntimeQt {

class Polyline_impl;

// Open or closed paths: a geometry of dimension 1.
class Polyline : public MultiPath
{
public:
    // Empty, without a spatial reference.
    Polyline();
    explicit Polyline(Polyline_impl* impl);
    // Shares the other value's implementation whatever its class.
    explicit Polyline(const Geometry& other);
    explicit Polyline(Geometry&& other) noexcept;
    Polyline(const Polyline& other);
    Polyline(Polyline&& other) noexcept;
    Polyline& operator=(const Polyline& other);
    Polyline& operator=(Polyline&& other) noexcept;
    ~Polyline() override;

    // Another Polyline with the same paths, exactly equal vertices and an
    // equal spatial reference.
    bool equals(const Geometry& other) const override;
};

} // namespace VexaRuntimeQt
