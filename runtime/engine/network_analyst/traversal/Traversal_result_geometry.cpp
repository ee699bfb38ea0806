// The pieces of route geometry cut from the source features a route covers.

#include "network_analyst/traversal/Traversal_result.h"

#include "geometry/base/Geometry_type.h"
#include "geometry/base/vertex_semantics.h"
#include "geometry/operators/sub_curve/Operator_sub_curve.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Vexa_runtimecore::Network_analyst {

namespace {

// Cut points this near before a vertex snap to it.
constexpr double vertex_snap = 1e-6;

// Both the cached cumulative lengths and the measures are built from this straight-line distance,
// so cut positions and m values share one scale.
double segment_length(const Geometry::Point_2D& a, const Geometry::Point_2D& b)
{
    return std::sqrt((b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y));
}

// A fraction of 0 gives a and 1 gives b. Nothing is clamped, so the caller keeps the fraction in
// that range.
Geometry::Point_2D between(const Geometry::Point_2D& a, const Geometry::Point_2D& b, double fraction)
{
    return { a.x + fraction * (b.x - a.x), a.y + fraction * (b.y - a.y) };
}

// m from m0 to m1 over the output by distance along its paths.
void interpolate_measures(Geometry::Polyline& out, double m0, double m1)
{
    const int count = out.get_point_count();
    if (count == 0)
        return;
    out.add_attribute(Geometry::Semantics::m);
    std::vector<double> along(static_cast<std::size_t>(count), 0.0);
    for (int i = 1; i < count; ++i)
        along[i] = along[i - 1] + segment_length(out.get_xy(i - 1), out.get_xy(i));
    // A total of 0, when all points coincide, would divide by zero, so those points take m0. The
    // last point is given m1 directly and so is free of rounding.
    const double total = along.back();
    for (int i = 0; i < count; ++i)
        out.set_attribute(Geometry::Semantics::m, i, 0,
            i + 1 == count  ? m1
                : total > 0 ? m0 + (m1 - m0) * along[i] / total
                            : m0);
}

} // namespace

void Traversal_result::cut_source_geometry(const Geometry::Geometry& feature, Geometry::Polyline& out,
    bool with_measures, const Geodatabase::Source_object_range& range, double m0, double m1)
{
    // Emptied before the type check, so out holds no old route piece if the check throws. For the
    // same reason out must not be the feature itself.
    out.set_empty();
    const auto* path = dynamic_cast<const Geometry::Multi_path*>(&feature);
    if (!path || feature.get_type() != Geometry::Geometry_type::Polyline)
        throw std::invalid_argument("A route piece is cut from a polyline");
    const double f = range.from_position;
    const double t = range.to_position;
    // The cut is worked out along the digitized direction, from lo to hi, and only the writing
    // order follows travel. A range from 0.75 to 0.25 becomes lo 0.25, hi 0.75 and reversed.
    const double lo = std::min(f, t);
    const double hi = std::max(f, t);
    const bool reversed = f > t;
    if (path->get_path_count() > 1) {
        const auto part = Geometry::Operator_sub_curve::local()->execute(
            std::shared_ptr<Geometry::Geometry>(feature.clone()), lo, hi, true);
        part->copy_to(out);
        // Reversal comes before the measures, which are laid in point order; the other way round m
        // would fall from m1 to m0 along the travel.
        if (reversed)
            out.reverse_all_paths();
        interpolate_measures(out, m0, m1);
        return;
    }
    const int s = path->get_point_count();
    // Returning here also keeps the length cache from getting an entry without segments, on which
    // c.back() below would be undefined.
    if (s < 2)
        return;
    // Cached lengths are reused without a look at the feature, so the range's source and object id
    // must name this very geometry. Segments of 10 and 20 give c = {10, 30}.
    std::vector<double>& c = feature_lengths_[range.source_index][range.object_id];
    if (c.empty()) {
        c.resize(static_cast<std::size_t>(s - 1));
        double sum = 0;
        for (int i = 0; i + 1 < s; ++i)
            c[i] = sum += segment_length(path->get_xy(i), path->get_xy(i + 1));
    }
    const auto to_vertex = [&](int v) { return v <= 0 ? 0.0 : c[static_cast<std::size_t>(v - 1)]; };
    const double length = c.back();
    const double ds = lo * length;
    const double de = hi * length;
    Geometry::Point_2D start = path->get_xy(0);
    Geometry::Point_2D end = path->get_xy(s - 1);
    int first_inner = 1;
    int last_inner = s - 2;
    // A full range keeps the end vertices chosen above. Otherwise, with c = {10, 30}, lo 0.2 and
    // hi 0.5 give ds 6 and de 15: the start lies 0.6 along segment 0, the end 0.25 along segment
    // 1, and vertex 1 is the one inner vertex.
    if (!(lo == 0 && hi == 1)) {
        // Index of the segment holding distance d, which runs from vertex index to index + 1.
        // Rounding can put d just past the last length; the last segment is taken then.
        const auto first_at_least = [&](double d) {
            const auto found = std::lower_bound(c.begin(), c.end(), d);
            return found == c.end() ? s - 2 : static_cast<int>(found - c.begin());
        };
        const int d = first_at_least(ds);
        // Passing this test also means the segment is longer than the snap distance, so the
        // division below never meets a zero-length segment.
        if (c[d] - ds > vertex_snap) {
            start = between(path->get_xy(d), path->get_xy(d + 1), (ds - to_vertex(d)) / (c[d] - to_vertex(d)));
            first_inner = d + 1;
        } else {
            start = path->get_xy(d + 1);
            // The start already is vertex d + 1, so the inner vertices begin one later; otherwise
            // that vertex would be written twice.
            first_inner = d + 2;
        }
        const int k = first_at_least(de);
        if (c[k] - de > vertex_snap)
            end = between(path->get_xy(k), path->get_xy(k + 1), (de - to_vertex(k)) / (c[k] - to_vertex(k)));
        else
            end = path->get_xy(k + 1);
        last_inner = k;
    }
    const double span = de - ds;
    // A range of no length has slope 0 and still writes two points, one with m0 and one with m1.
    const double slope = span > 0 ? (m1 - m0) / span : 0;
    std::vector<Geometry::Point_2D> written;
    std::vector<double> measures;
    const auto write = [&](const Geometry::Point_2D& point, double m) {
        written.push_back(point);
        measures.push_back(m);
    };
    write(reversed ? end : start, m0);
    if (reversed)
        for (int v = last_inner; v >= first_inner; --v)
            write(path->get_xy(v), m0 + slope * (de - to_vertex(v)));
    else
        for (int v = first_inner; v <= last_inner; ++v)
            write(path->get_xy(v), m0 + slope * (to_vertex(v) - ds));
    write(reversed ? start : end, m1);
    out.start_path(written.front().x, written.front().y);
    for (std::size_t i = 1; i < written.size(); ++i)
        out.line_to(written[i].x, written[i].y);
    // Added even without measures, because the first point carries m0 in both cases.
    out.add_attribute(Geometry::Semantics::m);
    if (with_measures)
        for (std::size_t i = 0; i < measures.size(); ++i)
            out.set_attribute(Geometry::Semantics::m, static_cast<int>(i), 0, measures[i]);
    out.set_attribute(Geometry::Semantics::m, 0, 0, m0);
}

void Traversal_result::get_element_geometry(
    std::int32_t element, Geometry::Polyline& out, bool with_measures, double m0, double m1)
{
    // The range already runs in the direction of travel. An element index out of range, negative
    // ones included, throws from at().
    const Geodatabase::Source_object_range& range = elements.at(static_cast<std::size_t>(element)).edge_source;
    const std::shared_ptr<Geometry::Geometry> feature = source_geometry({ range.source_index, range.object_id });
    cut_source_geometry(*feature, out, with_measures, range, m0, m1);
}

void Traversal_result::get_adjacency_geometry(
    std::int32_t element, std::int32_t k, Geometry::Polyline& out, double m0, double m1)
{
    const Geodatabase::Edge_range edge = get_adjacency(element, k);
    // The range comes from the edge's covered positions, while the feature is found by the edge's
    // eid alone; both must come from the same view to name the same object.
    const Geodatabase::Source_object_range range = main_view_->get_source_object_range_for_edge(edge);
    const std::shared_ptr<Geometry::Geometry> feature
        = source_geometry(main_view_->get_source_object_for_edge(edge.eid));
    cut_source_geometry(*feature, out, false, range, m0, m1);
}

} // namespace Vexa_runtimecore::Network_analyst
