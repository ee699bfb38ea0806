/*
 * Wraps a nearest-point answer in a value held through a handle to its implementation. The
 * implementation keeps the engine's result and, beside it, the spatial reference, and the getters
 * put the two together again on each call.
 */
#include "geometry/Proximity2DResult.h"

#include "geometry/Proximity_2D_result_impl.h"

#include "geometry/base/Proximity_2D_result.h"

namespace VexaRuntimeQt {

Proximity2DResult::Proximity2DResult()
    : m_handle(new Proximity_2D_result_impl)
{ }

// Only x and y go into the engine's result, so any z or m of the coordinate is dropped; its
// spatial reference travels separately.
Proximity2DResult::Proximity2DResult(const Point& coordinate, const int& vertexIndex, const double& distance)
    : m_handle(new Proximity_2D_result_impl(
        Vexa_runtimecore::Geometry::Proximity_2D_result({ coordinate.x(), coordinate.y() }, vertexIndex, distance),
        coordinate.spatialReference()))
{ }

Proximity2DResult::Proximity2DResult(Proximity_2D_result_impl* impl)
    : m_handle(impl)
{ }

Proximity2DResult::Proximity2DResult(const Proximity2DResult& other) = default;
Proximity2DResult::Proximity2DResult(Proximity2DResult&& other) noexcept = default;
Proximity2DResult& Proximity2DResult::operator=(const Proximity2DResult& other) = default;
Proximity2DResult& Proximity2DResult::operator=(Proximity2DResult&& other) noexcept = default;
Proximity2DResult::~Proximity2DResult() = default;

Point Proximity2DResult::coordinate() const
{
    const Proximity_2D_result_impl* impl = m_handle.get();
    // A default result has an implementation but no engine result, so both pointers are tested
    // here and in the other getters.
    if (!impl || !impl->result())
        return Point();
    const auto xy = impl->result()->get_coordinate();
    Point point(impl->spatial_reference());
    point.setX(xy.x);
    point.setY(xy.y);
    return point;
}

int Proximity2DResult::vertexIndex() const
{
    const Proximity_2D_result_impl* impl = m_handle.get();
    return impl && impl->result() ? impl->result()->get_vertex_index() : -1;
}

double Proximity2DResult::distance() const
{
    const Proximity_2D_result_impl* impl = m_handle.get();
    return impl && impl->result() ? impl->result()->get_distance() : 0.0;
}

} // namespace VexaRuntimeQt
