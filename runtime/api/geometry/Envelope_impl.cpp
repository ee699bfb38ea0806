/*
 * Implements the envelope operations on an engine envelope that the Geometry_impl base holds
 * together with the spatial reference. Simple edits are passed straight to the engine; the others
 * work on a copy of the bounds from query_bounds and write the result back through set_coords. An
 * empty envelope shows up as NaN bounds, so code that compares bounds has to test for emptiness
 * first. envelope() may answer null, and the methods check it before use.
 */
#include "geometry/Envelope_impl.h"

#include "geometry/Envelope.h"
#include "geometry/Point.h"

#include "geometry/model/Envelope.h"
#include "geometry/model/Point.h"

#include <algorithm>
#include <cmath>

namespace VexaRuntimeQt {

namespace Engine = Vexa_runtimecore::Geometry;

Envelope_impl::Envelope_impl()
    : Geometry_impl(std::make_shared<Engine::Envelope>(), SpatialReference())
{ }

Envelope_impl::Envelope_impl(const SpatialReference& spatial_reference)
    : Geometry_impl(std::make_shared<Engine::Envelope>(), spatial_reference)
{ }

Envelope_impl::Envelope_impl(
    double xmin, double ymin, double xmax, double ymax, const SpatialReference& spatial_reference)
    : Geometry_impl(std::make_shared<Engine::Envelope>(xmin, ymin, xmax, ymax), spatial_reference)
{ }

Envelope_impl::Envelope_impl(std::shared_ptr<Engine::Geometry> geometry, const SpatialReference& spatial_reference)
    : Geometry_impl(std::move(geometry), spatial_reference)
{ }

Envelope_impl* Envelope_impl::clone() const
{
    return new Envelope_impl(*this);
}

double Envelope_impl::calculate_area_2d() const
{
    const Engine::Envelope_2D bounds = query_bounds();
    // Empty bounds are NaN, so without this test the area would be NaN instead of 0. A 4 by 3
    // envelope gives 12.
    return bounds.is_empty() ? 0.0 : bounds.get_width() * bounds.get_height();
}

double Envelope_impl::calculate_length_2d() const
{
    const Engine::Envelope_2D bounds = query_bounds();
    return bounds.is_empty() ? 0.0 : (bounds.get_width() + bounds.get_height()) * 2.0;
}

Envelope Envelope_impl::query_envelope() const
{
    const Engine::Envelope_2D bounds = query_bounds();
    // Rebuilt from the four bounds alone, so z and m ranges are not carried over. NaN bounds
    // produce an empty envelope with the same spatial reference.
    return Envelope(bounds.xmin, bounds.ymin, bounds.xmax, bounds.ymax, spatial_reference_ref());
}

Engine::Envelope_2D Envelope_impl::query_bounds() const
{
    const Engine::Envelope* e = envelope();
    return e ? Engine::envelope_2D_of(*e) : Engine::Envelope_2D();
}

void Envelope_impl::set_coords(double xmin, double ymin, double xmax, double ymax)
{
    if (Engine::Envelope* e = envelope())
        e->set_coords(xmin, ymin, xmax, ymax);
}

void Envelope_impl::normalize()
{
    const Engine::Envelope_2D bounds = query_bounds();
    // NaN cannot be ordered by std::min and std::max, so an empty envelope is left as it is.
    if (bounds.is_empty())
        return;
    set_coords(std::min(bounds.xmin, bounds.xmax), std::min(bounds.ymin, bounds.ymax),
        std::max(bounds.xmin, bounds.xmax), std::max(bounds.ymin, bounds.ymax));
}

void Envelope_impl::offset(double dx, double dy)
{
    const Engine::Envelope_2D bounds = query_bounds();
    // No emptiness test is needed: NaN plus an offset is still NaN.
    set_coords(bounds.xmin + dx, bounds.ymin + dy, bounds.xmax + dx, bounds.ymax + dy);
}

void Envelope_impl::inflate(double dx, double dy)
{
    if (Engine::Envelope* e = envelope())
        e->inflate(dx, dy);
}

void Envelope_impl::center_at(double x, double y)
{
    if (Engine::Envelope* e = envelope())
        e->center_at({ x, y });
}

void Envelope_impl::center_at(const Point& center, double width, double height)
{
    Engine::Envelope* e = envelope();
    if (!e)
        return;
    if (center.isEmpty()) {
        e->set_empty();
        return;
    }
    // Centre (10, 5) with width 4 and height 2 gives (8, 4, 12, 6). With width -4, x runs from 12
    // to 8 and is swapped back to the same 8 to 12.
    const double xmin = center.x() - width * 0.5;
    const double ymin = center.y() - height * 0.5;
    // set_coords normalises a negative width or height.
    e->set_coords(xmin, ymin, xmin + width, ymin + height);
}

void Envelope_impl::merge_envelope(const Engine::Envelope_2D& bounds)
{
    if (Engine::Envelope* e = envelope())
        e->merge(Engine::Envelope(bounds.xmin, bounds.ymin, bounds.xmax, bounds.ymax));
}

void Envelope_impl::merge_point(double x, double y)
{
    Engine::Envelope* e = envelope();
    // A point with a NaN coordinate leaves the envelope unchanged.
    if (!e || std::isnan(x) || std::isnan(y))
        return;
    e->merge(Engine::Point(x, y));
}

bool Envelope_impl::intersect(const Engine::Envelope_2D& other)
{
    Engine::Envelope* e = envelope();
    // A working copy, so the engine envelope stays untouched until the outcome is known.
    // query_bounds copes with a null envelope, which is why it can run before the check.
    Engine::Envelope_2D bounds = query_bounds();
    if (!e || bounds.is_empty() || other.is_empty())
        return false;
    // Keeps the larger minimum and the smaller maximum on each axis: (0, 0, 10, 10) with (4, 6,
    // 20, 8) becomes (4, 6, 10, 8).
    if (other.xmin > bounds.xmin)
        bounds.xmin = other.xmin;
    if (other.xmax < bounds.xmax)
        bounds.xmax = other.xmax;
    if (other.ymin > bounds.ymin)
        bounds.ymin = other.ymin;
    if (other.ymax < bounds.ymax)
        bounds.ymax = other.ymax;
    // Touching counts as meeting: x ranges 0 to 5 and 5 to 9 leave a zero-width strip at 5 and
    // answer true. Ranges 0 to 3 and 5 to 9 leave xmin 5 above xmax 3; set_coords would swap those
    // into a false 3 to 5 overlap, so this test must come before it.
    if (bounds.xmax >= bounds.xmin && bounds.ymax >= bounds.ymin) {
        e->set_coords(bounds.xmin, bounds.ymin, bounds.xmax, bounds.ymax);
        return true;
    }
    e->set_empty();
    return false;
}

Point Envelope_impl::query_corner(int index) const
{
    const Engine::Envelope* e = envelope();
    if (!e)
        return Point();
    Engine::Point corner;
    e->query_corner(index, corner);
    Point result(corner.get_x(), corner.get_y(), corner.get_z(), spatial_reference_ref());
    // The constructor used above takes x, y and z but no m, so m is set separately.
    result.setM(corner.get_m());
    return result;
}

} // namespace VexaRuntimeQt
