// The repairs of OperatorSimplifyLocalHelper: exact duplicates out of a
// multipoint, vertices too close to their kept neighbours out of a
// polyline, and a polygon cracked, clustered and re-oriented.
#include "geometry/simplify/OperatorSimplifyLocalHelper.h"

#include "geometry/base/vertex_semantics.h"
#include "geometry/errors/geometry_errors.h"
#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/multi_vertex/Multi_point.h"
#include "geometry/overlay/dissolve.h"
#include "geometry/topology/Coincident_vertex_resolver.h"
#include "geometry/topology/Edit_shape.h"
#include "geometry/topology/calculate_tolerance.h"
#include "geometry/topology/crack_and_cluster.h"
#include "geometry/topology/ring_separation.h"

#include <algorithm>
#include <cmath>

namespace Vexa_runtimecore::Geometry {

namespace {

// Appends the listed vertices of path p of src to result as one new path,
// copying runs of neighbours together.
void append_vertices(const Multi_path_impl& src, int p, const std::vector<int>& kept, Multi_path_impl& result)
{
    // kept holds vertex indices over the whole geometry, while insert_points() is given an offset
    // within path p, hence the subtraction. With start 4 and kept 4, 5, 6, 9, the runs are three
    // vertices from offset 0 and one from offset 5. An empty list adds no path.
    const int start = src.get_path_start(p);
    int target = -1; // a new path first
    for (std::size_t i = 0; i < kept.size();) {
        std::size_t run = 1;
        while (i + run < kept.size() && kept[i + run] == kept[i] + int(run))
            ++run;
        result.insert_points(target, -1, src, p, kept[i] - start, int(run), true);
        target = result.get_path_count() - 1;
        i += run;
    }
}

} // namespace

std::shared_ptr<Geometry> OperatorSimplifyLocalHelper::simplify_multipoint()
{
    const int n = impl_.get_point_count();
    std::vector<int> order(std::size_t(n), 0);
    for (int i = 0; i < n; ++i)
        order[std::size_t(i)] = i;
    // Stable: of several equal points the earliest comes first and stays.
    std::stable_sort(order.begin(), order.end(), [this](int a, int b) { return compare_vertices(a, b) < 0; });
    // Marked by vertex index rather than sorted position, so the copy below keeps the input's
    // order. For points A, B, A with A sorting before B, the order is 0, 2, 1 and vertex 2 loses
    // its mark.
    std::vector<char> kept(std::size_t(n), 1);
    for (int i = 1; i < n; ++i)
        if (compare_vertices(order[std::size_t(i - 1)], order[std::size_t(i)]) == 0)
            kept[std::size_t(order[std::size_t(i)])] = 0;

    std::shared_ptr<Geometry> result = geometry_.create_instance();
    auto& points = static_cast<Multi_point&>(*result);
    const auto& source = static_cast<const Multi_vertex_geometry&>(geometry_);
    // Copies kept points in half-open ranges: marks 1, 1, 0, 1 give the ranges 0 to 2 and 3 to 4.
    for (int i = 0; i < n;) {
        if (!kept[std::size_t(i)]) {
            ++i;
            continue;
        }
        int j = i + 1;
        while (j < n && kept[std::size_t(j)])
            ++j;
        points.add_points(source, i, j);
        i = j;
    }
    result->get_impl()->set_is_known_simple(2, enlarged_tolerance_);
    return result;
}

// Thins each path from both ends at once: front and back each take a vertex only if it is apart
// from the last one taken on that side, and the two lists are then joined in the middle. A path
// left with fewer than two entries is dropped.
std::shared_ptr<Geometry> OperatorSimplifyLocalHelper::simplify_polyline()
{
    const Multi_path_impl& src = multi_path();
    const bool with_z = impl_.has_attribute(Semantics::z);
    const double z_tolerance = with_z ? calculate_z_tolerance(spatial_reference_, geometry_, true) : 0.0;
    const double d = enlarged_tolerance_;
    // Two vertices are apart when they exceed the enlarged tolerance in the plane or, where there
    // is z, the z tolerance in height. Once a vertex has been skipped, the distance is measured
    // from the last one kept, not along the segment.
    const auto apart = [&](int a, int b, bool adjacent, double segment_length) {
        double distance = segment_length;
        if (!adjacent) {
            const Point_2D pa = xy(a);
            const Point_2D pb = xy(b);
            distance = std::hypot(pb.x - pa.x, pb.y - pa.y);
        }
        if (distance > d)
            return true;
        return with_z
            && std::fabs(
                   impl_.get_attribute_as_dbl(Semantics::z, b, 0) - impl_.get_attribute_as_dbl(Semantics::z, a, 0))
            > z_tolerance;
    };

    std::shared_ptr<Geometry> result = geometry_.create_instance();
    Multi_path_impl& out = static_cast<Multi_path_impl&>(*result->get_impl());
    std::vector<int> front;
    std::vector<int> back;
    std::vector<int> kept;
    for (int p = 0, paths = src.get_path_count(); p < paths; ++p) {
        const int n = src.get_path_size(p);
        if (n < 2)
            continue;
        const int s = src.get_path_start(p);
        const bool closed = src.has_closed_flag(p);
        const int segments = closed ? n : n - 1;
        // Positions along the path; a closed path's first vertex is also its
        // position n, the end of the closing segment.
        const auto vertex = [&](int position) { return s + (position == n ? 0 : position); };
        const auto segment_length = [&](int segment) {
            const Point_2D a = xy(vertex(segment));
            const Point_2D b = xy(vertex(segment + 1));
            return std::hypot(b.x - a.x, b.y - a.y);
        };
        front.assign(1, 0);
        back.assign(1, segments);
        // Each turn offers position f + 1 to the front and position b to the back. An open path of
        // five well-spaced vertices ends with front 0, 1, 2 and back 4, 3, 2; the shared 2 is then
        // taken off the back.
        for (int f = 0, b = segments - 1; b >= f; ++f, --b) {
            if (apart(vertex(front.back()), vertex(f + 1), front.back() == f, segment_length(f)))
                front.push_back(f + 1);
            if (apart(vertex(b), vertex(back.back()), back.back() == b + 1, segment_length(b)))
                back.push_back(b);
        }
        const int F = front.back();
        const int G = back.back();
        // The two innermost vertices may be too close to each other, so one goes, from the longer
        // list or from the back when they are equal. With x = 0, 10, 10.0001, 20 and tolerance
        // 0.001, F is 1 and G is 2, and position 2 is dropped.
        if (F < G) {
            if (front.size() > back.size())
                front.pop_back();
            else
                back.pop_back();
        } else if (F == G) {
            back.pop_back();
        } else {
            // Both walks took the middle segment. Four well-spaced vertices give front 0, 1, 2 and
            // back 3, 2, 1, and two removals leave 3. With just two vertices the back runs empty,
            // which the code below has to allow for.
            for (int k = 0; k < 2 && !back.empty(); ++k)
                back.pop_back();
        }
        if (front.size() + back.size() < 2)
            continue;
        kept.clear();
        for (const int position : front)
            kept.push_back(vertex(position));
        // back runs from the end inwards, so it is read in reverse. Its entry 0 waits for the next
        // step, because on a closed path it can be position n, the first vertex over again.
        for (std::size_t k = back.size(); k-- > 1;)
            kept.push_back(vertex(back[k]));
        if (!closed && !back.empty())
            kept.push_back(vertex(back[0]));
        // front starts with position 0 and never loses it, so this is the path's own first vertex.
        const Point_2D first = xy(kept[0]);
        if (std::isnan(first.x) || std::isnan(first.y))
            throw_invalid_argument();
        append_vertices(src, p, kept, out);
        if (closed)
            out.close_path(out.get_path_count() - 1);
    }
    result->get_impl()->set_is_known_simple(2, enlarged_tolerance_);
    return result;
}

bool OperatorSimplifyLocalHelper::polygon_repair_ruled_out() const
{
    const Multi_path_impl& mp = multi_path();
    // The whole of xy_ is handed on as one ring, which is why a second path rules the proof out.
    if (!finite_xy_ || mp.get_curve_count() > 0 || mp.get_fill_rule() != 0 || mp.get_path_count() != 1)
        return false;
    return ring_clearly_simple(xy_, enlarged_tolerance_);
}

bool OperatorSimplifyLocalHelper::crack_and_cluster_ruled_out() const
{
    const Multi_path_impl& mp = multi_path();
    if (!finite_xy_ || mp.get_curve_count() > 0 || mp.get_fill_rule() != 0)
        return false;
    std::vector<int> ring_starts;
    ring_starts.reserve(std::size_t(mp.get_path_count()) + 1);
    for (int p = 0, n = mp.get_path_count(); p < n; ++p)
        ring_starts.push_back(mp.get_path_start(p));
    // A closing entry, so that ring p spans ring_starts[p] up to ring_starts[p + 1]: rings of 4
    // and 5 vertices give 0, 4, 9.
    ring_starts.push_back(mp.get_point_count());
    return rings_clearly_apart(xy_, ring_starts, enlarged_tolerance_);
}

// The proofs read the geometry the helper was built on, while the repair works on polygon, so both
// must hold the same vertices and fill rule.
std::shared_ptr<Geometry> OperatorSimplifyLocalHelper::simplify_polygon(const std::shared_ptr<Geometry>& polygon)
{
    const auto& source = static_cast<const Multi_path_impl&>(*polygon->get_impl());
    std::shared_ptr<Geometry> result;
    if (source.get_fill_rule() != 0) {
        // Rings under the winding rule are rebuilt whole from the faces of
        // the topology graph.
        result = dissolve_with_topology(polygon, true, false, progress_, enlarged_tolerance_);
    } else if (polygon_repair_ruled_out()) {
        // Nothing to crack, cluster or turn round: the topology's round
        // trip would give back these very vertices.
        result = polygon->clone();
    } else {
        auto shape = std::make_shared<Edit_shape>();
        const int g = shape->add_geometry(*polygon);
        // A shape without points skips both steps and goes straight back to a geometry.
        if (shape->get_total_point_count() > 0) {
            // Rings known to be weakly simple, or plainly apart but where
            // they share positions, only need their meetings resolved and
            // orienting and ordering.
            if (known_state_ != 1 && !crack_and_cluster_ruled_out())
                crack_and_cluster(*shape, progress_, enlarged_tolerance_);
            Coincident_vertex_resolver::execute(*shape, g, false);
        }
        result = shape->get_geometry(g);
    }
    auto& out = static_cast<Multi_path_impl&>(*result->get_impl());
    // Applies to each of the three ways above: whatever rule the input had, the result carries
    // fill rule 0.
    out.set_fill_rule(0);
    out.update_ring_flags();
    out.set_is_known_simple(2, enlarged_tolerance_);
    return result;
}

} // namespace Vexa_runtimecore::Geometry
