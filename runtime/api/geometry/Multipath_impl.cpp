/*
 * Forwards vertex, path and attribute work to an engine polyline or polygon that the geometry base
 * holds. The methods fetch it through multi_path() and return a default, or do nothing, when it is
 * null. Several then test indices themselves, either with has_vertex() and has_path(), which
 * refuse negative values, or with an upper-bound test that lets a negative index through to the
 * engine. Engine errors travel on to the caller except in set_qpoint() and set_point(), which drop
 * them. The spatial reference stays on this side: xy(), xyz() and points() attach it to the points
 * they build.
 */
#include "geometry/Multipath_impl.h"

#include "geometry/Envelope.h"
#include "geometry/Point.h"
#include "geometry/Point_impl.h"
#include "geometry/geometry_operation_support.h"

#include "geometry/base/vertex_semantics.h"
#include "geometry/model/Envelope.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/multi_vertex/Polyline.h"
#include "geometry/storage/Attribute_stream_base.h"

#include <exception>

namespace VexaRuntimeQt {

namespace Engine = Vexa_runtimecore::Geometry;

namespace {

std::shared_ptr<Engine::Geometry> new_multipath(GeometryType type)
{
    if (type == GeometryTypePolygon)
        return std::make_shared<Engine::Polygon>();
    return std::make_shared<Engine::Polyline>();
}

// One attribute of every vertex, read from the multipath's stream, or its
// default where the multipath lacks the attribute (or has no stream yet).
class Vertex_values
{
public:
    // The stream is looked up once here, so at() costs a null test and one read per vertex.
    // has_attribute() is asked first, and a null stream is what later selects the default.
    Vertex_values(const Engine::Multi_path& paths, int semantics)
        : default_(Engine::Vertex_description::get_default_value(semantics))
        , stream_(paths.has_attribute(semantics) ? paths.get_attribute_stream(semantics) : nullptr)
    { }

    // The index is not range-checked; points() passes only indices below the point count.
    double at(int vertex) const { return stream_ ? stream_->read_as_dbl(vertex) : default_; }

private:
    double default_;
    std::shared_ptr<Engine::Attribute_stream_base> stream_;
};

// The engine's number of a public semantics: 1 to 7 as they are, any other
// value the position.
int engine_semantics(int semantics)
{
    // For example 1 (z) and 7 pass through, while 0, -3 and 8 all become the position. The
    // attribute setters use the same mapping, so an edit with an unknown number addresses the
    // position's ordinates.
    return semantics >= Engine::Semantics::z && semantics < Engine::Semantics::count ? semantics
                                                                                     : Engine::Semantics::position;
}

} // namespace

Multipath_impl::Multipath_impl(GeometryType type)
    : Geometry_impl(new_multipath(type), SpatialReference())
{ }

Multipath_impl::Multipath_impl(std::shared_ptr<Engine::Geometry> geometry, const SpatialReference& spatial_reference)
    : Geometry_impl(std::move(geometry), spatial_reference)
{ }

Multipath_impl* Multipath_impl::clone() const
{
    return new Multipath_impl(*this);
}

Envelope Multipath_impl::query_envelope() const
{
    const Engine::Multi_path* paths = multi_path();
    if (!paths)
        return Envelope();
    const Engine::Envelope_2D bounds = Engine::envelope_2D_of(*paths);
    // Empty bounds leave here with the reference alone, so their xmin to ymax are not handed on as
    // if they were coordinates. Without an engine multipath even the reference is left out.
    if (bounds.is_empty())
        return Envelope(spatial_reference_ref());
    return Envelope(bounds.xmin, bounds.ymin, bounds.xmax, bounds.ymax, spatial_reference_ref());
}

int Multipath_impl::point_count() const
{
    const Engine::Multi_path* paths = multi_path();
    // The -1 also makes has_vertex() false for every index, since no i satisfies 0 <= i < -1. That
    // is why xy(), xyz() and qxy() can use multi_path() after has_vertex() without a null test of
    // their own.
    return paths ? paths->get_point_count() : -1;
}

Point Multipath_impl::xy(int i) const
{
    if (!has_vertex(i))
        return Point();
    const Engine::Point_2D xy = multi_path()->get_xy(i);
    return Point(xy.x, xy.y, spatial_reference_ref());
}

Point Multipath_impl::xyz(int i) const
{
    if (!has_vertex(i))
        return Point();
    const Engine::Point_3D xyz = multi_path()->get_xyz(i);
    return Point(xyz.x, xyz.y, xyz.z, spatial_reference_ref());
}

QPointF Multipath_impl::qxy(int i) const
{
    // A missing vertex reads as (0, 0), the value of a default QPointF, which a real vertex at the
    // origin gives too. A caller that must tell them apart compares i with point_count() first.
    if (!has_vertex(i))
        return QPointF();
    const Engine::Point_2D xy = multi_path()->get_xy(i);
    return QPointF(xy.x, xy.y);
}

QList<Point> Multipath_impl::points() const
{
    QList<Point> result;
    const Engine::Multi_path* paths = multi_path();
    // A missing multipath counts as 0 and leaves with the empty list below, so paths is not null
    // from there on.
    const int count = paths ? paths->get_point_count() : 0;
    if (count <= 0)
        return result;
    result.reserve(count);
    // One pass over the coordinates (a run at a time, so no copy of them
    // all is made) and the z and m streams: every point carries x, y, z and
    // m, made in the description of this prototype (found once), and shares
    // this geometry's reference.
    const Vertex_values z(*paths, Engine::Semantics::z);
    const Vertex_values m(*paths, Engine::Semantics::m);
    Engine::Point prototype(0.0, 0.0, 0.0);
    // Puts m into the prototype's description beside x, y and z. The 0.0 itself is not read: each
    // vertex is made from the description and gets its own m in the loop.
    prototype.set_m(0.0);
    // A raw pointer taken from the prototype, which therefore stays in scope until the loop has
    // made its last vertex.
    const Engine::Vertex_description* xyzm = prototype.get_description();
    const SpatialReference& sr = spatial_reference_ref();
    // The list copies what it is given: it is given a value without an
    // implementation, into which each point is moved, so no count changes.
    const Point none(static_cast<Point_impl*>(nullptr));
    constexpr int run = 256;
    Engine::Point_2D xy[run];
    for (int from = 0; from < count;) {
        // The end is exclusive and xy[0] holds vertex from, so vertex i sits at xy[i - from]. With
        // 600 vertices and full runs the passes cover 0 to 255, 256 to 511 and 512 to 599.
        const int end = paths->query_coordinates_2D(xy, run, from, count);
        for (int i = from; i < end; ++i) {
            auto vertex = std::make_shared<Engine::Point>(xyzm);
            vertex->set_xy(xy[i - from].x, xy[i - from].y);
            vertex->set_z(z.at(i));
            vertex->set_m(m.at(i));
            result.append(none);
            result.last() = Point(new Point_impl(std::move(vertex), sr));
        }
        // The next run starts where the engine stopped, which need not be from + 256. The loop
        // ends because each query returns an end beyond its from.
        from = end;
    }
    return result;
}

double Multipath_impl::attribute_as_double(int semantics, int vertex, int ordinate) const
{
    const Engine::Multi_path* paths = multi_path();
    // The vertex and the ordinate are not compared with any bound here; judging them is left to
    // the engine.
    return paths ? paths->get_attribute_as_dbl(engine_semantics(semantics), vertex, ordinate) : 0.0;
}

int Multipath_impl::attribute_as_int(int semantics, int vertex, int ordinate) const
{
    const Engine::Multi_path* paths = multi_path();
    return paths ? paths->get_attribute_as_int(engine_semantics(semantics), vertex, ordinate) : -1;
}

void Multipath_impl::set_attribute_int(int semantics, int vertex, int ordinate, int value)
{
    if (Engine::Multi_path* paths = multi_path())
        paths->set_attribute(engine_semantics(semantics), vertex, ordinate, value);
}

void Multipath_impl::set_attribute_double(int semantics, int vertex, int ordinate, double value)
{
    if (Engine::Multi_path* paths = multi_path())
        paths->set_attribute(engine_semantics(semantics), vertex, ordinate, value);
}

Point Multipath_impl::point(int i) const
{
    const Engine::Multi_path* paths = multi_path();
    // Only the upper end is tested. With 3 vertices, i = 3 is greater than 2 and answers a default
    // Point, while i = -1 passes and reaches the engine.
    if (!paths || i > paths->get_point_count() - 1)
        return Point();
    Engine::Point vertex;
    paths->get_point(i, vertex);
    return point_from_vertex(vertex);
}

void Multipath_impl::set_qpoint(int i, const QPointF& q)
{
    Engine::Multi_path* paths = multi_path();
    // The same upper-bound test as in point(). A negative i goes on to the engine, and guarded()
    // keeps the resulting error from the caller.
    if (!paths || i > paths->get_point_count() - 1)
        return;
    // A refused vertex stays as it was.
    guarded([&] { paths->set_xy(i, q.x(), q.y()); }, report_nothing);
}

void Multipath_impl::set_point(int i, const Point& p)
{
    Engine::Multi_path* paths = multi_path();
    if (!paths || i > paths->get_point_count() - 1)
        return;
    // A refused vertex (an empty point, a negative index) stays as it was.
    guarded([&] { paths->set_point(i, engine_point(p)); }, report_nothing);
}

void Multipath_impl::set_xyz(int i, const Point& p)
{
    Engine::Multi_path* paths = multi_path();
    if (!paths || i > paths->get_point_count() - 1)
        return;
    // The coordinates are read through the public getters: a point without z supplies the default
    // 0, and an empty one supplies NaN for all three.
    paths->set_xyz(i, { p.x(), p.y(), p.z() });
}

int Multipath_impl::path_count() const
{
    const Engine::Multi_path* paths = multi_path();
    // With 0 for a missing multipath has_path() is false for every p, so the path queries below
    // can use multi_path() without a null test.
    return paths ? paths->get_path_count() : 0;
}

int Multipath_impl::segment_count() const
{
    const Engine::Multi_path* paths = multi_path();
    if (!paths)
        return -1;
    const int vertices = paths->get_point_count();
    // A ring of n vertices has n segments, the last one leading back to its first vertex, so the
    // total over all rings is the vertex count.
    if (type() == GeometryTypePolygon)
        return vertices;
    const int count = paths->get_path_count();
    // An open path of n vertices has n - 1 segments, and a closed flag adds the one back to the
    // start. Two paths of 4 and 3 vertices give 7 - 2 = 5, or 6 when one of them is closed.
    int segments = vertices - count;
    for (int p = 0; p < count; ++p) {
        if (paths->has_closed_flag(p))
            ++segments;
    }
    return segments;
}

int Multipath_impl::path_size(int p) const
{
    return has_path(p) ? multi_path()->get_path_size(p) : 0;
}

int Multipath_impl::path_start(int p) const
{
    // The 0 for a missing path is also where the first path starts, so the result alone does not
    // show whether p exists.
    return has_path(p) ? multi_path()->get_path_start(p) : 0;
}

int Multipath_impl::path_end(int p) const
{
    return has_path(p) ? multi_path()->get_path_end(p) : 0;
}

int Multipath_impl::path_segment_count(int p) const
{
    return has_path(p) ? multi_path()->get_path_segment_count(p) : -1;
}

int Multipath_impl::path_index_from_point_index(int i) const
{
    return has_vertex(i) ? multi_path()->get_path_index_from_point_index(i) : -1;
}

bool Multipath_impl::is_closed_path(int p) const
{
    // The order matters: the engine is asked for the flag only once p is known to name a path.
    return has_path(p) && multi_path()->has_closed_flag(p);
}

void Multipath_impl::start_path(double x, double y)
{
    if (Engine::Multi_path* paths = multi_path())
        paths->start_path(x, y);
}

void Multipath_impl::start_path(const Point& p)
{
    if (Engine::Multi_path* paths = multi_path())
        paths->start_path(engine_point(p));
}

void Multipath_impl::line_to(double x, double y)
{
    if (Engine::Multi_path* paths = multi_path())
        paths->line_to(x, y);
}

void Multipath_impl::line_to(const Point& p)
{
    if (Engine::Multi_path* paths = multi_path())
        paths->line_to(engine_point(p));
}

// The two spatial references are neither compared nor converted here, nor in add_path() or the
// insert methods, so the caller passes coordinates that already fit this geometry.
void Multipath_impl::add(const Multipath_impl& other, bool reverse)
{
    Engine::Multi_path* paths = multi_path();
    const Engine::Multi_path* source = other.multi_path();
    if (paths && source)
        paths->add(*source, reverse);
}

void Multipath_impl::add_path(const Multipath_impl& other, int path, bool forward)
{
    Engine::Multi_path* paths = multi_path();
    const Engine::Multi_path* source = other.multi_path();
    // A path equal to the count is already past the end: when other has 2 paths, 0 and 1 go on and
    // 2 returns. Negative values pass this test and go to the engine.
    if (!paths || !source || path >= source->get_path_count())
        return;
    paths->add_path(*source, path, forward);
}

void Multipath_impl::add_envelope(const Engine::Envelope_2D& bounds, bool reverse)
{
    if (Engine::Multi_path* paths = multi_path())
        paths->add_envelope(Engine::Envelope(bounds.xmin, bounds.ymin, bounds.xmax, bounds.ymax), reverse);
}

void Multipath_impl::insert_path(int before_path, const Multipath_impl& other, int path, bool forward)
{
    Engine::Multi_path* paths = multi_path();
    const Engine::Multi_path* source = other.multi_path();
    // before_path may equal the path count, which places the new path after the last one, whereas
    // path has to name an existing path. With 2 paths on both sides, before_path 2 is accepted and
    // path 2 is not. The comparison of source and paths is between engine objects, so another
    // implementation sharing this one's multipath is refused too.
    if (!paths || !source || source == paths || before_path > paths->get_path_count()
        || path >= source->get_path_count())
        return;
    paths->insert_path(before_path, *source, path, forward);
}

void Multipath_impl::insert_points(
    int path, int before_vertex, const Multipath_impl& other, int other_path, int from_vertex, int count, bool forward)
{
    Engine::Multi_path* paths = multi_path();
    const Engine::Multi_path* source = other.multi_path();
    // Only the presence of both multipaths is tested; the indices and the count reach the engine
    // as given.
    if (paths && source)
        paths->insert_points(path, before_vertex, *source, other_path, from_vertex, count, forward);
}

void Multipath_impl::insert_point(int path, int before_vertex, const Point& p)
{
    if (Engine::Multi_path* paths = multi_path())
        paths->insert_point(path, before_vertex, engine_point(p));
}

void Multipath_impl::remove_path(int p)
{
    // Without paths there is no last one either.
    Engine::Multi_path* paths = multi_path();
    // With no paths a negative p would pass the first comparison, as -1 < 0, so the count is
    // tested on its own as well.
    if (paths && p < paths->get_path_count() && paths->get_path_count() > 0)
        paths->remove_path(p);
}

void Multipath_impl::remove_point(int path, int vertex)
{
    Engine::Multi_path* paths = multi_path();
    if (!paths)
        return;
    const int count = paths->get_path_count();
    // Resolves a negative path for the bound tests only; the engine still gets path as the caller
    // gave it. With 3 paths, -1 becomes 2 and vertex is compared with the size of the last path.
    // The p >= 0 test below keeps get_path_size() from being asked about -1, which p becomes when
    // there are no paths.
    const int p = path < 0 ? count - 1 : path;
    if (p >= count || (p >= 0 && vertex >= paths->get_path_size(p)))
        return;
    paths->remove_point(path, vertex);
}

void Multipath_impl::reverse_path(int p)
{
    if (Engine::Multi_path* paths = multi_path())
        paths->reverse_path(p);
}

void Multipath_impl::reverse_all_paths()
{
    if (Engine::Multi_path* paths = multi_path())
        paths->reverse_all_paths();
}

void Multipath_impl::close_all_paths()
{
    if (Engine::Multi_path* paths = multi_path())
        paths->close_all_paths();
}

void Multipath_impl::close_path_with_line()
{
    if (Engine::Multi_path* paths = multi_path())
        paths->close_path_with_line();
}

double Multipath_impl::calculate_ring_area_2d(int ring) const
{
    // A negative ring does not mean the last one here, as it does in the removals: has_path()
    // refuses it and the area reads 0.
    return has_path(ring) ? area_without_nan(multi_path()->calculate_ring_area_2D(ring), *multi_path()) : 0.0;
}

void Multipath_impl::set_xy(int i, double x, double y)
{
    // The index goes straight to the engine, so a refused one surfaces as the engine's error,
    // where set_qpoint() would return quietly.
    if (Engine::Multi_path* paths = multi_path())
        paths->set_xy(i, x, y);
}

} // namespace VexaRuntimeQt
