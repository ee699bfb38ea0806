/*
 * Implements the public multipoint as a thin handle: each operation is passed to the
 * Multi_point_impl it owns through impl_, which holds the vertices and their description. What the
 * handle adds itself are checks on arguments, above all that another geometry really is a
 * multipoint before its implementation is used. Code shared with other vertex geometries reaches
 * the same object through get_impl.
 */
#include "geometry/multi_vertex/Multi_point.h"

#include "geometry/base/Geometry_type.h"
#include "geometry/errors/geometry_errors.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Multi_point_impl.h"

namespace Vexa_runtimecore::Geometry {

Multi_point::Multi_point()
    : impl_(std::make_unique<Multi_point_impl>())
{ }

Multi_point::Multi_point(const Vertex_description* description)
    : impl_(std::make_unique<Multi_point_impl>(description))
{ }

Multi_point::~Multi_point() = default;

int Multi_point::get_type() const
{
    return Geometry_type::Multi_point;
}

std::unique_ptr<Geometry> Multi_point::create_instance() const
{
    // Only the description is carried over; the new multipoint has no points.
    return std::make_unique<Multi_point>(impl_->get_description());
}

void Multi_point::copy_to(Geometry& destination) const
{
    // The target is judged by its implementation, so both a handle and a bare implementation pass.
    // A geometry without one gives null and is refused before anything is written.
    const Multi_vertex_geometry_impl* target = destination.get_impl();
    if (!target || target->get_type() != Geometry_type::Multi_point)
        throw_invalid_argument();
    impl_->copy_to(destination);
}

bool Multi_point::equals(const Geometry& other, double tolerance) const
{
    // The type test comes first: && stops there for other geometries, so get_impl is dereferenced
    // only for a multipoint.
    return other.get_type() == Geometry_type::Multi_point && impl_->equals(*other.get_impl(), tolerance);
}

bool Multi_point::equals(const Geometry& other) const
{
    return other.get_type() == Geometry_type::Multi_point && impl_->equals(*other.get_impl());
}

void Multi_point::swap(Geometry& other)
{
    // An implementation object reports the same type code as its handle, so the type alone does
    // not make the cast below valid; is_public excludes it.
    if (other.get_type() != Geometry_type::Multi_point || !is_public(other))
        throw_invalid_argument();
    // Only the owning pointers change places. No vertex is copied, and pointers obtained from
    // get_impl now belong to the other handle.
    impl_.swap(static_cast<Multi_point&>(other).impl_);
}

Multi_vertex_geometry_impl* Multi_point::get_impl()
{
    return impl_.get();
}

const Multi_vertex_geometry_impl* Multi_point::get_impl() const
{
    return impl_.get();
}

void Multi_point::reserve(int n)
{
    // False asks for room for n vertices without rounding up to whole storage blocks.
    impl_->reserve(n, false);
}

void Multi_point::add(const Point& p)
{
    // Checked before the count grows, so a refused point leaves no vertex.
    if (p.is_empty())
        throw_invalid_argument();
    impl_->insert_point(-1, p);
}

void Multi_point::insert_point(int i, const Point& p)
{
    impl_->insert_point(i, p);
}

void Multi_point::remove_point(int i)
{
    impl_->remove_point(i);
}

void Multi_point::add_points(const Multi_vertex_geometry& src, int from, int to)
{
    impl_->add_points(*src.get_impl(), from, to);
}

} // namespace Vexa_runtimecore::Geometry
