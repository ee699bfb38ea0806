/*
 * Presents a point as a value whose data lives in a Point_impl held by the Geometry base. Getters
 * find it with impl_as() and answer NaN, or false for hasZ() and hasM(), when there is none.
 * Setters ask own_impl_as() instead and do nothing on null. These tests are needed because a Point
 * can be built from a Geometry of any class.
 */
#include "geometry/Point.h"

#include "core/not_a_number.h"
#include "geometry/Point_impl.h"

#include <limits>
#include <typeinfo>

namespace VexaRuntimeQt {

Point::Point()
    : Geometry(new Point_impl())
{ }

Point::Point(const SpatialReference& sr)
    : Geometry(new Point_impl(sr))
{ }

Point::Point(double x, double y, const SpatialReference& sr)
    : Geometry(new Point_impl(x, y, sr))
{ }

Point::Point(double x, double y, double z, const SpatialReference& sr)
    : Geometry(new Point_impl(x, y, z, sr))
{ }

// The base takes impl over, so callers pass a newly made object. Null is accepted as well:
// Multipath_impl::points() uses it for a value without an implementation.
Point::Point(Point_impl* impl)
    : Geometry(impl)
{ }

Point::Point(const Geometry& other)
    : Geometry(other)
{ }

Point::Point(Geometry&& other) noexcept
    : Geometry(std::move(other))
{ }

Point::Point(const Point& other) = default;
Point::Point(Point&& other) noexcept = default;
Point& Point::operator=(const Point& other) = default;

Point& Point::operator=(Point&& other) noexcept
{
    // Moving the base moves everything, since Point has no fields of its own.
    Geometry::operator=(std::move(other));
    return *this;
}

Point::~Point() = default;

bool Point::equals(const Geometry& other) const
{
    // typeid gives the dynamic class, so a plain Geometry or a class derived from Point is unequal
    // even when it holds the same point. This test has to precede the static_cast below, which
    // depends on it. An empty other is unequal to everything, so an empty point does not equal
    // itself.
    if (typeid(other) != typeid(Point) || other.isEmpty() || other.isNull())
        return false;
    const Point_impl* mine = impl_as<Point_impl>();
    const Point_impl* theirs = static_cast<const Point&>(other).impl_as<Point_impl>();
    return mine && theirs && mine->equals(*theirs);
}

double Point::x() const
{
    const Point_impl* impl = impl_as<Point_impl>();
    return impl ? impl->x() : not_a_number;
}

double Point::y() const
{
    const Point_impl* impl = impl_as<Point_impl>();
    return impl ? impl->y() : not_a_number;
}

double Point::z() const
{
    const Point_impl* impl = impl_as<Point_impl>();
    return impl ? impl->z() : not_a_number;
}

double Point::m() const
{
    const Point_impl* impl = impl_as<Point_impl>();
    return impl ? impl->m() : not_a_number;
}

bool Point::hasZ() const
{
    const Point_impl* impl = impl_as<Point_impl>();
    // This is what tells a missing z from a stored 0, because z() reads 0 for both.
    return impl && impl->has_z();
}

bool Point::hasM() const
{
    const Point_impl* impl = impl_as<Point_impl>();
    return impl && impl->has_m();
}

void Point::setX(double x)
{
    if (Point_impl* impl = own_impl_as<Point_impl>())
        impl->set_x(x);
}

void Point::setY(double y)
{
    if (Point_impl* impl = own_impl_as<Point_impl>())
        impl->set_y(y);
}

void Point::setXY(double x, double y)
{
    if (Point_impl* impl = own_impl_as<Point_impl>())
        impl->set_xy(x, y);
}

void Point::setXYZ(double x, double y, double z)
{
    if (Point_impl* impl = own_impl_as<Point_impl>())
        impl->set_xyz(x, y, z);
}

void Point::setZ(double z)
{
    if (Point_impl* impl = own_impl_as<Point_impl>())
        impl->set_z(z);
}

void Point::setM(double m)
{
    if (Point_impl* impl = own_impl_as<Point_impl>())
        impl->set_m(m);
}

} // namespace VexaRuntimeQt
