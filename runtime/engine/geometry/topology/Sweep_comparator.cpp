/*
 * Decides which of two segments lies further left at the sweep line, trying cheap tests before
 * costly ones. A comparison takes both segments' records from a small slot cache, tries their x
 * ranges, then turns to the rules for two lines, for a horizontal line or for curves. These rules
 * answer -1 or 1, or end in intersection(), whose flag holds later comparisons at -1 until
 * clear_intersection. Records copy the shape's coordinates, so an element must be forgotten when
 * its segment changes. Scratch records and curve positions hold for one sweep point only, so
 * set_sweep_point must be called as the sweep moves.
 */
#include "geometry/topology/Sweep_comparator.h"

#include "geometry/base/Envelope_1D.h"
#include "geometry/base/Geometry_type.h"
#include "geometry/base/vertex_semantics.h"
#include "geometry/errors/geometry_errors.h"
#include "geometry/math/math_constants.h"
#include "geometry/topology/Edit_shape.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace Vexa_runtimecore::Geometry {

namespace {

// The lower of two points: smaller y, then smaller x; b when equal.
const Point_2D& lower_of(const Point_2D& a, const Point_2D& b)
{
    return (a.y < b.y || (a.y == b.y && a.x < b.x)) ? a : b;
}

} // namespace

Sweep_comparator::Sweep_comparator(double tolerance, const Edit_shape& shape, bool report)
    : Sweep_comparator(tolerance, shape, report, 67)
{ }

Sweep_comparator::Sweep_comparator(double tolerance, const Edit_shape& shape, bool report, int most_slots)
    : Treap::Comparator(true)
    , shape_(shape)
    , cache_point_ { nan, nan }
    , sweep_point_ { 0.0, nan }
    , tolerance_(tolerance)
    , wide_tolerance_(reach * tolerance)
    , report_(report)
    , has_curves_(shape.has_segment_store())
{
    // One and a half slots per vertex, within 7 and most_slots: 20 vertices give 30 slots, 4 give
    // 7 rather than 6, and 100 give 67 under the public constructor. The product is taken in 64
    // bits so that a large vertex count cannot overflow before the clamp.
    const int n = std::clamp(int(std::int64_t(shape.get_total_point_count()) * 3 / 2), 7, std::max(most_slots, 7));
    slots_.assign(std::size_t(n), -1);
    slot_magic_ = UINT64_C(0xFFFFFFFFFFFFFFFF) / std::uint32_t(n) + 1;
    records_ = std::make_unique<std::optional<Record>[]>(std::size_t(n));
}

// Elements share slots, so the slot may hold another element's record, which must stay. The record
// itself is kept for reuse; only its index moves to the free list. The element's x range in
// ranges_ is not touched here: forget_range drops that.
void Sweep_comparator::release_record(int slot, int index, int element)
{
    if (records_[std::size_t(index)]->element == element) {
        free_records_.push_back(index);
        slots_[std::size_t(slot)] = -1;
    }
}

// The record of an element for operand 0 or 1 of a comparison. The caller holds both references at
// once, so the second look-up must not disturb the first: a taken slot is never refilled, and each
// operand has its own scratch record. With 7 slots, elements 3 and 10 both map to slot 3; the one
// cached first keeps it and the other is served from scratch.
Sweep_comparator::Record& Sweep_comparator::record_of(int element, int operand)
{
    const bool same_as_last = last_element_[operand] == element;
    last_element_[operand] = element;
    const int slot = slot_of(element);
    int& index = slots_[std::size_t(slot)];
    if (index != -1 && records_[std::size_t(index)]->element == element)
        return *records_[std::size_t(index)];
    // The scratch record is reused only for the operand it served last since
    // the sweep point moved: a cracking sweep splits segments in between,
    // and a record older than that may describe a segment that is gone.
    Record& scratch = scratch_[operand];
    if (same_as_last && scratch.element == element)
        return scratch;
    if (index != -1) {
        // The slot is taken: no eviction, the scratch record serves.
        fill(scratch, element);
        return scratch;
    }
    if (!free_records_.empty()) {
        index = free_records_.back();
        free_records_.pop_back();
    } else {
        index = record_count_++;
        records_[std::size_t(index)].emplace();
    }
    Record& record = *records_[std::size_t(index)];
    fill(record, element);
    return record;
}

void Sweep_comparator::fill(Record& record, int element)
{
    record.element = element;
    record.curve = has_curves_ ? shape_.get_segment(element) : nullptr;
    record.is_curve = record.curve != nullptr && record.curve->get_type() != Geometry_type::Line;
    record.inverse_slope = 55555555.0;
    if (record.is_curve) {
        record.active = record.curve.get();
        const Envelope_1D x = record.curve->query_interval(Semantics::position, 0);
        record.x_min = x.vmin;
        // The tolerance is added on the right side alone, so a gap between two ranges counts it
        // once. With tolerance 0.1, ranges 0 to 1 and 1.05 to 2 still overlap, as 1.05 is not
        // above 1.1.
        record.x_max = x.vmax + tolerance_;
        record.horizontal = false;
        return;
    }
    record.curve.reset();
    if (shape_.has_attributes()) {
        shape_.query_line(element, record.line);
        const Point_2D& a = record.line.get_start_xy();
        const Point_2D& b = record.line.get_end_xy();
        record.x_min = std::min(a.x, b.x);
        record.x_max = std::max(a.x, b.x) + tolerance_;
        Line::orient_bottom_up(record.line);
        record.start = record.line.get_start_xy();
        record.end = record.line.get_end_xy();
        record.line_written = true;
    } else {
        // Plain positions are taken once, already bottom up: the sweeps
        // fill a record for most comparisons, and writing the ends and then
        // reversing them cost as much as the comparison itself. A vertex
        // starting no segment keeps the ends the record had.
        const int next = shape_.get_next_vertex(element);
        if (next != -1) {
            Point_2D a = shape_.get_xy(element);
            Point_2D b = shape_.get_xy(next);
            // For equal y the left end comes first, so a horizontal record runs from left to
            // right; horizontal_rule depends on that.
            if (b.y < a.y || (b.y == a.y && a.x > b.x))
                std::swap(a, b);
            record.start = a;
            record.end = b;
            record.line_written = false;
        }
        record.x_min = std::min(record.start.x, record.end.x);
        record.x_max = std::max(record.start.x, record.end.x) + tolerance_;
    }
    const Point_2D& s = record.start;
    const Point_2D& e = record.end;
    // An exact test, which keeps the division below from a zero divisor; a nearly flat line still
    // counts as non-horizontal.
    record.horizontal = s.y == e.y;
    if (!record.horizontal)
        record.inverse_slope = (e.x - s.x) / (e.y - s.y);
    record.active = &record.line;
}

// Callers pass the -1 on unchanged and tell it from a real "left" by detected_. The pair is read
// from last_element_, which record_of set for this comparison. Without reporting, the operands are
// forgotten instead, so the next comparison refills a scratch record rather than reusing it.
int Sweep_comparator::intersection()
{
    detected_ = true;
    if (report_) {
        code_ = touching_or_crossing;
        element_a_ = last_element_[0];
        element_b_ = last_element_[1];
    } else {
        cached_x_element_[0] = cached_x_element_[1] = -1;
        last_element_[0] = last_element_[1] = -1;
    }
    return -1;
}

int Sweep_comparator::identical()
{
    code_ = identical_segments;
    element_a_ = last_element_[0];
    element_b_ = last_element_[1];
    detected_ = true;
    return -1;
}

// Only for records of straight segments: filling a curve's record leaves start, end and line as
// they were.
const Line& Sweep_comparator::line_of(const Record& record)
{
    if (!record.line_written) {
        record.line.set_start_xy(record.start.x, record.start.y);
        record.line.set_end_xy(record.end.x, record.end.y);
        record.line_written = true;
    }
    return record.line;
}

bool Sweep_comparator::on_line(const Point_2D& point, const Record& record) const
{
    return line_of(record).is_intersecting_point(point, tolerance_, true);
}

int Sweep_comparator::compare(const Treap& treap, int element, int node)
{
    return compare_segments(element, treap.get_element(node), node);
}

// A range already known is not read again, so one kept for a segment that has since changed must
// be dropped or noted anew by the derived comparator.
bool Sweep_comparator::take_range(int element, int vertex)
{
    if (known(element))
        return true;
    const int next = shape_.get_next_vertex(vertex);
    if (next == -1)
        return false; // its record keeps older ends: left to the full test
    // As fill takes them, so a comparison settles here exactly as it would
    // on the records.
    note_range(element, shape_.get_xy(vertex).x, shape_.get_xy(next).x);
    return true;
}

int Sweep_comparator::compare_elements_slowly(int a, int vertex_a, int b, int vertex_b, int node)
{
    if (detected_)
        return -1;
    // Ranges are built from the end points' x, which need not bound a curve, so a shape that may
    // hold curves goes straight to the records.
    if (!has_curves_ && take_range(a, vertex_a) && take_range(b, vertex_b))
        return compare_known_ranges(a, vertex_a, b, vertex_b, node);
    return compare_segments(vertex_a, vertex_b, node);
}

int Sweep_comparator::compare_segments(int a, int b, int node)
{
    if (detected_)
        return -1;
    last_node_ = node;
    const Record& p = record_of(a, 0);
    const Record& q = record_of(b, 1);
    if (p.is_curve || q.is_curve)
        return compare_curves(p, q);
    if (q.x_min > p.x_max)
        return -1;
    if (p.x_min > q.x_max)
        return 1;
    if (!p.horizontal && !q.horizontal)
        return two_lines(p, q);
    if (p.horizontal && !q.horizontal)
        return horizontal_rule(p, q);
    if (q.horizontal && !p.horizontal) {
        const int r = horizontal_rule(q, p);
        // Swapping the operands reverses the order, but the -1 of a detection must not become 1.
        return detected_ ? r : -r;
    }
    // Both are horizontal with overlapping x ranges: unless their ends agree exactly they count as
    // meeting, with no distance measured.
    if (p.start != q.start || p.end != q.end)
        return intersection();
    return report_ ? identical() : 0;
}

// Tests the two lines at the bottom and top of the height they share, and orders them only if both
// tests agree. For p from (0,0) to (4,4) and q from (3,0) to (1,4), p's start lies left of q (r1 =
// -1) and p's end right of it (r2 = 1), so they cross. At an exactly shared end that test is left
// out, since the point would touch there and be taken for an intersection.
int Sweep_comparator::two_lines(const Record& p, const Record& q)
{
    const bool same_start = p.start == q.start;
    const bool same_end = p.end == q.end;
    if (same_start) {
        if (!same_end)
            return end_rule(p, q);
        return report_ ? identical() : 0;
    }
    if (same_end)
        return start_rule(p, q);
    const int r1 = start_rule(p, q);
    if (detected_)
        return -1;
    const int r2 = end_rule(p, q);
    if (detected_)
        return -1;
    if (r1 < 0 && r2 < 0)
        return -1;
    if (r1 < 1 || r2 < 1)
        return intersection();
    return 1;
}

// Where the end of the segment ending lower lies against the other line.
int Sweep_comparator::end_rule(const Record& p, const Record& q)
{
    const bool swapped = q.end.y < p.end.y;
    const Record& low = swapped ? q : p;
    const Record& high = swapped ? p : q;
    // The sign turns the answer into p's side: when the point tested is q's, q lying left of p
    // means p lies right.
    return point_rule(low.end, high, swapped ? -1 : 1);
}

// Where the start of the segment starting higher lies against the other.
int Sweep_comparator::start_rule(const Record& p, const Record& q)
{
    const bool swapped = q.start.y > p.start.y;
    const Record& upper = swapped ? q : p;
    const Record& lower = swapped ? p : q;
    return point_rule(upper.start, lower, swapped ? -1 : 1);
}

// Where a point lies against the record's line at the point's height: -sign
// left of it, sign right of it, an intersection when the point touches it.
int Sweep_comparator::point_rule(const Point_2D& point, const Record& record, int sign)
{
    const Point_2D& start = record.start;
    const double c = (point.y - start.y) * record.inverse_slope;
    const double d = point.x - start.x;
    // Offsets along x beyond the wide tolerance settle the side without the costlier on_line. With
    // tolerance 0.01, a start at (0,0) and inverse slope 0.5, the point (1.3, 2) has c = 1 and d =
    // 1.3, above 1.1, so it is right; (1.05, 2) goes on to on_line.
    if (c - wide_tolerance_ > d)
        return -sign;
    if (d > c + wide_tolerance_)
        return sign;
    if (on_line(point, record))
        return intersection();
    return c > d ? -sign : sign;
}

// A horizontal line h against a non-horizontal line l: sorts right of a line
// leaving the same point and left of one reaching the same point.
int Sweep_comparator::horizontal_rule(const Record& h, const Record& l)
{
    const Point_2D& hs = h.start;
    const Point_2D& he = h.end;
    const Point_2D& ls = l.start;
    const Point_2D& le = l.end;
    // How far l climbs over h's length, which tells how near h's free end is to l when they share
    // an end. A vertical l makes it infinite, so the tests against the wide tolerance fail as they
    // should.
    const double rise = (le.y - ls.y) / (le.x - ls.x) * (he.x - hs.x);
    if (hs == ls) {
        if (he.x > le.x) {
            if (le.x <= ls.x)
                return 1;
            if (le.y - ls.y < 2.0 * tolerance_ && on_line(le, h))
                return intersection();
            return 1;
        }
        if (rise < wide_tolerance_ && on_line(he, l))
            return intersection();
        return 1;
    }
    if (he == le) {
        if (ls.x > hs.x) {
            if (le.x <= ls.x)
                return -1;
            if (le.y - ls.y < 2.0 * tolerance_ && on_line(ls, h))
                return intersection();
            return -1;
        }
        if (rise < wide_tolerance_ && on_line(hs, l))
            return intersection();
        return -1;
    }
    const double dx = le.x - ls.x;
    const double dy = le.y - ls.y;
    const double length = std::sqrt(dx * dx + dy * dy);
    const double nx = length == 0.0 ? 0.0 : -dx / length;
    const double ny = length == 0.0 ? 1.0 : dy / length;
    // Signed distances of h's ends from l, positive on its right.
    const double d = (he.y - ls.y) * nx + (he.x - ls.x) * ny;
    const double e = (hs.y - ls.y) * nx + (hs.x - ls.x) * ny;
    // Only the end nearer to l's line is tested for touching. After that, ends on opposite sides
    // mean a crossing: for l from (2,0) to (2,4) and h from (1,1) to (5,1), e is -1 and d is 3. A
    // distance of exactly zero also falls through to the intersection.
    if (std::fabs(d) > std::fabs(e)) {
        if (std::fabs(e) < wide_tolerance_ && on_line(hs, l))
            return intersection();
    } else if (std::fabs(d) < wide_tolerance_ && on_line(he, l)) {
        return intersection();
    }
    if (e < 0.0 && d < 0.0)
        return -1;
    if (e > 0.0 && d > 0.0)
        return 1;
    return intersection();
}

int Sweep_comparator::compare_curves(const Record& p, const Record& q)
{
    // An x position is reused only for the same sweep point, element and operand. An element
    // compared with one node after another at one point thus has its position computed once.
    if (cache_point_ != sweep_point_) {
        cached_x_element_[0] = cached_x_element_[1] = -1;
    } else {
        if (cached_x_element_[0] != p.element)
            cached_x_element_[0] = -1;
        if (cached_x_element_[1] != q.element)
            cached_x_element_[1] = -1;
    }
    if (p.x_max < q.x_min)
        return -1;
    if (p.x_min > q.x_max)
        return 1;
    cache_point_ = sweep_point_;
    const Record* records[2] = { &p, &q };
    for (int k = 0; k < 2; ++k) {
        if (cached_x_element_[k] == -1) {
            // A straight segment goes through line_of, as its line may not be written yet.
            const Segment& segment = records[k]->is_curve ? *records[k]->active : line_of(*records[k]);
            cached_x_[k] = segment.x_at_y(sweep_point_.y, sweep_point_.x);
            cached_x_element_[k] = records[k]->element;
        }
    }
    if (std::fabs(cached_x_[0] - cached_x_[1]) <= tolerance_)
        return compare_fine(p, q);
    return cached_x_[0] < cached_x_[1] ? -1 : 1;
}

// Two lines passing within the tolerance at the sweep line: compared where
// they part.
int Sweep_comparator::compare_fine(const Record& p, const Record& q)
{
    // Curves are ordered only while more than the tolerance apart at the sweep line; closer than
    // that, a curve raises the internal error.
    if (p.active->get_type() != Geometry_type::Line || q.active->get_type() != Geometry_type::Line)
        throw_internal_error();
    const int kind = Line::lines_intersection_class(line_of(p), line_of(q), tolerance_, true);
    if (kind == 2)
        return identical(); // whatever the reporting
    if (kind != 0)
        return intersection();
    const Point_2D& ps = p.start;
    const Point_2D& pe = p.end;
    const Point_2D& qs = q.start;
    const Point_2D& qe = q.end;
    const double y = sweep_point_.y;
    Point_2D at = sweep_point_;
    // At a shared end on the sweep line both x are equal and give no order, so another height is
    // used. For p from (0,0) to (1,4) and q from (0,0) to (3,2) at y = 0, the lower top is (3,2);
    // there p is at 0.5 and q at 3, so p is left.
    if (ps == qs && ps.y == y)
        at = lower_of(pe, qe);
    else if (ps == qe && ps.y == y)
        at = lower_of(qs, pe);
    else if (qs == pe && qs.y == y)
        at = lower_of(ps, qe);
    else if (pe == qe && pe.y == y)
        at = lower_of(ps, qs);
    return line_of(p).x_at_y(at.y, at.x) < line_of(q).x_at_y(at.y, at.x) ? -1 : 1;
}

} // namespace Vexa_runtimecore::Geometry
