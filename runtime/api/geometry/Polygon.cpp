/*
 * Gives the public polygon value its ring area and vertex setter on top of MultiPath. Both work
 * through Multipath_impl and not Polygon_impl, and answer 0 or do nothing when the value holds
 * none.
 */
#include "geometry/Polygon.h"

#include "geometry/Polygon_impl.h"

namespace VexaRuntimeQt {

Polygon::Polygon()
    : MultiPath(new Polygon_impl())
{ }

Polygon::Polygon(Polygon_impl* impl)
    : MultiPath(impl)
{ }

Polygon::Polygon(const Geometry& other)
    : MultiPath(other)
{ }

Polygon::Polygon(Geometry&& other) noexcept
    : MultiPath(std::move(other))
{ }

Polygon::Polygon(const Polygon& other) = default;
Polygon::Polygon(Polygon&& other) noexcept = default;
Polygon& Polygon::operator=(const Polygon& other) = default;

Polygon& Polygon::operator=(Polygon&& other) noexcept
{
    // The base's assignment moves the whole value, including the implementation it holds.
    MultiPath::operator=(std::move(other));
    return *this;
}

Polygon::~Polygon() = default;

bool Polygon::equals(const Geometry& other) const
{
    return equals_multipath(other);
}

double Polygon::calculateRingArea2D(int ring) const
{
    const Multipath_impl* impl = impl_as<Multipath_impl>();
    // A result of 0 can mean no implementation, a ring index out of range or a ring whose area is
    // 0.
    return impl ? impl->calculate_ring_area_2d(ring) : 0.0;
}

void Polygon::setXY(int i, double x, double y)
{
    if (Multipath_impl* impl = own_impl_as<Multipath_impl>())
        impl->set_xy(i, x, y);
}

} // namespace VexaRuntimeQt
