/*
 * Keeps a set of points by forwarding to a Multipoint_impl. Edits of an existing point first
 * compare the index with pointCount(), then obtain an implementation of their own through
 * own_impl_as, and only then change it. Those that take a geometry adopt its spatial reference in
 * between.
 */
#include "geometry/MultiPoint.h"

#include "geometry/Multipoint_impl.h"
#include "geometry/Point.h"

namespace VexaRuntimeQt {

MultiPoint::MultiPoint()
    : Geometry(new Multipoint_impl())
{ }

MultiPoint::MultiPoint(Multipoint_impl* impl)
    : Geometry(impl)
{ }

MultiPoint::MultiPoint(const Geometry& other)
    : Geometry(other)
{ }

MultiPoint::MultiPoint(Geometry&& other) noexcept
    : Geometry(std::move(other))
{ }

MultiPoint::MultiPoint(const MultiPoint& other) = default;
MultiPoint::MultiPoint(MultiPoint&& other) noexcept = default;
MultiPoint& MultiPoint::operator=(const MultiPoint& other) = default;

MultiPoint& MultiPoint::operator=(MultiPoint&& other) noexcept
{
    Geometry::operator=(std::move(other));
    return *this;
}

MultiPoint::~MultiPoint() = default;

int MultiPoint::pointCount() const
{
    const Multipoint_impl* impl = impl_as<Multipoint_impl>();
    return impl ? impl->point_count() : -1;
}

Point MultiPoint::point(int i) const
{
    const Multipoint_impl* impl = impl_as<Multipoint_impl>();
    return impl ? impl->point(i) : Point();
}

void MultiPoint::add(const Point& p)
{
    if (p.isEmpty())
        return;
    if (Multipoint_impl* impl = own_impl_as<Multipoint_impl>()) {
        impl->adopt_spatial_reference(p);
        impl->add(p);
    }
}

void MultiPoint::add(double x, double y)
{
    // The point is built with this value's own spatial reference, so the add it is passed to finds
    // no different one to adopt.
    add(Point(x, y, spatialReference()));
}

void MultiPoint::add(double x, double y, double z)
{
    add(Point(x, y, z, spatialReference()));
}

void MultiPoint::addMultipoint(const Geometry& g, int from, int to)
{
    // Held first: g may be this very value, whose implementation the
    // change below replaces.
    const Geometry source = g;
    // Because source keeps the old implementation alive and shared, adding a value to itself reads
    // from the unchanged vertices while the new implementation grows.
    Multipoint_impl* impl = own_impl_as<Multipoint_impl>();
    if (!impl || !source.get_impl())
        return;
    impl->adopt_spatial_reference(source);
    impl->add_points(*source.get_impl(), from, to);
}

void MultiPoint::insertPoint(int i, const Point& p)
{
    // With 3 points, index 2 is the last one accepted and puts p before the final point; add is
    // the way to append.
    if (i > pointCount() - 1)
        return;
    if (Multipoint_impl* impl = own_impl_as<Multipoint_impl>()) {
        impl->adopt_spatial_reference(p);
        impl->insert_point(i, p);
    }
}

void MultiPoint::setPoint(int i, const Point& p)
{
    // An empty p leaves point i as it was, and the early return also keeps a shared implementation
    // shared.
    if (p.isEmpty() || i > pointCount() - 1)
        return;
    if (Multipoint_impl* impl = own_impl_as<Multipoint_impl>()) {
        impl->adopt_spatial_reference(p);
        impl->set_point(i, p);
    }
}

void MultiPoint::setXY(int i, double x, double y)
{
    if (i > pointCount() - 1)
        return;
    // No spatial reference is adopted, since x and y bring none.
    if (Multipoint_impl* impl = own_impl_as<Multipoint_impl>())
        impl->set_xy(i, x, y);
}

void MultiPoint::removePoint(int i)
{
    if (i > pointCount() - 1)
        return;
    if (Multipoint_impl* impl = own_impl_as<Multipoint_impl>())
        impl->remove_point(i);
}

} // namespace VexaRuntimeQt
