/*
 * Builds a curve parallel to a geometry at a signed distance, with corners joined in the chosen
 * style. A line is simply shifted; other accepted inputs are brought to paths and handled one at a
 * time. For a path, offset_path fills vertices_ with a ring, offset_ring writes raw offset points
 * to output_, and remove_loops cuts the loops marked at inner corners before the result is written
 * out. vertices_, output_ and the corner angles h_ and i_ are shared working state, so these steps
 * depend on running in that order.
 */
#include "geometry/construction/offset/Offsetter.h"

#include "geometry/base/Envelope_2D.h"
#include "geometry/base/Geometry_type.h"
#include "geometry/construction/offset/offset_geometry.h"
#include "geometry/errors/geometry_errors.h"
#include "geometry/math/math_constants.h"
#include "geometry/model/Envelope.h"
#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/multi_vertex/Polyline.h"
#include "geometry/segments/Line.h"
#include "geometry/segments/Segment.h"

#include <algorithm>
#include <cmath>

namespace Vexa_runtimecore::Geometry {

namespace {

constexpr double one_degree = 0.017453292519943295;

int sign(double v)
{
    return v > 0.0 ? 1 : (v < 0.0 ? -1 : 0);
}

// The crossing strictly inside both segments; an end contact (both
// parameters at an end) counts as found but is reported through at_end.
bool intersect_segments_2D(const Point_2D& a1, const Point_2D& a2, const Point_2D& b1, const Point_2D& b2,
    Point_2D& out, bool& at_end)
{
    const Point_2D da = a2 - a1;
    const Point_2D db = b2 - b1;
    const double denominator = da.x * db.y - da.y * db.x;
    if (denominator == 0.0)
        return false;
    const Point_2D w = b1 - a1;
    const double t = (w.x * db.y - w.y * db.x) / denominator;
    const double u = (w.x * da.y - w.y * da.x) / denominator;
    // The negated test also turns away NaN parameters.
    if (!(t >= 0.0 && t <= 1.0 && u >= 0.0 && u <= 1.0))
        return false;
    // Example: (0,0)-(4,0) and (3,2)-(3,-2) give t = 0.75, u = 0.5 and the crossing (3,0). An end
    // of one segment touching the inside of the other is not reported.
    const bool t_end = t == 0.0 || t == 1.0;
    const bool u_end = u == 0.0 || u == 1.0;
    if (t_end != u_end)
        return false;
    at_end = t_end;
    out = { a1.x + t * da.x, a1.y + t * da.y };
    return true;
}

} // namespace

Offsetter::Offsetter(const std::shared_ptr<Geometry>& geometry, double distance, double flatten_error, int join_type,
    double bevel_ratio, Progress_tracker* progress)
    : progress_(progress)
    , geometry_(geometry)
    , distance_(distance)
    , flatten_error_(flatten_error)
    , join_type_(join_type)
    , bevel_ratio_(bevel_ratio)
{ }

void Offsetter::step()
{
    if ((++steps_ & 0xFF) == 0)
        report_progress(progress_);
}

// Line is tested before the general segment kinds, so it stays a Line. An envelope or another
// segment replaces geometry_ with a polygon or polyline, and the second call takes the multi-path
// branch.
std::shared_ptr<Geometry> Offsetter::offset()
{
    const int type = geometry_->get_type();
    if (type == Geometry_type::Line)
        return offset_line();
    if (type == Geometry_type::Envelope) {
        // An envelope is its clockwise ring, offset like any ring.
        auto polygon = std::make_shared<Polygon>();
        polygon->add_envelope(static_cast<const Envelope&>(*geometry_), false);
        geometry_ = polygon;
        return offset();
    }
    if ((type & Geometry_kind::segment) != 0) {
        auto polyline = std::make_shared<Polyline>(geometry_->get_description());
        static_cast<Multi_path_impl&>(*polyline->get_impl()).add_segment(static_cast<const Segment&>(*geometry_), true);
        geometry_ = polyline;
        return offset();
    }
    if (type == Geometry_type::Polyline || type == Geometry_type::Polygon)
        return offset_multi_path();
    throw_not_implemented();
}

std::shared_ptr<Geometry> Offsetter::offset_line()
{
    const auto& line = static_cast<const Line&>(*geometry_);
    const Point_2D s = line.get_start_xy();
    const Point_2D e = line.get_end_xy();
    const double length = std::hypot(e.x - s.x, e.y - s.y);
    // A line of no length has no direction and is taken to run along +x, which avoids dividing by
    // zero.
    const Point_2D u = length == 0.0 ? Point_2D(1.0, 0.0) : Point_2D((e.x - s.x) / length, (e.y - s.y) / length);
    const Point_2D shift(-u.y * distance_, u.x * distance_);
    std::shared_ptr<Geometry> copy = line.clone();
    auto& moved = static_cast<Line&>(*copy);
    moved.set_start_xy(s.x + shift.x, s.y + shift.y);
    moved.set_end_xy(e.x + shift.x, e.y + shift.y);
    return copy;
}

// The output is made without the source's description and its points are written as x and y alone,
// so other attributes are not carried over. Both working vectors are cleared after each path
// because offset_path appends to them.
std::shared_ptr<Geometry> Offsetter::offset_multi_path()
{
    const bool polygon = geometry_->get_type() == Geometry_type::Polygon;
    std::shared_ptr<Geometry> output;
    if (polygon)
        output = std::make_shared<Polygon>();
    else
        output = std::make_shared<Polyline>();
    auto& out = static_cast<Multi_path_impl&>(*output->get_impl());
    const auto& source = static_cast<const Multi_path_impl&>(*geometry_->get_impl());
    for (int p = 0; p < source.get_path_count(); ++p) {
        offset_path(source, p, out, !polygon);
        vertices_.clear();
        output_.clear();
    }
    return output;
}

void Offsetter::offset_path(const Multi_path_impl& source, int path, Multi_path_impl& output, bool close_output)
{
    const int start = source.get_path_start(path);
    int end = source.get_path_end(path);
    const auto xy = [&](int v) { return source.get_xy(v); };
    if (source.has_closed_flag(path)) {
        // A last vertex that repeats the first would make an edge of no length, with no direction
        // to take an angle from.
        while (end - start > 1 && xy(end - 1) == xy(start))
            --end;
        if (end - start < 2)
            return;
        for (int v = start; v < end; ++v) {
            Offset_vertex record;
            record.x = xy(v).x;
            record.y = xy(v).y;
            vertices_.push_back(record);
        }
        if (!offset_ring())
            return;
        const int first_path = output.get_path_count();
        // The last point of output_ repeats the first and is left out.
        write_points(output, 0, int(output_.size()) - 1);
        // A closed path of a polyline stays closed: its offset is a ring
        // too, and no segment of it is lost.
        if (close_output && output.get_path_count() > first_path)
            output.close_path(output.get_path_count() - 1);
        return;
    }
    // Repeats at both ends are skipped, so that the first and last edges have a direction for the
    // caps.
    int first = start;
    while (first + 1 < end && xy(first + 1) == xy(first))
        ++first;
    int last = end - 1;
    while (last - 1 > first && xy(last - 1) == xy(last))
        --last;
    const int m = last - first + 1;
    if (m < 2)
        return;
    const auto push = [&](int v, std::uint32_t flags) {
        Offset_vertex record;
        record.x = xy(v).x;
        record.y = xy(v).y;
        record.flags = flags;
        vertices_.push_back(record);
    };
    // The open path becomes a ring that goes there and back: A, B, C, D gives A, B, C, D, C, B. A
    // and the way back carry return_side, so their points can be told from those of the way out.
    push(first, Offset_vertex::path_end | Offset_vertex::return_side);
    for (int v = first + 1; v < last; ++v)
        push(v, 0);
    push(last, Offset_vertex::path_end);
    for (int v = last - 1; v > first; --v)
        push(v, Offset_vertex::return_side);
    if (!offset_ring())
        return;
    const int n = int(output_.size());
    // Each unbroken run of points without return_side is written as its own path.
    for (int i = 0; i < n;) {
        if ((output_[std::size_t(i)].flags & Offset_vertex::return_side) != 0) {
            ++i;
            continue;
        }
        int j = i;
        while (j < n && (output_[std::size_t(j)].flags & Offset_vertex::return_side) == 0)
            ++j;
        // The point before a run is normally the last of the starting cap. It is marked
        // return_side but is also where the offset of the way out begins, so it is written too.
        const int from = i > 0 ? i - 1 : i;
        if (j - from >= 2)
            write_points(output, from, j - from);
        i = j;
    }
}

// Chooses the number of points for an arc. The step is twice the angle at which an arc of radius
// |distance| departs from its tangent line by half the flatten error, but at least one degree.
// Example: distance 10 and error 0.1 give r = 0.995 and a step of 0.2001, so a half turn gets
// floor(15.70 + 1.5) = 17 points.
int Offsetter::arc_points(double turn) const
{
    const double r = 1.0 - (flatten_error_ / 2.0) / std::fabs(distance_);
    // An error that is not positive, or is four times the distance or more, leaves r out of range;
    // NaN ends up here too.
    if (!(r > -1.0 && r < 1.0))
        return 1;
    return int(std::floor(std::fabs(turn) / std::max(2.0 * std::acos(r), one_degree) + 1.5));
}

void Offsetter::append(double x, double y, std::uint32_t flags)
{
    Offset_vertex record;
    record.x = x;
    record.y = y;
    record.flags = flags;
    output_.push_back(record);
    step();
}

// Emits the offset points of each corner c between its neighbours p and q, then closes the ring
// and removes its loops. Needs two vertices or more. Points given to through are checked against
// the last output point, those given to appended are not.
bool Offsetter::offset_ring()
{
    const int n = int(vertices_.size());
    const double d = distance_;
    const bool cut_joins = join_type_ == Offset_join::bevel || join_type_ == Offset_join::mitre;
    double first_h = 0.0;
    double first_i = 0.0;
    for (int k = 0; k < n; ++k) {
        step();
        const Offset_vertex& p = vertices_[std::size_t((k + n - 1) % n)];
        const Offset_vertex& c = vertices_[std::size_t(k)];
        const Offset_vertex& q = vertices_[std::size_t((k + 1) % n)];
        const double H = std::atan2(p.y - c.y, p.x - c.x);
        double I = std::atan2(q.y - c.y, q.x - c.x);
        // add_inner_corner_point reads these angles, so they must be set before any call of
        // through for this corner.
        h_ = H;
        i_ = I;
        if (k == 0) {
            first_h = H;
            first_i = I;
        }
        const double h = H > I ? I + 2.0 * pi : I;
        // U points to the right of the incoming edge: travelling along +x, H is pi and U is 3 pi /
        // 2, straight down. A negative distance puts the point on the other side. I - pi / 2 does
        // the same for the outgoing edge.
        const double U = H + pi / 2.0;
        // X is positive at a right turn and negative at a left one, so d * X > 0 means that the
        // offset runs inside the bend.
        const double X = (q.y - c.y) * (p.x - c.x) - (q.x - c.x) * (p.y - c.y);
        const std::uint32_t flags = c.flags;
        const auto at = [&](double radius, double angle) {
            return Point_2D(c.x + radius * std::cos(angle), c.y + radius * std::sin(angle));
        };
        const auto through = [&](const Point_2D& s, std::uint32_t f) { add_inner_corner_point(s.x, s.y, k, f); };
        const auto appended = [&](const Point_2D& s, std::uint32_t f) { append(s.x, s.y, f); };
        // The point where both offset edges meet. Example: d = 1, arriving along +x and turning
        // down, gives H = pi, h = 3 pi / 2, radius 1.414 and angle 5 pi / 4, which is (-1,-1) from
        // c.
        const auto crossing = [&]() { return at(d / std::fabs(std::sin((h - H) / 2.0)), (h + H) / 2.0); };
        if (d * X > 0.0) {
            if (cut_joins) {
                // The offset edges are linked by a spike that runs almost to c and back. The
                // second point at its tip carries the mark from which remove_loops searches for
                // the crossing.
                const Point_2D a = at(d, U);
                const Point_2D b = at(d, I - pi / 2.0);
                appended(a, flags);
                appended(Point_2D(c.x + 0.001 * (a.x - c.x), c.y + 0.001 * (a.y - c.y)), flags);
                appended(Point_2D(c.x + 0.001 * (b.x - c.x), c.y + 0.001 * (b.y - c.y)), flags | Offset_vertex::inner_corner);
                appended(b, flags);
            } else {
                through(crossing(), flags);
            }
        } else if ((flags & Offset_vertex::path_end) != 0) {
            const int count = arc_points(pi);
            const double D = (d < 0.0 ? -pi : pi) / count;
            const std::uint32_t cap = flags | Offset_vertex::return_side;
            // At the far end of the path this point closes the way out, so it keeps the vertex's
            // own flags; the cap points after it are marked return_side.
            through(at(d, U), k == 0 ? cap : flags);
            for (int j = 0; j < count; ++j)
                appended(at(d / std::cos(D / 2.0), U + D / 2.0 + j * D), cap);
            appended(at(d, h - pi / 2.0), cap);
        } else if (join_type_ == Offset_join::round) {
            // Z is the sweep from the end of the incoming offset edge to the start of the outgoing
            // one. The points lie where tangents to the circle meet, so the segments between them
            // do not cut inside it. Example: a left turn of 90 degrees with d = 10 and error 0.1
            // gives 9 points, 10 degrees apart, at radius 10 / cos(5 degrees) = 10.04.
            double Z = h - pi / 2.0 - U;
            const int count = arc_points(Z);
            if (count > 1)
                Z /= count;
            for (int j = 0; j < count; ++j) {
                const Point_2D point = at(d / std::cos(Z / 2.0), U + Z / 2.0 + j * Z);
                if (j == 0)
                    through(point, flags);
                else
                    appended(point, flags);
            }
        } else if (join_type_ == Offset_join::bevel) {
            // A straight cut from the end of one offset edge to the start of the next.
            through(at(d, U), flags);
            appended(at(d, h - pi / 2.0), flags);
        } else if (join_type_ == Offset_join::mitre) {
            const Point_2D pc(p.x - c.x, p.y - c.y);
            const Point_2D qc(q.x - c.x, q.y - c.y);
            const double cos_theta
                = (pc.x * qc.x + pc.y * qc.y) / (std::hypot(pc.x, pc.y) * std::hypot(qc.x, qc.y));
            // Taking this case first also keeps an angle near zero away from the division by its
            // sine below.
            if (cos_theta > 0.99999999) {
                // Turning back: a squared end ahead of the vertex, from the
                // offset side of the way in to that of the way out. The
                // corners lie 45 degrees either side of the direction of
                // travel, on the offset side first.
                const double travel = H + pi;
                const double side = d > 0.0 ? 1.0 : -1.0;
                const double reach = std::fabs(d) * std::sqrt(2.0);
                through(at(reach, travel - side * pi / 4.0), flags);
                appended(at(reach, travel + side * pi / 4.0), flags);
            } else {
                // m is the distance from c to the tip of the mitre, l the furthest it may reach.
                // Example: edges 60 degrees apart with d = 1 give m = 2; a bevel_ratio_ of 1.5
                // gives l = 1.5, so the tip is cut.
                const double m = std::fabs(d / std::sin(std::acos(cos_theta) / 2.0));
                const double l = std::fabs(bevel_ratio_ * d);
                const Point_2D mitre = crossing();
                if (m > l) {
                    const Point_2D mc(mitre.x - c.x, mitre.y - c.y);
                    const double length = std::hypot(mc.x, mc.y);
                    const Point_2D cut(c.x + mc.x * l / length, c.y + mc.y * l / length);
                    // Half the width of the tip where it is cut, by similar triangles: 0.5 /
                    // sqrt(3) = 0.289 with the numbers above.
                    const double w = std::fabs(d) * (m - l) / std::sqrt(m * m - d * d);
                    Point_2D n(-mc.y / length, mc.x / length);
                    if (d < 0.0)
                        n = Point_2D(-n.x, -n.y);
                    through(Point_2D(cut.x + w * n.x, cut.y + w * n.y), flags);
                    appended(Point_2D(cut.x - w * n.x, cut.y - w * n.y), flags);
                } else {
                    through(mitre, flags);
                }
            }
        } else {
            double g;
            if (d > 0.0) {
                if (H < I)
                    I -= 2.0 * pi;
                g = H - I;
            } else {
                if (H > I)
                    I += 2.0 * pi;
                g = I - H;
            }
            // g is the angle between the edges on the side away from the offset. From a right
            // angle upwards, the crossing is at most sqrt(2) * |d| from c. A sharper corner would
            // reach further, so it is squared off with two points at that distance.
            if (g >= pi / 2.0) {
                through(crossing(), flags);
            } else {
                through(at(d * std::sqrt(2.0), d > 0.0 ? H + 3.0 * pi / 4.0 : H + pi / 4.0), flags);
                appended(at(d * std::sqrt(2.0), d > 0.0 ? I - 3.0 * pi / 4.0 : I - pi / 4.0), flags);
            }
        }
    }
    if (output_.empty())
        return false;
    // The ring ends where it starts.
    h_ = first_h;
    i_ = first_i;
    const Offset_vertex head = output_.front();
    // The first point is offered again at vertex 0, with the angles of that vertex restored, so
    // the edge that closes the ring gets the same check as the others. What ends up last may
    // differ from head and is copied to the front, leaving both ends equal as remove_loops
    // expects.
    add_inner_corner_point(head.x, head.y, 0, head.flags);
    output_.front() = output_.back();
    return remove_loops();
}

// Adds the point if it lies ahead of the last output point along the edge from f to e. If it lies
// behind, the offset edge would run backwards; a marked detour is added instead, which
// remove_loops later cuts away. h_ and i_ must hold the angles at e.
void Offsetter::add_inner_corner_point(double x, double y, int vertex, std::uint32_t flags)
{
    const int n = int(vertices_.size());
    const double d = distance_;
    const bool cut_joins = join_type_ == Offset_join::bevel || join_type_ == Offset_join::mitre;
    // With bevel and mitre joins, a point halfway to the corner carries the mark instead.
    const std::uint32_t mark = cut_joins ? 0 : Offset_vertex::inner_corner;
    const Offset_vertex& e = vertices_[std::size_t(vertex)];
    const Offset_vertex& f = vertices_[std::size_t((vertex + n - 1) % n)];
    const Point_2D edge(e.x - f.x, e.y - f.y);
    const double U = h_ + pi / 2.0;
    for (int guard = 0; !output_.empty() && guard <= int(output_.size()) + 2; ++guard) {
        step();
        const Offset_vertex last = output_.back();
        const double advance = (x - last.x) * edge.x + (y - last.y) * edge.y;
        if (advance > 0.0) {
            append(x, y, flags);
            return;
        }
        // A point level with the last one adds no length to the edge and is dropped.
        if (!(advance < 0.0))
            return;
        // The last point is not past e, so the offset edge is carried on to its full end p beside
        // e and linked to q, the start of the next one. The point (x, y) itself is not added.
        if ((last.x - e.x) * edge.x + (last.y - e.y) * edge.y <= 0.0) {
            const Point_2D p(e.x + d * std::cos(U), e.y + d * std::sin(U));
            const Point_2D q(e.x + d * std::cos(i_ - pi / 2.0), e.y + d * std::sin(i_ - pi / 2.0));
            append(p.x, p.y, flags);
            if (cut_joins) {
                append((e.x + p.x) / 2.0, (e.y + p.y) / 2.0, flags);
                append((e.x + q.x) / 2.0, (e.y + q.y) / 2.0, flags | Offset_vertex::inner_corner);
            }
            append(q.x, q.y, flags | mark);
            return;
        }
        // The last point lies beyond e: it is pulled back to the start of
        // the edge ending at f, and the current edge starts again from f.
        const Offset_vertex& before_f = vertices_[std::size_t((vertex + 2 * n - 2) % n)];
        const double gamma = std::atan2(f.y - before_f.y, f.x - before_f.x);
        Offset_vertex& replaced = output_.back();
        replaced.x = f.x + d * std::cos(gamma - pi / 2.0);
        replaced.y = f.y + d * std::sin(gamma - pi / 2.0);
        replaced.flags = f.flags;
        const Point_2D r(f.x + d * std::cos(U), f.y + d * std::sin(U));
        if (cut_joins) {
            append((f.x + replaced.x) / 2.0, (f.y + replaced.y) / 2.0, flags);
            append((f.x + r.x) / 2.0, (f.y + r.y) / 2.0, flags | Offset_vertex::inner_corner);
        }
        // r is level with f and so behind e, which makes the next pass end in one of the returns
        // above.
        append(r.x, r.y, flags | mark);
    }
    if (output_.empty())
        append(x, y, flags);
}

// Links the points in a circle without the closing duplicate, then walks it, cutting a loop at
// each marked point met. The result is false, and the path gives no output, when there are fewer
// than two points or a marked point has no crossing to cut at.
bool Offsetter::remove_loops()
{
    const int n = int(output_.size());
    if (n < 2)
        return false;
    const int ring = n - 1;
    for (int i = 0; i < ring; ++i) {
        output_[std::size_t(i)].next = (i + 1) % ring;
        output_[std::size_t(i)].previous = (i + ring - 1) % ring;
    }
    int at = 0;
    for (int walked = 0; walked < n; ++walked) {
        step();
        if ((output_[std::size_t(at)].flags & Offset_vertex::inner_corner) != 0) {
            const int next = cut_loop_at(at);
            if (next == -1)
                return false;
            // The marked point has left the list with its loop, so the walk resumes at the point
            // after the cut.
            at = next;
        } else {
            at = output_[std::size_t(at)].next;
        }
    }
    compact_ring(at);
    return true;
}

// Looks for a crossing between a segment before a and one after it, the shortest loops first. For
// i = 1 the segments end at a-1 and a+1; for i = 2 the pairs are (a-1, a+2), then (a-2, a+1).
// Returns the point to resume from, or -1.
int Offsetter::cut_loop_at(int a)
{
    const int n = int(output_.size());
    int b = a;
    for (int i = 1; i <= n - 3; ++i) {
        b = output_[std::size_t(b)].next;
        int c = a;
        int d = b;
        for (int j = 1; j <= i; ++j) {
            step();
            c = output_[std::size_t(c)].previous;
            if (j > 1)
                d = output_[std::size_t(d)].previous;
            // The segment into a marked point is a link added at a corner, not part of an offset
            // edge, so crossings with it are passed over.
            if ((output_[std::size_t(c)].flags & Offset_vertex::inner_corner) != 0
                || (output_[std::size_t(d)].flags & Offset_vertex::inner_corner) != 0)
                continue;
            const int spliced = splice_crossing(c, d);
            if (spliced != -1)
                return spliced;
        }
    }
    return -1;
}

// c and d name the segments that end at them. Both the list and the position of c change only when
// a crossing is accepted.
int Offsetter::splice_crossing(int c, int d)
{
    Offset_vertex& cv = output_[std::size_t(c)];
    Offset_vertex& dv = output_[std::size_t(d)];
    const Offset_vertex& cp = output_[std::size_t(cv.previous)];
    const Offset_vertex& dp = output_[std::size_t(dv.previous)];
    const Point_2D a1(cp.x, cp.y);
    const Point_2D a2(cv.x, cv.y);
    const Point_2D b1(dp.x, dp.y);
    const Point_2D b2(dv.x, dv.y);
    if (std::max(a1.x, a2.x) < std::min(b1.x, b2.x) || std::max(b1.x, b2.x) < std::min(a1.x, a2.x)
        || std::max(a1.y, a2.y) < std::min(b1.y, b2.y) || std::max(b1.y, b2.y) < std::min(a1.y, a2.y))
        return -1;
    const double z = (a2.x - a1.x) * (b2.y - b1.y) - (a2.y - a1.y) * (b2.x - b1.x);
    // For a positive distance, a crossing counts only where the second segment heads to the right
    // of the first; for a negative one, to the left.
    if (sign(z) == sign(distance_))
        return -1;
    Point_2D crossing;
    bool at_end = false;
    if (!intersect_segments_2D(a1, a2, b1, b2, crossing, at_end) || at_end)
        return -1;
    // c moves to the crossing and is linked straight to d, which takes the points between them out
    // of the list. With (0,0)-(4,0) and (3,2)-(3,-2) at a positive distance, c becomes (3,0) and
    // leads on to (3,-2).
    cv.x = crossing.x;
    cv.y = crossing.y;
    cv.next = d;
    dv.previous = c;
    return d;
}

// Copies the points still linked into a new vector and repeats the first at the end. The given
// point must itself still be linked.
void Offsetter::compact_ring(int from)
{
    int start = from;
    // Steps back to where the indices wrap, so the points keep their old order instead of starting
    // wherever the walk stopped.
    while (output_[std::size_t(start)].previous < start)
        start = output_[std::size_t(start)].previous;
    std::vector<Offset_vertex> ring;
    int at = start;
    // The size test ends the copy even if the links do not lead back to start.
    do {
        ring.push_back(output_[std::size_t(at)]);
        at = output_[std::size_t(at)].next;
    } while (at != start && ring.size() <= output_.size());
    ring.push_back(ring.front());
    output_.swap(ring);
}

void Offsetter::write_points(Multi_path_impl& output, int first, int count) const
{
    // Fewer than two points write no path, which is why offset_path compares path counts before
    // closing one.
    if (count < 2)
        return;
    output.start_path(output_[std::size_t(first)].x, output_[std::size_t(first)].y);
    for (int i = 1; i < count; ++i)
        output.line_to(output_[std::size_t(first + i)].x, output_[std::size_t(first + i)].y);
}

} // namespace Vexa_runtimecore::Geometry
