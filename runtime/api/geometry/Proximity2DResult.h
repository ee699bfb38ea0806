#pragma once

#include "geometry/Point.h"

#include "core/Impl_handle.h"

namespace VexaRuntimeQt {

class Proximity_2D_result_impl;

// What a nearest-coordinate or nearest-vertex query found: the coordinate
// (in the queried geometry's spatial reference), the index of its vertex and
// its distance from the query point. A default result found nothing: index
// -1, distance 0, a default Point.
class Proximity2DResult
{
public:
    Proximity2DResult();
    Proximity2DResult(const Point& coordinate, const int& vertexIndex, const double& distance);
    // Takes ownership.
    explicit Proximity2DResult(Proximity_2D_result_impl* impl);
    Proximity2DResult(const Proximity2DResult& other);
    Proximity2DResult(Proximity2DResult&& other) noexcept;
    Proximity2DResult& operator=(const Proximity2DResult& other);
    Proximity2DResult& operator=(Proximity2DResult&& other) noexcept;
    ~Proximity2DResult();

    Point coordinate() const;
    int vertexIndex() const;
    double distance() const;

private:
    Impl_handle<Proximity_2D_result_impl> m_handle;
};

} // namespace VexaRuntimeQt
