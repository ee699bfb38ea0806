/*
 * Adapts an engine point to the common interface of geometry implementations. The constructors
 * create an engine point or take a share of an existing one, and the base keeps it with the
 * spatial reference. The accessors fetch it through point() and test it for null before use. The
 * four coordinate getters also test for emptiness and report it as NaN.
 */
#include "geometry/Point_impl.h"

#include "core/not_a_number.h"
#include "geometry/Envelope.h"

#include "geometry/base/vertex_semantics.h"
#include "geometry/model/Point.h"

#include <limits>

namespace VexaRuntimeQt {

namespace Engine = Vexa_runtimecore::Geometry;

Point_impl::Point_impl()
    : Geometry_impl(std::make_shared<Engine::Point>(), SpatialReference())
{ }

Point_impl::Point_impl(const SpatialReference& spatial_reference)
    : Geometry_impl(std::make_shared<Engine::Point>(), spatial_reference)
{ }

Point_impl::Point_impl(double x, double y, const SpatialReference& spatial_reference)
    : Geometry_impl(std::make_shared<Engine::Point>(x, y), spatial_reference)
{ }

Point_impl::Point_impl(double x, double y, double z, const SpatialReference& spatial_reference)
    : Geometry_impl(std::make_shared<Engine::Point>(x, y, z), spatial_reference)
{ }

// The class of the geometry is not checked here, which is why the methods below test point() for
// null.
Point_impl::Point_impl(std::shared_ptr<Engine::Geometry> geometry, const SpatialReference& spatial_reference)
    : Geometry_impl(std::move(geometry), spatial_reference)
{ }

Point_impl* Point_impl::clone() const
{
    return new Point_impl(*this);
}

Envelope Point_impl::query_envelope() const
{
    const Engine::Point* p = point();
    if (!p)
        return Envelope(spatial_reference_ref());
    // A point at (3, 4) gives xmin = xmax = 3 and ymin = ymax = 4, an envelope without width or
    // height.
    const Engine::Envelope_2D bounds = Engine::envelope_2D_of(*p);
    return Envelope(bounds.xmin, bounds.ymin, bounds.xmax, bounds.ymax, spatial_reference_ref());
}

double Point_impl::x() const
{
    const Engine::Point* p = point();
    // The null test has to come first, and the emptiness test keeps get_x() from being asked of a
    // point that has no coordinates.
    return p && !p->is_empty() ? p->get_x() : not_a_number;
}

double Point_impl::y() const
{
    const Engine::Point* p = point();
    return p && !p->is_empty() ? p->get_y() : not_a_number;
}

double Point_impl::z() const
{
    const Engine::Point* p = point();
    return p && !p->is_empty() ? p->get_z() : not_a_number;
}

double Point_impl::m() const
{
    const Engine::Point* p = point();
    // NaN can mean no engine point, an empty one, a point without m or a stored NaN; has_m() shows
    // whether the attribute is there.
    return p && !p->is_empty() ? p->get_m() : not_a_number;
}

bool Point_impl::has_z() const
{
    const Engine::Point* p = point();
    // Only the presence of the attribute counts; unlike in z(), is_empty() is not consulted.
    return p && p->has_attribute(Engine::Semantics::z);
}

bool Point_impl::has_m() const
{
    const Engine::Point* p = point();
    return p && p->has_attribute(Engine::Semantics::m);
}

void Point_impl::set_x(double x)
{
    if (Engine::Point* p = point())
        p->set_x(x);
}

void Point_impl::set_y(double y)
{
    if (Engine::Point* p = point())
        p->set_y(y);
}

void Point_impl::set_xy(double x, double y)
{
    if (Engine::Point* p = point())
        p->set_xy(x, y);
}

void Point_impl::set_xyz(double x, double y, double z)
{
    if (Engine::Point* p = point())
        p->set_xyz({ x, y, z });
}

void Point_impl::set_z(double z)
{
    if (Engine::Point* p = point())
        p->set_z(z);
}

void Point_impl::set_m(double m)
{
    if (Engine::Point* p = point())
        p->set_m(m);
}

bool Point_impl::equals(const Point_impl& other) const
{
    const Engine::Point* mine = point();
    const Engine::Point* theirs = other.point();
    // Two points without an engine point are unequal, as both pointers must be set. The references
    // are compared and nothing is converted, so one place expressed in two references counts as
    // different.
    return mine && theirs && mine->equals(*theirs) && spatial_reference_ref() == other.spatial_reference_ref();
}

} // namespace VexaRuntimeQt
