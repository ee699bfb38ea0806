/*
 * Gives callers an envelope value whose data lives in an Envelope_impl held by the Geometry base.
 * Reads take the implementation from impl_as and go through one snapshot of the bounds; edits take
 * it from own_impl_as and do nothing when that answers null. Coordinates are handled as plain
 * numbers: no method here projects a point or another envelope into this one's spatial reference,
 * so callers must pass values already in it.
 */
#include "geometry/Envelope.h"

#include "geometry/Envelope_impl.h"
#include "geometry/Point.h"

#include <typeinfo>

namespace VexaRuntimeQt {

namespace Engine = Vexa_runtimecore::Geometry;

namespace {

// Without an implementation the answer is a default Envelope_2D, whose NaN bounds read as an empty
// envelope, so the getters below need no null check.
Engine::Envelope_2D bounds_of(const Envelope_impl* impl)
{
    return impl ? impl->query_bounds() : Engine::Envelope_2D();
}

} // namespace

Envelope::Envelope()
    : Geometry(new Envelope_impl())
{ }

Envelope::Envelope(const SpatialReference& sr)
    : Geometry(new Envelope_impl(sr))
{ }

Envelope::Envelope(double xmin, double ymin, double xmax, double ymax, const SpatialReference& sr)
    : Geometry(new Envelope_impl(xmin, ymin, xmax, ymax, sr))
{ }

Envelope::Envelope(Envelope_impl* impl)
    : Geometry(impl)
{ }

// The class of the value is not checked here; if it holds something other than an envelope, the
// getters read NaN.
Envelope::Envelope(const Geometry& other)
    : Geometry(other)
{ }

Envelope::Envelope(Geometry&& other) noexcept
    : Geometry(std::move(other))
{ }

Envelope::Envelope(const Envelope& other) = default;
Envelope::Envelope(Envelope&& other) noexcept = default;
Envelope& Envelope::operator=(const Envelope& other) = default;

Envelope& Envelope::operator=(Envelope&& other) noexcept
{
    // Envelope has no fields of its own, so moving the base part moves the whole value.
    Geometry::operator=(std::move(other));
    return *this;
}

Envelope::~Envelope() = default;

bool Envelope::equals(const Geometry& other) const
{
    // The exact class is compared, so a Geometry or a derived type holding the same bounds is not
    // equal. This check must come before the cast below.
    if (typeid(other) != typeid(Envelope))
        return false;
    const Envelope& envelope = static_cast<const Envelope&>(other);
    // Bounds are compared exactly, with no tolerance. NaN differs from itself, so an empty
    // envelope is not even equal to itself.
    return xMin() == envelope.xMin() && yMin() == envelope.yMin() && xMax() == envelope.xMax()
        && yMax() == envelope.yMax() && spatialReference() == envelope.spatialReference();
}

double Envelope::xMin() const
{
    return bounds_of(impl_as<Envelope_impl>()).xmin;
}

double Envelope::yMin() const
{
    return bounds_of(impl_as<Envelope_impl>()).ymin;
}

double Envelope::xMax() const
{
    return bounds_of(impl_as<Envelope_impl>()).xmax;
}

double Envelope::yMax() const
{
    return bounds_of(impl_as<Envelope_impl>()).ymax;
}

double Envelope::width() const
{
    return bounds_of(impl_as<Envelope_impl>()).get_width();
}

double Envelope::height() const
{
    return bounds_of(impl_as<Envelope_impl>()).get_height();
}

double Envelope::centerX() const
{
    const Engine::Envelope_2D bounds = bounds_of(impl_as<Envelope_impl>());
    // Bounds 2 and 10 give 6; NaN bounds give NaN.
    return (bounds.xmin + bounds.xmax) * 0.5;
}

double Envelope::centerY() const
{
    const Engine::Envelope_2D bounds = bounds_of(impl_as<Envelope_impl>());
    return (bounds.ymin + bounds.ymax) * 0.5;
}

Point Envelope::center() const
{
    // Only x and y are given to the point; queryCornerByVal is the way to read z and m.
    return Point(centerX(), centerY(), spatialReference());
}

Point Envelope::lowerLeft() const
{
    const Engine::Envelope_2D bounds = bounds_of(impl_as<Envelope_impl>());
    return Point(bounds.xmin, bounds.ymin, spatialReference());
}

Point Envelope::lowerRight() const
{
    const Engine::Envelope_2D bounds = bounds_of(impl_as<Envelope_impl>());
    return Point(bounds.xmax, bounds.ymin, spatialReference());
}

Point Envelope::upperLeft() const
{
    const Engine::Envelope_2D bounds = bounds_of(impl_as<Envelope_impl>());
    return Point(bounds.xmin, bounds.ymax, spatialReference());
}

Point Envelope::upperRight() const
{
    const Engine::Envelope_2D bounds = bounds_of(impl_as<Envelope_impl>());
    return Point(bounds.xmax, bounds.ymax, spatialReference());
}

Point Envelope::queryCornerByVal(int i) const
{
    const Envelope_impl* impl = impl_as<Envelope_impl>();
    // The corners run clockwise from the lower left, so 1 is upperLeft() and 3 is lowerRight().
    return impl ? impl->query_corner(i) : Point();
}

void Envelope::setCoords(double xmin, double ymin, double xmax, double ymax)
{
    if (Envelope_impl* impl = own_impl_as<Envelope_impl>())
        impl->set_coords(xmin, ymin, xmax, ymax);
}

void Envelope::normalize()
{
    if (Envelope_impl* impl = own_impl_as<Envelope_impl>())
        impl->normalize();
}

void Envelope::offset(double dx, double dy)
{
    if (Envelope_impl* impl = own_impl_as<Envelope_impl>())
        impl->offset(dx, dy);
}

void Envelope::inflate(double dx, double dy)
{
    if (Envelope_impl* impl = own_impl_as<Envelope_impl>())
        impl->inflate(dx, dy);
}

void Envelope::centerAt(const Point& p)
{
    // Only the x and y of p are used; its spatial reference is ignored.
    if (Envelope_impl* impl = own_impl_as<Envelope_impl>())
        impl->center_at(p.x(), p.y());
}

void Envelope::centerAt(const Point& p, double width, double height)
{
    if (Envelope_impl* impl = own_impl_as<Envelope_impl>())
        impl->center_at(p, width, height);
}

void Envelope::mergeEnvelope(const Envelope& e)
{
    // Read first: e may be this very value.
    const Engine::Envelope_2D bounds = bounds_of(e.impl_as<Envelope_impl>());
    // Only the four x and y bounds of e are passed on, so its z and m ranges have no effect on the
    // result.
    if (Envelope_impl* impl = own_impl_as<Envelope_impl>())
        impl->merge_envelope(bounds);
}

void Envelope::mergePoint(const Point& p)
{
    if (Envelope_impl* impl = own_impl_as<Envelope_impl>())
        impl->merge_point(p.x(), p.y());
}

bool Envelope::intersect(const Envelope& e)
{
    // Taken before own_impl_as, as in mergeEnvelope, so that intersecting a value with itself
    // reads its bounds before any edit.
    const Engine::Envelope_2D bounds = bounds_of(e.impl_as<Envelope_impl>());
    Envelope_impl* impl = own_impl_as<Envelope_impl>();
    return impl && impl->intersect(bounds);
}

} // namespace VexaRuntimeQt
