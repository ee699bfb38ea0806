/*
 * Forwards each call to the Segment_impl behind the value and answers with a fixed default when
 * there is none. Getters reach it through impl_as and setters through own_impl_as, which gives a
 * pointer they can write through. Each setter passes the point to adopt_spatial_reference before
 * it writes the coordinates.
 */
#include "geometry/Segment.h"

#include "geometry/Point.h"
#include "geometry/Segment_impl.h"

namespace VexaRuntimeQt {

Segment::Segment(Segment_impl* impl)
    : Geometry(impl)
{ }

Segment::Segment(const Geometry& other)
    : Geometry(other)
{ }

Segment::Segment(Geometry&& other) noexcept
    : Geometry(std::move(other))
{ }

Segment::Segment(const Segment& other) = default;
Segment::Segment(Segment&& other) noexcept = default;
Segment& Segment::operator=(const Segment& other) = default;

Segment& Segment::operator=(Segment&& other) noexcept
{
    // Segment declares no fields, so the Geometry part is all there is to move.
    Geometry::operator=(std::move(other));
    return *this;
}

Segment::~Segment() = default;

int Segment::axisIntersection(
    bool horizontal, double value, QVector<double>& coordinates, QVector<double>& parameters) const
{
    const Segment_impl* impl = impl_as<Segment_impl>();
    // Without a Segment_impl the answer is 0, the same as for no crossing, and both vectors stay
    // as they were; callers should read element 0 only after a 1.
    return impl ? impl->axis_intersection(horizontal, value, coordinates, parameters) : 0;
}

double Segment::startX() const
{
    const Segment_impl* impl = impl_as<Segment_impl>();
    return impl ? impl->start_x() : 0.0;
}

double Segment::startY() const
{
    const Segment_impl* impl = impl_as<Segment_impl>();
    return impl ? impl->start_y() : 0.0;
}

double Segment::endX() const
{
    const Segment_impl* impl = impl_as<Segment_impl>();
    return impl ? impl->end_x() : 0.0;
}

double Segment::endY() const
{
    const Segment_impl* impl = impl_as<Segment_impl>();
    return impl ? impl->end_y() : 0.0;
}

Point Segment::startXY() const
{
    const Segment_impl* impl = impl_as<Segment_impl>();
    return impl ? impl->start_xy() : Point();
}

Point Segment::endXY() const
{
    const Segment_impl* impl = impl_as<Segment_impl>();
    return impl ? impl->end_xy() : Point();
}

Point Segment::startXYZ() const
{
    const Segment_impl* impl = impl_as<Segment_impl>();
    // Unlike startXY, which falls back to a default Point, this one still carries the geometry's
    // spatial reference.
    return impl ? impl->start_xyz() : Point(spatialReference());
}

Point Segment::queryStart() const
{
    const Segment_impl* impl = impl_as<Segment_impl>();
    return impl ? impl->query_start() : Point();
}

Point Segment::queryEnd() const
{
    const Segment_impl* impl = impl_as<Segment_impl>();
    return impl ? impl->query_end() : Point();
}

void Segment::setStartXY(const Point& p)
{
    // A geometry of another class converted to a Segment may give no Segment_impl; the call then
    // changes nothing, not even the spatial reference.
    if (Segment_impl* impl = own_impl_as<Segment_impl>()) {
        impl->adopt_spatial_reference(p);
        impl->set_start_xy(p);
    }
}

void Segment::setStartXYZ(const Point& p)
{
    if (Segment_impl* impl = own_impl_as<Segment_impl>()) {
        impl->adopt_spatial_reference(p);
        impl->set_start_xyz(p);
    }
}

void Segment::setEndXY(const Point& p)
{
    if (Segment_impl* impl = own_impl_as<Segment_impl>()) {
        impl->adopt_spatial_reference(p);
        impl->set_end_xy(p);
    }
}

} // namespace VexaRuntimeQt
