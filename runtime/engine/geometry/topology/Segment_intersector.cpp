/*
 * Works out where two lines, or a line and a point, meet within a tolerance, agrees on one
 * position for each meeting place, and cuts the lines there. Callers push the inputs, run the
 * intersection, read the pieces and the point, and clear before the next pair; intersect_lines
 * takes its two lines directly instead. Both kinds of intersection end in cut, which records the
 * pieces' ends and, when wanted, forms segments from them. Those segments go back to a list of
 * spares when results are dropped, so that repeated use allocates little.
 */
#include "geometry/topology/Segment_intersector.h"

#include "geometry/base/Geometry_type.h"
#include "geometry/errors/geometry_errors.h"
#include "geometry/math/double_is_nan.h"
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

bool has_nan(const Point_2D& p)
{
    return double_is_nan(p.x) || double_is_nan(p.y);
}

} // namespace

// The returned number is the input's index for get_result and changes_input.
int Segment_intersector::push_segment(std::shared_ptr<Segment> segment)
{
    Intersection_part part;
    part.segment = std::move(segment);
    inputs_.push_back(std::move(part));
    return int(inputs_.size()) - 1;
}

bool Segment_intersector::changes_input(int input) const
{
    // No pieces means that the intersection missed, so nothing changes, and more than one means a
    // split. A single piece is a change only if an end was moved, judged by exact comparison. The
    // input line is read for that, so it must still be alive.
    const int count = piece_counts_[std::size_t(input)];
    if (count != 1)
        return count > 1;
    // A piece is cut from a line only.
    const Line& line = *lines_[std::size_t(input)];
    const Piece_ends& piece = piece_ends_[std::size_t(input)][0];
    return piece.start != line.get_start_xy() || piece.end != line.get_end_xy();
}

void Segment_intersector::clear()
{
    // The raw pointers in lines_ may point into the inputs, so both are dropped together.
    inputs_.clear();
    lines_[0] = nullptr;
    lines_[1] = nullptr;
    recycle_results();
}

void Segment_intersector::recycle_results()
{
    // The counts are reset even when no segments were formed, since changes_input relies on them
    // alone to see a miss.
    piece_counts_[0] = 0;
    piece_counts_[1] = 0;
    // Results kept as positions alone hold no pieces.
    if (results_[0].empty() && results_[1].empty())
        return;
    for (std::vector<Intersection_part>& parts : results_) {
        for (Intersection_part& part : parts)
            spare_lines_.push_back(std::static_pointer_cast<Line>(std::move(part.segment)));
        parts.clear();
    }
}

std::shared_ptr<Line> Segment_intersector::line_piece(const Line& line, double t0, double t1)
{
    // A spare that is still held elsewhere is taken off the list and forgotten, so the search ends
    // after one pass at most.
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
    // Only exact parameters count as ends. A value such as 0.999 is interior and gets weight 1,
    // whatever the end's weight is.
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
    const Segment& a = *inputs_[0].segment;
    const Segment& b = *inputs_[1].segment;
    // Checked before the casts below, which are valid for lines only.
    if (a.get_type() != Geometry_type::Line || b.get_type() != Geometry_type::Line)
        throw_internal_error();
    return intersect_pair(
        static_cast<const Line&>(a), static_cast<const Line&>(b), inputs_[0], inputs_[1], tolerance, skip_quick_test);
}

// The lines are not copied: lines_ keeps their addresses, so both must outlive any later
// changes_input call on this result.
bool Segment_intersector::intersect_lines(const Line& a, const Line& b, double tolerance)
{
    // The ranks and weights of an input no caller set. Made here: a part
    // at namespace scope would need a dynamic initialiser for its segment.
    const Intersection_part unranked {};
    return intersect_pair(a, b, unranked, unranked, tolerance, false);
}

bool Segment_intersector::intersect_pair(const Line& a, const Line& b, const Intersection_part& part_a,
    const Intersection_part& part_b, double tolerance, bool skip_quick_test)
{
    tolerance_ = tolerance;
    recycle_results();
    lines_[0] = &a;
    lines_[1] = &b;
    // A miss returns with the piece counts at 0 and point_ untouched.
    if (!skip_quick_test && (Line::lines_intersection_class(a, b, tolerance, true) & 0x5) == 0)
        return false;

    Point_2D found[2];
    double ta[2];
    double tb[2];
    const int k = Line::intersect_lines(a, b, found, ta, tb, tolerance);
    // By now a meeting is certain, either from the quick test or because the caller vouched for it
    // by skipping that test.
    if (k == 0)
        throw_internal_error();

    // Squared, to be compared with squared distances: a tolerance of 0.1 allows a shift of 0.001,
    // kept here as 0.000001.
    const double moved_limit = (0.01 * tolerance) * (0.01 * tolerance);
    bool moved = false;
    Point_2D chosen[2];
    for (int i = 0; i < k; ++i) {
        const Rank_and_weight r1 = rank_and_weight_at(part_a, ta[i]);
        const Rank_and_weight r2 = rank_and_weight_at(part_b, tb[i]);
        const Point_2D p1 = Line::coordinate_at(a.get_start_xy(), a.get_end_xy(), ta[i]);
        const Point_2D p2 = Line::coordinate_at(b.get_start_xy(), b.get_end_xy(), tb[i]);
        if (r1.rank == r2.rank) {
            const double w = r1.weight + r2.weight;
            // Equal ranks meet at the weighted mean, each side pulling by its weight: x values 0
            // and 4 with weights 1 and 3 give (0 + 12) / 4 = 3.
            chosen[i] = { (r1.weight * p1.x + r2.weight * p2.x) / w, (r1.weight * p1.y + r2.weight * p2.y) / w };
            moved = moved || squared_distance(chosen[i], p1) + squared_distance(chosen[i], p2) > moved_limit;
        } else {
            // The higher rank keeps its position and the other line gives way entirely.
            chosen[i] = r2.rank > r1.rank ? p2 : p1;
            moved = moved || squared_distance(p1, p2) > moved_limit;
        }
    }
    cut(0, ta, chosen, k);
    // Lines running in opposite directions meet an overlap in reverse order, say at 0.2 and 0.8 on
    // a but at 0.7 and 0.1 on b. As cut needs rising parameters, the points are swapped along with
    // them, and only after a has been cut in its own order.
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
    // A miss leaves no pieces, and point_ keeps its old value, so callers check for pieces before
    // reading it.
    if (!skip_quick_test && !segment.is_intersecting_point(xy, tolerance, false))
        return;
    if (segment.get_type() != Geometry_type::Line)
        throw_internal_error();
    lines_[0] = static_cast<const Line*>(&segment);
    const double t = segment.get_closest_coordinate(xy, false);
    const Rank_and_weight r = rank_and_weight_at(inputs_[0], t);
    Point_2D s;
    segment.query_coord_2D(t, s);
    Point_2D chosen;
    // The point counts as rank 0. For a segment from (0, 0) to (10, 0) of rank 0 and a point at
    // (4, 0.02), both of weight 1, the foot is (4, 0) and the result (4, 0.01). A positive rank
    // keeps the foot, a negative one the point.
    if (r.rank == 0) {
        const double w = r.weight + point_weight;
        chosen = { (r.weight * s.x + point_weight * xy.x) / w, (r.weight * s.y + point_weight * xy.y) / w };
    } else {
        chosen = r.rank > 0 ? s : xy;
    }
    cut(0, &t, &chosen, 1);
    point_ = chosen;
}

// Expects parameters in rising order from 0 to 1. The loop runs once more than there are points,
// to close the last piece at 1.
void Segment_intersector::cut(int input, const double* parameters, const Point_2D* points, int count)
{
    // Both intersections refuse curves before they cut.
    const Line& line = *lines_[std::size_t(input)];
    const Point_2D& a = line.get_start_xy();
    const Point_2D& b = line.get_end_xy();
    std::array<Piece_ends, most_pieces>& ends = piece_ends_[std::size_t(input)];
    std::array<double, most_pieces + 1> bounds; // the pieces' parameters
    bounds[0] = 0.0;
    int n = 0;
    bool any_nan = false;
    // The piece's ends are the line's points at its parameters, but for
    // those an intersection point replaces; an intersection where the last
    // piece ended (the start, for the first) moves the next one's start.
    Point_2D start = Line::coordinate_at(a, b, 0.0);
    for (int i = 0; i <= count; ++i) {
        const bool at_point = i < count;
        const double t = at_point ? parameters[i] : 1.0;
        // Keeps pieces of zero length out. One point at 0.4 gives two pieces, 0 to 0.4 and 0.4 to
        // 1. At 0 it only moves the start and at 1 it ends the sole piece, so either way one piece
        // remains.
        if (t == bounds[std::size_t(n)]) {
            if (at_point)
                start = points[i];
            continue;
        }
        Piece_ends& piece = ends[std::size_t(n)];
        piece.start = start;
        piece.end = at_point ? points[i] : Line::coordinate_at(a, b, t);
        any_nan = any_nan || has_nan(piece.start) || has_nan(piece.end);
        bounds[std::size_t(++n)] = t;
        start = piece.end;
    }
    piece_counts_[std::size_t(input)] = n;
    // A NaN position makes the segments even when only positions were asked for.
    if (keep_segments_ || any_nan)
        make_segments(input, bounds.data());
}

void Segment_intersector::make_segments(int input, const double* bounds)
{
    const Line& line = *lines_[std::size_t(input)];
    std::vector<Intersection_part>& pieces = results_[std::size_t(input)];
    for (int k = 0; k < piece_counts_[std::size_t(input)]; ++k) {
        Intersection_part piece;
        piece.segment = line_piece(line, bounds[k], bounds[k + 1]);
        const Piece_ends& at = piece_ends_[std::size_t(input)][std::size_t(k)];
        // The cut alone would leave the ends on the original line, so the agreed positions are
        // written over them afterwards.
        piece.segment->set_start_xy(at.start.x, at.start.y);
        piece.segment->set_end_xy(at.end.x, at.end.y);
        pieces.push_back(std::move(piece));
    }
}

} // namespace Vexa_runtimecore::Geometry
