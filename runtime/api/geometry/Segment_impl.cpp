/*
 * Reads and writes the end points of an engine segment and turns its answers into the runtime's
 * own Point and Envelope values. Every access starts from segment() and tests it for null, since
 * an implementation may hold no engine segment. End points are addressed by index, 0 for the start
 * and 1 for the end.
 */
#include "geometry/Segment_impl.h"

#include "geometry/Envelope.h"
#include "geometry/Point.h"
#include "geometry/Point_impl.h"

#include "geometry/model/Envelope.h"
#include "geometry/model/Point.h"
#include "geometry/segments/Segment.h"

namespace VexaRuntimeQt {

namespace Engine = Vexa_runtimecore::Geometry;

Segment_impl::Segment_impl() = default;

Segment_impl::Segment_impl(std::shared_ptr<Engine::Geometry> geometry, const SpatialReference& spatial_reference)
    : Geometry_impl(std::move(geometry), spatial_reference)
{ }

Segment_impl* Segment_impl::clone() const
{
    return new Segment_impl(*this);
}

double Segment_impl::calculate_length_2d() const
{
    const Engine::Segment* s = segment();
    return s ? s->calculate_length_2D() : 0.0;
}

Envelope Segment_impl::query_envelope() const
{
    const Engine::Segment* s = segment();
    if (!s)
        return Envelope();
    // Two empty cases differ: no engine segment gives a default Envelope, while empty bounds give
    // an envelope that still has the spatial reference. A straight line from (3, 1) to (0, 5)
    // gives xmin 0, ymin 1, xmax 3, ymax 5.
    Engine::Envelope bounds;
    s->query_envelope(bounds);
    if (bounds.is_empty())
        return Envelope(spatial_reference_ref());
    const Engine::Envelope_2D xy = Engine::envelope_2D_of(bounds);
    return Envelope(xy.xmin, xy.ymin, xy.xmax, xy.ymax, spatial_reference_ref());
}

int Segment_impl::axis_intersection(bool, double, QVector<double>&, QVector<double>&) const
{
    return 0;
}

double Segment_impl::start_x() const
{
    const Engine::Segment* s = segment();
    return s ? s->get_start_xy().x : 0.0;
}

double Segment_impl::start_y() const
{
    const Engine::Segment* s = segment();
    return s ? s->get_start_xy().y : 0.0;
}

double Segment_impl::end_x() const
{
    const Engine::Segment* s = segment();
    return s ? s->get_end_xy().x : 0.0;
}

double Segment_impl::end_y() const
{
    const Engine::Segment* s = segment();
    return s ? s->get_end_xy().y : 0.0;
}

Point Segment_impl::start_xy() const
{
    const Engine::Segment* s = segment();
    if (!s)
        return Point();
    return Point(s->get_start_xy().x, s->get_start_xy().y, spatial_reference_ref());
}

Point Segment_impl::end_xy() const
{
    const Engine::Segment* s = segment();
    if (!s)
        return Point();
    return Point(s->get_end_xy().x, s->get_end_xy().y, spatial_reference_ref());
}

Point Segment_impl::start_xyz() const
{
    const Engine::Segment* s = segment();
    if (!s)
        return Point(spatial_reference_ref());
    Engine::Point start;
    // The queried point is used for z alone and x and y come from get_start_xy, so an empty answer
    // costs only the z, which then reads 0.
    s->query_start(start);
    const Engine::Point_2D xy = s->get_start_xy();
    return Point(xy.x, xy.y, start.is_empty() ? 0.0 : start.get_z(), spatial_reference_ref());
}

Point Segment_impl::query_endpoint(int index) const
{
    const Engine::Segment* s = segment();
    if (!s)
        return Point();
    // The engine fills a whole vertex, so this path brings along attributes that start_xy and
    // end_xy leave out.
    Engine::Point end;
    s->query_endpoint(index, end);
    return point_from_vertex(end);
}

Point Segment_impl::query_start() const
{
    return query_endpoint(0);
}

Point Segment_impl::query_end() const
{
    return query_endpoint(1);
}

void Segment_impl::set_start_xy(const Point& p)
{
    if (Engine::Segment* s = segment())
        s->set_start_xy(p.x(), p.y());
}

void Segment_impl::set_start_xyz(const Point& p)
{
    if (Engine::Segment* s = segment())
        s->set_start_xyz(p.x(), p.y(), p.z());
}

void Segment_impl::set_end_xy(const Point& p)
{
    Engine::Segment* s = segment();
    // An empty p is turned away before its coordinates are read, so the old end stays in place.
    if (!s || p.isEmpty())
        return;
    // The end is written as one engine Point, not as an x, y pair, because z and m have to go with
    // it; the constructor takes no m, so that is set separately.
    Engine::Point end(p.x(), p.y(), p.z());
    end.set_m(p.m());
    s->set_endpoint(1, end);
}

} // namespace VexaRuntimeQt
