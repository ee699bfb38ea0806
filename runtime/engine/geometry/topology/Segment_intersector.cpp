#include "geometry/topology/Segment_intersector.h"

#include "geometry/base/Geometry_type.h"
#include "geometry/errors/geometry_errors.h"
#include "geometry/model/Point.h"
#include "geometry/segments/Line.h"
#include "geometry/segments/Segment.h"

#include <algorithm>
#include <utility>

namespace Vexa_runtimecore::Geometry {

namespace {

double squared_distance(const Point_2D& a, const Point_2D& b)
{
    const double dx = a.x - b.x;
    const double dy = a.y - b.y;
    return dx * dx + dy * dy;
}

} // namespace

int Segment_intersector::push_segment(std::shared_ptr<Segment> segment)
{
    Intersection_part part;
    part.segment = std::move(segment);
    inputs_.push_back(std::move(part));
    return int(inputs_.size()) - 1;
}

bool Segment_intersector::changes_input(int input) const
{
    const std::vector<Intersection_part>& parts = results_[std::size_t(input)];
    const Segment& segment = *inputs_[std::size_t(input)].segment;
    return parts.size() > 1
        || (parts.size() == 1
            && (parts[0].segment->get_start_xy() != segment.get_start_xy()
                || parts[0].segment->get_end_xy() != segment.get_end_xy()));
}

void Segment_intersector::clear()
{
    inputs_.clear();
    recycle_results();
}

void Segment_intersector::recycle_results()
{
    for (std::vector<Intersection_part>& parts : results_) {
        for (Intersection_part& part : parts)
            spare_lines_.push_back(std::static_pointer_cast<Line>(std::move(part.segment)));
        parts.clear();
    }
}

std::shared_ptr<Line> Segment_intersector::line_piece(const Line& line, double t0, double t1)
{
    while (!spare_lines_.empty()) {
        std::shared_ptr<Line> piece = std::move(spare_lines_.back());
        spare_lines_.pop_back();
        // A piece a caller still holds stays theirs.
        if (piece.use_count() == 1) {
            line.cut_into(t0, t1, *piece);
            return piece;
        }
    }
    auto piece = std::make_shared<Line>(line.get_description());
    line.cut_into(t0, t1, *piece);
    return piece;
}

Segment_intersector::Rank_and_weight Segment_intersector::rank_and_weight_at(const Intersection_part& part, double t)
{
    if (t == 0.0)
        return { part.start_rank, part.start_weight };
    if (t == 1.0)
        return { part.end_rank, part.end_weight };
    return { part.interior_rank, 1.0 };
}

bool Segment_intersector::intersect(double tolerance, bool skip_quick_test)
{
    if (inputs_.size() != 2)
        throw_internal_error();
    tolerance_ = tolerance;
    recycle_results();
    const Segment& a = *inputs_[0].segment;
    const Segment& b = *inputs_[1].segment;
    if (a.get_type() != Geometry_type::Line || b.get_type() != Geometry_type::Line)
        throw_internal_error();
    const Line& line_a = static_cast<const Line&>(a);
    const Line& line_b = static_cast<const Line&>(b);
    if (!skip_quick_test && (Line::lines_intersection_class(line_a, line_b, tolerance, true) & 0x5) == 0)
        return false;

    Point_2D found[2];
    double ta[2];
    double tb[2];
    const int k = Line::intersect_lines(line_a, line_b, found, ta, tb, tolerance);
    if (k == 0)
        throw_internal_error();

    const double moved_limit = (0.01 * tolerance) * (0.01 * tolerance);
    bool moved = false;
    Point_2D chosen[2];
    for (int i = 0; i < k; ++i) {
        const Rank_and_weight r1 = rank_and_weight_at(inputs_[0], ta[i]);
        const Rank_and_weight r2 = rank_and_weight_at(inputs_[1], tb[i]);
        Point_2D p1;
        Point_2D p2;
        a.query_coord_2D(ta[i], p1);
        b.query_coord_2D(tb[i], p2);
        if (r1.rank == r2.rank) {
            const double w = r1.weight + r2.weight;
            chosen[i] = { (r1.weight * p1.x + r2.weight * p2.x) / w, (r1.weight * p1.y + r2.weight * p2.y) / w };
            moved = moved || squared_distance(chosen[i], p1) + squared_distance(chosen[i], p2) > moved_limit;
        } else {
            chosen[i] = r2.rank > r1.rank ? p2 : p1;
            moved = moved || squared_distance(p1, p2) > moved_limit;
        }
    }
    cut(0, ta, chosen, k);
    if (k == 2 && tb[0] > tb[1]) {
        std::swap(tb[0], tb[1]);
        std::swap(chosen[0], chosen[1]);
    }
    cut(1, tb, chosen, k);
    point_ = chosen[0];
    return moved;
}

void Segment_intersector::intersect_point(
    const Point& point, bool skip_quick_test, double tolerance, double point_weight)
{
    if (inputs_.size() != 1)
        throw_internal_error();
    if (point.is_empty())
        throw_empty_geometry();
    const Point_2D xy = point.get_xy();
    tolerance_ = tolerance;
    recycle_results();
    const Segment& segment = *inputs_[0].segment;
    if (!skip_quick_test && !segment.is_intersecting_point(xy, tolerance, false))
        return;
    if (segment.get_type() != Geometry_type::Line)
        throw_internal_error();
    const double t = segment.get_closest_coordinate(xy, false);
    const Rank_and_weight r = rank_and_weight_at(inputs_[0], t);
    Point_2D s;
    segment.query_coord_2D(t, s);
    Point_2D chosen;
    if (r.rank == 0) {
        const double w = r.weight + point_weight;
        chosen = { (r.weight * s.x + point_weight * xy.x) / w, (r.weight * s.y + point_weight * xy.y) / w };
    } else {
        chosen = r.rank > 0 ? s : xy;
    }
    cut(0, &t, &chosen, 1);
    point_ = chosen;
}

void Segment_intersector::cut(int input, const double* parameters, const Point_2D* points, int count)
{
    // Both intersections refuse curves before they cut.
    const Line& line = static_cast<const Line&>(*inputs_[std::size_t(input)].segment);
    std::vector<Intersection_part>& pieces = results_[std::size_t(input)];
    double previous = 0.0;
    int previous_point = -1; // the intersection the last piece ended at
    for (int i = 0; i <= count; ++i) {
        const double t = i < count ? parameters[i] : 1.0;
        if (t == previous) {
            // An intersection at the start moves the start of the first piece.
            if (i < count)
                previous_point = i;
            continue;
        }
        Intersection_part piece;
        piece.segment = line_piece(line, previous, t);
        if (previous_point != -1)
            piece.segment->set_start_xy(points[previous_point].x, points[previous_point].y);
        if (i < count)
            piece.segment->set_end_xy(points[i].x, points[i].y);
        pieces.push_back(std::move(piece));
        previous = t;
        previous_point = i < count ? i : -1;
    }
}

} // namespace Vexa_runtimecore::Geometry
