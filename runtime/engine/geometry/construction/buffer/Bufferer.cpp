#include "geometry/construction/buffer/Bufferer.h"

#include "geometry/base/Envelope_2D.h"
#include "geometry/base/Geometry_type.h"
#include "geometry/errors/geometry_errors.h"
#include "geometry/index/Bucket_sort.h"
#include "geometry/index/sort_monotone_runs.h"
#include "geometry/math/math_constants.h"
#include "geometry/model/Envelope.h"
#include "geometry/model/Geometry_cursor.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/multi_vertex/Multi_point.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/multi_vertex/Polyline.h"
#include "geometry/overlay/dissolve.h"
#include "geometry/segments/Segment.h"
#include "geometry/topology/calculate_tolerance.h"
#include "geometry/topology/ring_segment_separation.h"
#include "geometry/topology/ring_separation.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Vexa_runtimecore::Geometry {

namespace {

constexpr const char* buffer_name = "Geometry::Bufferer::Buffer";

} // namespace

std::shared_ptr<Geometry> Bufferer::Buffer(const std::shared_ptr<Geometry>& geometry,
    const std::shared_ptr<Spatial_reference>& sr, int max_vertex_in_full_circle, Progress_tracker* progress,
    double distance, double max_deviation)
{
    // A NaN distance would pass every comparison below and build rings of
    // NaN vertices.
    if (!geometry || max_deviation < 0.0 || std::isnan(distance))
        throw_invalid_argument(buffer_name);
    if (geometry->is_empty())
        return std::make_shared<Polygon>(geometry->get_description());
    Envelope_2D extent;
    geometry->query_loose_envelope_2D(extent);
    if (distance > 0.0)
        extent.inflate(distance, distance);
    Bufferer bufferer(progress, sr, distance, max_deviation, max_vertex_in_full_circle, extent);
    bufferer.geometry_ = geometry;
    return bufferer.buffer_geometry();
}

Bufferer::Bufferer(Progress_tracker* progress, const std::shared_ptr<Spatial_reference>& sr, double distance,
    double max_deviation, int max_vertex_in_full_circle, const Envelope_2D& extent)
    : progress_(progress)
    , spatial_reference_(sr)
    , tolerance_(calculate_tolerance(sr, extent, true))
    , numeric_tolerance_(calculate_tolerance(nullptr, extent, true))
    , distance_(distance)
    , radius_(std::fabs(distance))
    , inverse_radius_(radius_ == 0.0 ? 0.0 : 1.0 / radius_)
{
    int n = max_vertex_in_full_circle > 0 ? max_vertex_in_full_circle : 96;
    if (std::isnan(max_deviation) || max_deviation == 0.0)
        max_deviation_ = radius_ * 1e-5;
    else
        max_deviation_ = std::fmin(max_deviation, 0.5 * radius_);
    if (n < 12)
        n = 12;
    const double deviation_of_n = radius_ * (1.0 - std::cos(pi / n));
    if (deviation_of_n > max_deviation_) {
        max_deviation_ = deviation_of_n;
    } else {
        const double k = pi / std::acos(1.0 - max_deviation_ / radius_);
        if (n - 1 > k) {
            n = int(k);
            if (n < 12) {
                n = 12;
                max_deviation_ = radius_ * (1.0 - std::cos(pi / 12.0));
            }
        }
    }
    max_vertices_ = n;
    small_tolerance_ = std::fmin(numeric_tolerance_, 0.25 * max_deviation_);
}

Bufferer::~Bufferer() = default;

void Bufferer::mark_simple(Geometry& polygon)
{
    polygon.get_impl()->set_is_known_simple(1, 0.0);
}

void Bufferer::mark_simple_with_tolerance(Geometry& polygon) const
{
    auto& impl = static_cast<Multi_path_impl&>(*polygon.get_impl());
    impl.set_is_known_simple(2, tolerance_);
    impl.update_ring_flags();
}

std::shared_ptr<Geometry> Bufferer::buffer_geometry()
{
    const int type = geometry_->get_type();
    if ((type & Geometry_kind::segment) != 0) {
        auto polyline = std::make_shared<Polyline>(geometry_->get_description());
        static_cast<Multi_path_impl&>(*polyline->get_impl()).add_segment(static_cast<const Segment&>(*geometry_), true);
        geometry_ = polyline;
        return buffer_geometry();
    }
    if (tolerance_ >= distance_) {
        if ((type & Geometry_kind::area) == 0)
            return std::make_shared<Polygon>(geometry_->get_description());
        if (distance_ <= 0.0) {
            Envelope_2D extent;
            geometry_->query_envelope_2D(extent);
            if (-2.0 * distance_ >= extent.get_width() || -2.0 * distance_ >= extent.get_height())
                return std::make_shared<Polygon>(geometry_->get_description());
        }
    }
    switch (type) {
    case Geometry_type::Point:
        return buffer_point();
    case Geometry_type::Envelope:
        return buffer_envelope();
    case Geometry_type::Multi_point:
        return buffer_multi_point();
    case Geometry_type::Polyline:
        return buffer_polyline();
    case Geometry_type::Polygon:
        return buffer_polygon();
    default:
        throw_internal_error();
    }
}

std::shared_ptr<Geometry> Bufferer::buffer_point()
{
    const auto& point = static_cast<const Point&>(*geometry_);
    if (point.is_empty())
        throw_empty_geometry();
    return buffer_point_at(point.get_xy());
}

std::shared_ptr<Geometry> Bufferer::buffer_point_at(const Point_2D& point)
{
    auto polygon = std::make_shared<Polygon>(geometry_->get_description());
    add_circle(static_cast<Multi_path_impl&>(*polygon->get_impl()), point);
    mark_simple_with_tolerance(*polygon);
    return polygon;
}

std::shared_ptr<Geometry> Bufferer::buffer_envelope()
{
    const auto& envelope = static_cast<const Envelope&>(*geometry_);
    auto polygon = std::make_shared<Polygon>(geometry_->get_description());
    if (distance_ < 0.0) {
        Envelope shrunk(envelope);
        Envelope_2D e;
        shrunk.query_envelope_2D(e);
        if (e.xmin + radius_ > e.xmax - radius_ || e.ymin + radius_ > e.ymax - radius_)
            return polygon;
        shrunk.inflate(-radius_, -radius_);
        polygon->add_envelope(shrunk, false);
        return polygon;
    }
    polygon->add_envelope(envelope, false);
    if (distance_ == 0.0)
        return polygon;
    Envelope_2D e;
    envelope.query_envelope_2D(e);
    // A flat envelope is its segment or its point: its ring would have
    // coincident corners.
    if (e.get_width() == 0.0 || e.get_height() == 0.0) {
        if (e.get_width() == 0.0 && e.get_height() == 0.0)
            return buffer_point_at(e.get_center());
        auto segment = std::make_shared<Polyline>(geometry_->get_description());
        auto& path = static_cast<Multi_path_impl&>(*segment->get_impl());
        path.start_path(e.xmin, e.ymin);
        path.line_to(e.xmax, e.ymax);
        geometry_ = segment;
        return buffer_polyline();
    }
    geometry_ = polygon;
    return buffer_convex_ring(static_cast<const Multi_path_impl&>(*polygon->get_impl()), 0);
}

bool Bufferer::is_degenerate_path(const Multi_path_impl& multi_path, int path) const
{
    if (multi_path.get_path_size(path) == 1)
        return true;
    Envelope_2D e;
    multi_path.query_path_envelope_2D(path, e);
    return is_degenerate_path(multi_path, path, e);
}

bool Bufferer::is_degenerate_path(const Multi_path_impl& multi_path, int path, const Envelope_2D& path_box) const
{
    if (multi_path.get_path_size(path) == 1)
        return true;
    return std::fmax(path_box.get_width(), path_box.get_height()) < 0.5 * max_deviation_;
}

std::shared_ptr<Geometry> Bufferer::simplify_offset_curve(const std::shared_ptr<Geometry>& curve)
{
    return dissolve_with_topology(curve, true, true, progress_, numeric_tolerance_);
}

std::shared_ptr<Geometry> Bufferer::simplify_offset_curve_of(
    const std::shared_ptr<Geometry>& curve, const Multi_path_impl& source, int path)
{
    if (strips_keep_apart(source, path)) {
        if (auto ring = clearly_simple_ring(*curve))
            return ring;
    }
    return simplify_offset_curve(curve);
}

bool Bufferer::strips_keep_apart(const Multi_path_impl& source, int path) const
{
    // Two segments of the path nearer than 2r whose strips overlap across
    // more than a bend's length of path between them put crossings in the
    // offset curve: the proof on the curve, some thirty times as many
    // segments, would fail at the end of its pass. Segments that near along
    // the path (a bend's arc being at most about pi r) are left to it.
    // Boxes grown by r, by their left sides; a path whose boxes meet far
    // more often than neighbours do is not looked at further.
    const int start = source.get_path_start(path);
    const int size = source.get_path_size(path);
    const bool closed = source.has_closed_flag(path) && size > 2;
    const int count = closed ? size : size - 1;
    if (count < 1)
        return false;
    struct Box
    {
        double xmin, xmax, ymin, ymax;
        int segment;
    };
    std::vector<Point_2D> points(static_cast<std::size_t>(size));
    source.query_coordinates_2D(points.data(), size, start, start + size);
    const auto end_of = [&](int i) { return points[std::size_t((i + 1) % size)]; };
    std::vector<Box> boxes;
    boxes.reserve(std::size_t(count));
    // along[i]: the length of the path up to the start of segment i, by
    // square roots; exact_along the same by hypot, the lengths the rule is
    // stated in, worked out only where a pair lies too near the bend's
    // length for the square roots' rounding to settle which side.
    std::vector<double> along(std::size_t(count) + 1, 0.0);
    for (int i = 0; i < count; ++i) {
        const Point_2D a = points[std::size_t(i)];
        const Point_2D b = end_of(i);
        boxes.push_back({ std::min(a.x, b.x) - radius_, std::max(a.x, b.x) + radius_, std::min(a.y, b.y) - radius_,
            std::max(a.y, b.y) + radius_, i });
        const double dx = b.x - a.x;
        const double dy = b.y - a.y;
        along[std::size_t(i) + 1] = along[std::size_t(i)] + std::sqrt(dx * dx + dy * dy);
    }
    std::vector<double> exact_along;
    const auto exact = [&]() -> const std::vector<double>& {
        if (exact_along.empty()) {
            exact_along.assign(std::size_t(count) + 1, 0.0);
            for (int i = 0; i < count; ++i) {
                const Point_2D a = points[std::size_t(i)];
                const Point_2D b = end_of(i);
                exact_along[std::size_t(i) + 1] = exact_along[std::size_t(i)] + std::hypot(b.x - a.x, b.y - a.y);
            }
        }
        return exact_along;
    };
    // The prefix sums of square roots and of hypot differ by far less than
    // this (a few units in the last place per segment), where neither
    // overflows nor underflows.
    const double total = along.back();
    const bool settled_by_roots = std::isfinite(total) && total > 1e-100;
    const double margin = 1e-6 * total;
    const double bend = 4.0 * radius_;
    const auto between_of = [&](const std::vector<double>& lengths, int p, int q) {
        const double inside = lengths[std::size_t(std::max(p, q))] - lengths[std::size_t(std::min(p, q)) + 1];
        if (!closed)
            return inside;
        const double outside
            = lengths.back() - (lengths[std::size_t(std::max(p, q)) + 1] - lengths[std::size_t(std::min(p, q))]);
        return std::min(inside, outside);
    };
    // Whether the path between segments p and q is shorter than a bend.
    const auto within_bend = [&](int p, int q) {
        if (settled_by_roots) {
            const double between = between_of(along, p, q);
            if (std::fabs(between - bend) > margin)
                return between < bend;
        }
        return between_of(exact(), p, q) < bend;
    };
    const double reach2 = 4.0 * radius_ * radius_;
    // Whether the scan below would weigh boxes p and q, with p first in its
    // order, and find their segments within 2r: it weighs every pair whose
    // boxes meet, unless it stops before, and stopping gives false too.
    const auto too_near = [&](const Box& p, const Box& q) {
        return q.xmin <= p.xmax && !(q.ymin > p.ymax || p.ymin > q.ymax) && !within_bend(p.segment, q.segment)
            && !segments_farther_than(points[std::size_t(p.segment)], end_of(p.segment), points[std::size_t(q.segment)],
                end_of(q.segment), reach2);
    };
    // A path that comes back near itself mostly does so soon after a bend:
    // each segment is tried first against the first segment clearly beyond
    // a bend from it along the path (by the square roots alone), before the
    // sort. A pair whose boxes tie in xmin is left to the scan, which may
    // take them in either order.
    for (int i = 0, j = 1; i < count; ++i) {
        j = std::max(j, i + 1);
        while (j < count && !(between_of(along, i, j) > bend + margin))
            ++j;
        if (j == count)
            break;
        const Box& p = boxes[std::size_t(i)];
        const Box& q = boxes[std::size_t(j)];
        if (p.xmin != q.xmin && (p.xmin < q.xmin ? too_near(p, q) : too_near(q, p)))
            return false;
    }
    // Only the order by xmin matters to the scan, not the order of ties. A
    // smooth path's boxes mostly rise or fall in x for long stretches, and
    // a few such runs are merged more cheaply than bucketed.
    const auto xmin_of = [](const Box& box) { return box.xmin; };
    if (!sort_monotone_runs(boxes.data(), int(boxes.size()), xmin_of, 8))
        Bucket_sort().sort(
            boxes.data(), int(boxes.size()), xmin_of, [](const Box& a, const Box& b) { return a.xmin < b.xmin; });
    std::size_t budget = 8 * std::size_t(count) + 16;
    for (std::size_t i = 0; i < boxes.size(); ++i)
        for (std::size_t j = i + 1; j < boxes.size() && boxes[j].xmin <= boxes[i].xmax; ++j) {
            if (budget-- == 0)
                return false;
            if (too_near(boxes[i], boxes[j]))
                return false;
        }
    return true;
}

std::shared_ptr<Geometry> Bufferer::clearly_simple_ring(const Geometry& curve) const
{
    // A raw curve of one ring that stays clear of itself (the usual outline
    // of a path whose two sides and bends keep apart) is what the topology
    // would give back: the same vertices, started at the lowest, as the
    // graph's extraction starts its rings. Proving that is one pass over
    // the segments' boxes, where the topology cracks, clusters and builds
    // a graph.
    const auto& raw = static_cast<const Multi_path_impl&>(*curve.get_impl());
    if (raw.get_path_count() != 1 || raw.get_curve_count() > 0)
        return nullptr;
    const int size = raw.get_path_size(0);
    std::vector<Point_2D> ring(static_cast<std::size_t>(size));
    raw.query_coordinates_2D(ring.data(), size, raw.get_path_start(0), raw.get_path_start(0) + size);
    return clearly_simple_ring(ring, curve);
}

std::shared_ptr<Geometry> Bufferer::clearly_simple_ring(std::vector<Point_2D>& ring, const Geometry& like) const
{
    for (const Point_2D& p : ring)
        if (!std::isfinite(p.x) || !std::isfinite(p.y))
            return nullptr;
    if (!ring_clearly_simple(ring, numeric_tolerance_))
        return nullptr;
    const auto lowest = std::min_element(ring.begin(), ring.end(),
        [](const Point_2D& a, const Point_2D& b) { return a.y < b.y || (a.y == b.y && a.x < b.x); });
    std::rotate(ring.begin(), lowest, ring.end());
    auto polygon = std::make_shared<Polygon>(like.get_description());
    auto& rings = static_cast<Multi_path_impl&>(*polygon->get_impl());
    rings.insert_path(-1, ring.data(), 0, int(ring.size()), true);
    rings.set_is_known_simple(1, 0.0);
    return polygon;
}

std::shared_ptr<Geometry> Bufferer::simplify_crossing_curves(const std::shared_ptr<Geometry>& curves)
{
    return dissolve_with_topology(curves, true, false, progress_, numeric_tolerance_);
}

} // namespace Vexa_runtimecore::Geometry
