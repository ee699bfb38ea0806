/*
 * Forwards reads and edits of a set of points to an engine multipoint, which the methods fetch
 * with multi_point() and test for null. Operations that take an index refuse one past the last
 * point through past_end(), while a negative index goes on to the engine. Edits run inside
 * dropping_errors() and return nothing, so a caller learns of a refusal only by reading the points
 * back. point() uses guarded_or() instead, which replaces an engine error by a default Point.
 */
#include "geometry/Multipoint_impl.h"

#include "core/guarded_call.h"
#include "geometry/Envelope.h"
#include "geometry/Point.h"
#include "geometry/Point_impl.h"

#include "geometry/base/vertex_semantics.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Multi_point.h"

#include <exception>

namespace VexaRuntimeQt {

namespace Engine = Vexa_runtimecore::Geometry;

namespace {

// Runs an engine edit of a multipoint, whose errors change nothing here.
// The engine checked before it changed anything.
template <typename Edit>
void dropping_errors(Edit edit)
{
    guarded(edit, report_nothing);
}

} // namespace

Multipoint_impl::Multipoint_impl()
    : Geometry_impl(std::make_shared<Engine::Multi_point>(), SpatialReference())
{ }

Multipoint_impl::Multipoint_impl(std::shared_ptr<Engine::Geometry> geometry, const SpatialReference& spatial_reference)
    : Geometry_impl(std::move(geometry), spatial_reference)
{ }

Multipoint_impl* Multipoint_impl::clone() const
{
    return new Multipoint_impl(*this);
}

int Multipoint_impl::dimension() const
{
    // The 0 is the dimension of points; -1 marks a missing engine multipoint, as it does in
    // point_count().
    return multi_point() ? 0 : -1;
}

Envelope Multipoint_impl::query_envelope() const
{
    const Engine::Multi_point* points = multi_point();
    if (!points)
        return Envelope(spatial_reference_ref());
    const Engine::Envelope_2D bounds = Engine::envelope_2D_of(*points);
    return Envelope(bounds.xmin, bounds.ymin, bounds.xmax, bounds.ymax, spatial_reference_ref());
}

int Multipoint_impl::point_count() const
{
    const Engine::Multi_point* points = multi_point();
    return points ? points->get_point_count() : -1;
}

Point Multipoint_impl::point(int i) const
{
    const Engine::Multi_point* points = multi_point();
    // With 3 points, i = 3 returns here. i = -1 passes, and the engine's error for it becomes the
    // default Point below.
    if (!points || past_end(i))
        return Point();
    return guarded_or(
        Point(),
        [&] {
            Engine::Point vertex;
            points->get_point(i, vertex);
            // The result starts with x and y alone and gains z or m only where the multipoint has
            // them, so hasZ() and hasM() of the returned point mirror the multipoint.
            // Multipath_impl::points() differs in setting both on every point.
            auto engine = std::make_shared<Engine::Point>(vertex.get_x(), vertex.get_y());
            if (points->has_attribute(Engine::Semantics::z))
                engine->set_z(vertex.get_z());
            if (points->has_attribute(Engine::Semantics::m))
                engine->set_m(vertex.get_m());
            return Point(new Point_impl(std::move(engine), spatial_reference_ref()));
        },
        report_nothing);
}

void Multipoint_impl::add(const Point& p)
{
    Engine::Multi_point* points = multi_point();
    if (!points || p.isEmpty())
        return;
    dropping_errors([&] { points->add(engine_point(p)); });
}

void Multipoint_impl::add_points(const Geometry_impl& source, int from, int to)
{
    Engine::Multi_point* points = multi_point();
    // The cast admits any engine geometry made of many vertices, polylines and polygons included,
    // and yields null for another kind or for a source without a geometry.
    const auto* vertices = dynamic_cast<const Engine::Multi_vertex_geometry*>(source.get_geometry().get());
    if (!points || !vertices)
        return;
    dropping_errors([&] {
        // Engine objects are compared, not implementations, so two values sharing one multipoint
        // also take the copying branch.
        if (vertices != points) {
            points->add_points(*vertices, from, to);
            return;
        }
        // Its own vertices are read from a copy: the storage grows under them.
        const std::unique_ptr<Engine::Geometry> copy = points->clone();
        // The cast relies on a clone having the class of its original. The copy lives to the end
        // of the lambda, past the last read of its vertices.
        points->add_points(static_cast<const Engine::Multi_vertex_geometry&>(*copy), from, to);
    });
}

void Multipoint_impl::insert_point(int i, const Point& p)
{
    Engine::Multi_point* points = multi_point();
    // An i equal to the point count is refused too: with 3 points, 3 returns here, and add() is
    // the call that appends.
    if (!points || past_end(i))
        return;
    dropping_errors([&] { points->insert_point(i, engine_point(p)); });
}

void Multipoint_impl::set_point(int i, const Point& p)
{
    Engine::Multi_point* points = multi_point();
    if (!points || p.isEmpty() || past_end(i))
        return;
    dropping_errors([&] { points->set_point(i, engine_point(p)); });
}

void Multipoint_impl::set_xy(int i, double x, double y)
{
    Engine::Multi_point* points = multi_point();
    if (!points || past_end(i))
        return;
    // The vertex is handed over as an engine point that carries x and y only.
    dropping_errors([&] { points->set_point(i, Engine::Point(x, y)); });
}

void Multipoint_impl::remove_point(int i)
{
    Engine::Multi_point* points = multi_point();
    if (!points || past_end(i))
        return;
    dropping_errors([&] { points->remove_point(i); });
}

} // namespace VexaRuntimeQt
