// The construction routines of the Bufferer: the circle template, circles,
// template arcs, the buffer of a convex ring and the raw offset curve of one
// path with its notch reduction.
#include "geometry/construction/buffer/Bufferer.h"
#include "geometry/math/math_constants.h"

#include "geometry/construction/buffer/offset_join_crossing.h"

#include "geometry/errors/geometry_errors.h"
#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/multi_vertex/Polygon.h"

#include <algorithm>
#include <cmath>

namespace Vexa_runtimecore::Geometry {

namespace {

Point_2D left_of(const Point_2D& u)
{
    return { -u.y, u.x };
}

// (1, 0) for a zero vector.
Point_2D unit(const Point_2D& v)
{
    const double length = std::hypot(v.x, v.y);
    if (length == 0.0)
        return { 1.0, 0.0 };
    return { v.x / length, v.y / length };
}

double distance(const Point_2D& a, const Point_2D& b)
{
    return std::hypot(b.x - a.x, b.y - a.y);
}

// Whether b lies farther from a than the limit, or nearer, as the length
// hypot gives compares with it: squared lengths settle all but a sliver
// around the limit, where hypot's own rounding could tip the comparison
// and hypot settles it, at a fraction of its cost for the rest.
// The squared bounds are worked out once, for a pass over many points.
class Distance_limit
{
public:
    explicit Distance_limit(double limit)
        : limit_(limit)
    {
        const double limit2 = limit * limit;
        usable_ = limit > 0.0 && limit2 > 1e-280 && limit2 < 1e280;
        above_ = limit2 * (1.0 + 1e-9);
        below_ = limit2 * (1.0 - 1e-9);
    }

    int squared_side(const Point_2D& a, const Point_2D& b) const
    {
        if (!usable_)
            return 0;
        const double dx = b.x - a.x;
        const double dy = b.y - a.y;
        const double d2 = dx * dx + dy * dy;
        if (d2 > above_)
            return 1;
        if (d2 < below_)
            return -1;
        return 0;
    }
    bool farther(const Point_2D& a, const Point_2D& b) const
    {
        const int side = squared_side(a, b);
        return side == 0 ? distance(a, b) > limit_ : side > 0;
    }
    bool nearer(const Point_2D& a, const Point_2D& b) const
    {
        const int side = squared_side(a, b);
        return side == 0 ? distance(a, b) < limit_ : side < 0;
    }
    bool within(const Point_2D& a, const Point_2D& b) const
    {
        const int side = squared_side(a, b);
        return side == 0 ? distance(a, b) <= limit_ : side < 0;
    }

private:
    double limit_;
    bool usable_;
    double above_;
    double below_;
};

bool nearer_than(const Point_2D& a, const Point_2D& b, double limit)
{
    return Distance_limit(limit).nearer(a, b);
}

Point_2D scaled(const Point_2D& p, double s)
{
    return { p.x * s, p.y * s };
}

void append(Multi_path_impl& target, const Point_2D& p, bool& started)
{
    if (started) {
        target.line_to(p);
    } else {
        target.start_path(p);
        started = true;
    }
}

} // namespace

int Bufferer::get_circle_vertex_count() const
{
    if (max_deviation_ == 0.0)
        return max_vertices_;
    const double x = 1.0 - std::fabs(inverse_radius_) * max_deviation_;
    if (x < -1.0)
        return 4;
    double v = 2.0 * pi / std::acos(x) + 0.5;
    if (v < 4.0)
        v = 4.0;
    if (v > max_vertices_)
        v = max_vertices_;
    return int(v);
}

void Bufferer::build_circle_template()
{
    if (!circle_template_.empty())
        return;
    const int k = get_circle_vertex_count();
    const int q = (k + 3) / 4;
    if (q < 0)
        throw_invalid_argument();
    const double s = (pi / 2.0) / q;
    template_step_ = s;
    circle_template_.resize(std::size_t(4 * q));
    const double cos_s = std::cos(s);
    const double sin_s = std::sin(s);
    double c = 1.0;
    double t = 0.0;
    // One quadrant by rotation; the other three are its exact mirrors.
    for (int i = 0; i < q; ++i) {
        circle_template_[std::size_t(i)] = { c, -t };
        circle_template_[std::size_t(q + i)] = { -t, -c };
        circle_template_[std::size_t(2 * q + i)] = { -c, t };
        circle_template_[std::size_t(3 * q + i)] = { t, c };
        const double c_next = c * cos_s - t * sin_s;
        t = t * cos_s + c * sin_s;
        c = c_next;
    }
}

void Bufferer::count_progress()
{
    if (++progress_counter_ % 1024 == 0)
        report_progress(progress_);
}

void Bufferer::add_circle(Multi_path_impl& target, const Point_2D& centre)
{
    if (std::isnan(centre.x) || std::isnan(centre.y))
        throw_empty_geometry();
    build_circle_template();
    bool started = false;
    for (const Point_2D& e : circle_template_)
        append(target, centre + scaled(e, radius_), started);
    target.close_path(target.get_path_count() - 1);
    for (int quadrant = 0; quadrant < 4; ++quadrant)
        count_progress();
}

namespace {

// Negative where the direction d lies clockwise of template point i.
double template_cross(const std::vector<Point_2D>& circle, int i, const Point_2D& d)
{
    return circle[std::size_t(i)].x * d.y - circle[std::size_t(i)].y * d.x;
}

// Whether d lies strictly between template points j and j + 1 (clockwise
// from the first), clear of both by far more than the rounding of the
// position atan2 would give it. The interval is a wedge of less than a
// quadrant, so d passes for one interval at most, and the search below,
// whose comparisons that margin keeps in order, finds that one.
bool clear_within_interval(const std::vector<Point_2D>& circle, int j, const Point_2D& d)
{
    const double margin = 1e-9 * (std::fabs(d.x) + std::fabs(d.y));
    return template_cross(circle, j, d) < -margin && template_cross(circle, (j + 1) % int(circle.size()), d) > margin;
}

// The template interval j whose points j and j + 1 the direction d lies
// strictly between, clear of both as above: the floor and the ceiling of
// its position, at the cost of a few cross products. -1 where d lies that
// near a template point (or is no direction).
int clear_template_interval(const std::vector<Point_2D>& circle, const Point_2D& d)
{
    const int size = int(circle.size());
    const int q = size / 4;
    int low = 3 * q;
    if (d.x > 0.0 && d.y <= 0.0)
        low = 0;
    else if (d.x <= 0.0 && d.y < 0.0)
        low = q;
    else if (d.x < 0.0 && d.y >= 0.0)
        low = 2 * q;
    // The quadrant's last template point not clockwise of d.
    int high = low + q - 1;
    while (low < high) {
        const int middle = (low + high + 1) / 2;
        if (template_cross(circle, middle, d) <= 0.0)
            low = middle;
        else
            high = middle - 1;
    }
    return clear_within_interval(circle, low, d) ? low : -1;
}

// The first of `tries` template intervals from j on, walking clockwise
// (step 1) or counter-clockwise (step -1), that holds d clear of both its
// points as clear_within_interval has it, by the same products and margin;
// -1 where none does. As d passes for one interval at most, an interval
// found is the one clear_template_interval finds. Each step measures one
// new template point, its neighbour's product carried over.
int clear_interval_near(const std::vector<Point_2D>& circle, int j, int step, int tries, const Point_2D& d)
{
    const int size = int(circle.size());
    const double margin = 1e-9 * (std::fabs(d.x) + std::fabs(d.y));
    int low = j;
    int high = j + 1 == size ? 0 : j + 1;
    double cross_low = template_cross(circle, low, d);
    double cross_high = template_cross(circle, high, d);
    for (int t = 1;; ++t) {
        if (cross_low < -margin && cross_high > margin)
            return low;
        if (t == tries)
            return -1;
        if (step > 0) {
            low = high;
            cross_low = cross_high;
            high = high + 1 == size ? 0 : high + 1;
            cross_high = template_cross(circle, high, d);
        } else {
            high = low;
            cross_high = cross_low;
            low = low == 0 ? size - 1 : low - 1;
            cross_low = template_cross(circle, low, d);
        }
    }
}

// clear_template_interval of d, tried first on a few intervals from j on
// (none for j -1), walking by step: the direction an arc starts or ends in
// mostly lies a few template steps from one the walk knows.
int clear_interval_from(const std::vector<Point_2D>& circle, int j, int step, int tries, const Point_2D& d)
{
    if (j >= 0) {
        const int near = clear_interval_near(circle, j, step, tries, d);
        if (near >= 0)
            return near;
    }
    return clear_template_interval(circle, d);
}

} // namespace

void Bufferer::add_arc(
    std::vector<Point_2D>& target, const Point_2D& centre, const Point_2D& from, const Point_2D& to, bool add_end)
{
    build_circle_template();
    const int size = int(circle_template_.size());
    const auto template_point
        = [&](long j) { return centre + scaled(circle_template_[std::size_t(((j % size) + size) % size)], radius_); };
    // The ends' positions along the template run clockwise from its first
    // point, in steps of one template point; the arc takes the template
    // points strictly between them.
    const Point_2D d_from((from.x - centre.x) / radius_, (from.y - centre.y) / radius_);
    const Point_2D d_to((to.x - centre.x) / radius_, (to.y - centre.y) / radius_);
    // The arcs of a path's successive right turns start where the last one
    // ended, along the offset of the edge between them: its end's interval
    // is tried first, then the ones counter-clockwise of it, where the left
    // turns between two arcs take the direction. An arc's end is tried on
    // the intervals clockwise from its start: a bend of the path turns by
    // a few template steps. Each holds the direction only where the search
    // would find it.
    const int j_from = clear_interval_from(circle_template_, last_arc_end_interval_, -1, 10, d_from);
    const int j_to = clear_interval_from(circle_template_, j_from, 1, 7, d_to);
    last_arc_end_interval_ = j_to;
    // Whether `to` lies counter-clockwise of `from` within their interval,
    // clear of the rounding: the arc then runs nearly the full circle.
    const double turn = d_from.x * d_to.y - d_from.y * d_to.x;
    const double turn_margin
        = 1e-9 * (std::fabs(d_from.x) + std::fabs(d_from.y)) * (std::fabs(d_to.x) + std::fabs(d_to.y));
    long first;
    long last;
    if (j_from >= 0 && j_to >= 0 && (j_from != j_to || std::fabs(turn) > turn_margin)) {
        // Neither position is a whole number, so the first template point
        // after `from` is never `from` itself.
        first = j_from + 1;
        last = j_to + ((j_from > j_to || (j_from == j_to && turn > 0.0)) ? size : 0);
    } else {
        const double s = template_step_;
        const auto position = [&](const Point_2D& d) {
            double a = std::atan2(d.y, d.x) / s;
            if (a < 0.0)
                a += size;
            return size - a;
        };
        const double i_from = position(d_from);
        double i_to = position(d_to);
        if (i_from > i_to)
            i_to += size;
        first = long(std::ceil(i_from));
        if (nearer_than(template_point(first), from, 10.0 * tolerance_))
            first = long(i_from) + 1;
        last = long(i_to);
    }
    if (nearer_than(template_point(last), to, 10.0 * tolerance_))
        --last;
    append_template_points(target, centre, first, last);
    if (add_end)
        target.push_back(to);
}

void Bufferer::append_template_points(std::vector<Point_2D>& target, const Point_2D& centre, long first, long last)
{
    // The template index is stepped along with j rather than reduced anew
    // for every point.
    const int size = int(circle_template_.size());
    for (long j = first, i = ((first % size) + size) % size; j <= last; ++j) {
        target.push_back(centre + scaled(circle_template_[std::size_t(i)], radius_));
        count_progress();
        i = i + 1 == size ? 0 : i + 1;
    }
}

std::shared_ptr<Polygon> Bufferer::buffer_convex_ring(const Multi_path_impl& polygon, int ring)
{
    build_circle_template();
    auto result = std::make_shared<Polygon>(polygon.get_description());
    auto& out = static_cast<Multi_path_impl&>(*result->get_impl());
    const int start = polygon.get_path_start(ring);
    const int m = polygon.get_path_size(ring);
    out.reserve(m * (int(circle_template_.size()) / 10 + 4));
    const auto at = [&](int i) { return polygon.get_xy(start + i % m); };
    const auto left_normal = [&](const Point_2D& a, const Point_2D& b) {
        const Point_2D d = b - a;
        const double length = std::hypot(d.x, d.y);
        if (length == 0.0)
            throw_internal_error();
        return Point_2D(-d.y / length, d.x / length);
    };
    std::vector<Point_2D> points;
    for (int i = 0; i < m; ++i) {
        const Point_2D a = at(i);
        const Point_2D b = at(i + 1);
        const Point_2D n = left_normal(a, b);
        points.push_back(a + scaled(n, radius_));
        points.push_back(b + scaled(n, radius_));
        const Point_2D n_next = left_normal(b, at(i + 2));
        add_arc(points, b, b + scaled(n, radius_), b + scaled(n_next, radius_), false);
    }
    out.start_path(points.front());
    for (std::size_t i = 1; i < points.size(); ++i)
        out.line_to(points[i]);
    mark_simple(*result);
    return result;
}

namespace {

// Drops every vertex within the tolerance of the vertex kept before it,
// the ring taken cyclically.
void filter_close_points(std::vector<Point_2D>& ring, double tolerance)
{
    // In place: the kept vertices never overtake the one being looked at.
    const Distance_limit limit(tolerance);
    std::size_t kept = 0;
    for (std::size_t i = 0; i < ring.size(); ++i)
        if (kept == 0 || limit.farther(ring[kept - 1], ring[i]))
            ring[kept++] = ring[i];
    ring.resize(kept);
    while (ring.size() > 1 && limit.within(ring.back(), ring.front()))
        ring.pop_back();
}

} // namespace

int Bufferer::offset_path(const Multi_path_impl& source, int path, Multi_path_impl& target, bool reduce, int direction)
{
    const int start = source.get_path_start(path);
    std::vector<Point_2D> ring(std::size_t(source.get_path_size(path)));
    // A path without vertices has no position to draw a circle round: its
    // start is the next path's first vertex, or the end of the positions.
    if (ring.empty())
        return 1;
    source.query_coordinates_2D(ring.data(), int(ring.size()), start, source.get_path_end(path));
    return offset_ring(ring, target, reduce, direction);
}

int Bufferer::offset_ring(std::vector<Point_2D>& ring, Multi_path_impl& target, bool reduce, int direction)
{
    const Point_2D first_vertex = ring[0];
    if (build_offset_curve(ring, reduce, direction))
        store_offset_curve(target);
    else if (direction != -1)
        add_circle(target, first_vertex);
    return 1;
}

void Bufferer::store_offset_curve(Multi_path_impl& target) const
{
    target.insert_path(-1, curve_.data(), 0, int(curve_.size()), true);
    target.close_path(target.get_path_count() - 1);
}

bool Bufferer::build_offset_curve(std::vector<Point_2D>& ring, bool reduce, int direction)
{
    filter_close_points(ring, small_tolerance_);
    if (ring.size() < 2)
        return false;
    // Construction runs near the origin, for precision far from it.
    const Point_2D origin = ring[0];
    for (Point_2D& p : ring)
        p = p - origin;
    bool units_known = false;
    if (reduce) {
        units_known = reduce_path(ring, direction);
        if (ring.size() < 2)
            return false;
    }
    // Backward from the first vertex.
    if (direction == -1)
        std::reverse(ring.begin() + 1, ring.end());

    pieces_.clear();
    // A segment a vertex and, at most, two joins or an arc.
    pieces_.reserve(3 * ring.size());
    const std::size_t m = ring.size();
    const auto push = [&](const Point_2D& from, const Point_2D& to, int kind, int centre) {
        Offset_piece piece;
        piece.start = from;
        piece.end = to;
        piece.kind = kind;
        piece.centre = centre;
        piece.next = int(pieces_.size()) + 1;
        pieces_.push_back(piece);
    };
    // Edge i runs from vertex i to i + 1 of the ring as it now stands; the
    // reduction measured it from the vertex it started at in its own
    // traversal, which backward is the ring's vertex m - i before the
    // reversal above. Each is the same unit() of the same two points.
    const auto edge_unit = [&](std::size_t i) {
        if (!units_known)
            return unit(ring[(i + 1) % m] - ring[i]);
        return edge_units_[direction == -1 ? (m - i) % m : i];
    };
    Point_2D u_in = edge_unit(m - 1);
    Point_2D v = ring[0];
    Point_2D e_in = v + scaled(left_of(u_in), radius_);
    for (std::size_t i = 0; i < m; ++i) {
        const Point_2D w = ring[(i + 1) % m];
        const Point_2D u_out = edge_unit(i);
        const Point_2D s_out = v + scaled(left_of(u_out), radius_);
        const double cross = u_in.x * u_out.y - u_in.y * u_out.x;
        const double dot = u_in.x * u_out.x + u_in.y * u_out.y;
        // v is ring[i] here.
        if (cross < 0.0 || (cross == 0.0 && dot < 0.0)) {
            push(e_in, s_out, Offset_piece::arc, int(i));
        } else if (!(e_in == s_out)) {
            // The inside of a left turn: the join runs through the vertex.
            push(e_in, v, Offset_piece::join, -1);
            push(v, s_out, Offset_piece::join, -1);
        }
        const Point_2D e_out = w + scaled(left_of(u_out), radius_);
        push(s_out, e_out, Offset_piece::segment, -1);
        e_in = e_out;
        u_in = u_out;
        v = w;
    }
    pieces_.back().next = 0;

    curve_.clear();
    // A point a piece, but for the template points of the arcs: half as
    // many again covers a path whose bends take a few each, as a random
    // walk's do, which otherwise outgrew it near the end and was copied.
    curve_.reserve(pieces_.size() + pieces_.size() / 2);
    assemble_offset_curve(ring, curve_);
    // Back to where the path lies.
    for (Point_2D& p : curve_)
        p = p + origin;
    return true;
}

int Bufferer::resolve_piece_intersections()
{
    const int count = int(pieces_.size());
    int first = 0;
    for (int steps = 0; steps < count && pieces_[std::size_t(first)].kind != Offset_piece::segment
         && pieces_[std::size_t(first)].kind != Offset_piece::arc;
         ++steps)
        first = pieces_[std::size_t(first)].next;
    Offset_piece& start = pieces_[std::size_t(first)];
    if (start.kind != Offset_piece::segment && start.kind != Offset_piece::arc)
        return 0;
    int p = first;
    for (int guard = 0; guard <= count; ++guard) {
        int q = pieces_[std::size_t(p)].next;
        bool joins = false;
        while (pieces_[std::size_t(q)].kind == Offset_piece::join) {
            joins = true;
            q = pieces_[std::size_t(q)].next;
        }
        Offset_piece& a = pieces_[std::size_t(p)];
        Offset_piece& b = pieces_[std::size_t(q)];
        if (joins && a.kind == Offset_piece::segment && b.kind == Offset_piece::segment && p != q) {
            Point_2D crossing;
            if (offset_join_crossing(a.start, a.end, b.start, b.end, numeric_tolerance_, crossing)) {
                a.end = crossing;
                b.start = crossing;
                a.next = q;
            }
        }
        p = q;
        if (p == first)
            break;
    }
    return first;
}

void Bufferer::assemble_offset_curve(const std::vector<Point_2D>& ring, std::vector<Point_2D>& curve)
{
    const int first = resolve_piece_intersections();
    const Offset_piece& head = pieces_[std::size_t(first)];
    curve.push_back(head.start);
    int p = first;
    for (std::size_t guard = 0; guard <= pieces_.size(); ++guard) {
        const Offset_piece& piece = pieces_[std::size_t(p)];
        const bool closing = piece.next == first;
        if (piece.kind == Offset_piece::arc) {
            add_arc(
                curve, ring[std::size_t(piece.centre)], piece.start, piece.end, !closing || !(piece.end == head.start));
        } else if (piece.kind != Offset_piece::cut_out && !(closing && piece.end == head.start)) {
            curve.push_back(piece.end);
        }
        p = piece.next;
        if (p == first)
            break;
    }
}

bool Bufferer::reduce_path(std::vector<Point_2D>& ring, int direction)
{
    const int m = int(ring.size());
    if (m < 3)
        return false;
    edge_units_.resize(std::size_t(m));
    bool unchanged = true;
    // A cyclic list in the traversal direction.
    std::vector<int> next(static_cast<std::size_t>(m));
    std::vector<int> prev(static_cast<std::size_t>(m));
    // Neighbours by a wrap at the ends, not a division per vertex.
    for (int i = 0; i < m; ++i) {
        const int after = i + 1 == m ? 0 : i + 1;
        const int before = i == 0 ? m - 1 : i - 1;
        next[std::size_t(i)] = direction == -1 ? before : after;
        prev[std::size_t(i)] = direction == -1 ? after : before;
    }
    std::vector<char> removed(static_cast<std::size_t>(m), 0);
    const double r = radius_;
    const auto xy = [&](int i) { return ring[std::size_t(i)]; };
    const auto chord_ok = [&](int a, int b) {
        const double c = distance(xy(a), xy(b));
        return r * r - c * c / 4.0 > 0.0;
    };
    // The chord's length by a square root differs from hypot's by a few
    // units in the last place where nothing overflows or underflows, and
    // the test below worked from it by far less than these margins: it
    // settles the test but for a sliver around its limits, where hypot
    // settles it, at a fraction of hypot's cost on every vertex.
    const bool roots_usable = r * r > 1e-280 && r * r < 1e280;
    const double chord_below = 2.0 * r * (1.0 - 1e-9);
    const double chord_above = 2.0 * r * (1.0 + 1e-9);
    // 1 where swallowed gives true, -1 where false, 0 where left to hypot.
    const auto swallowed_by_roots = [&](const Point_2D& chord, const Point_2D& d) {
        const double c2 = chord.x * chord.x + chord.y * chord.y;
        if (!roots_usable || !(c2 > 1e-280 && c2 < 1e280))
            return 0;
        const double c = std::sqrt(c2);
        if (c > chord_above)
            return -1;
        if (!(c < chord_below))
            return 0;
        const double h = std::sqrt(r * r - c * c / 4.0);
        const Point_2D u(chord.x / c, chord.y / c);
        const double reach = d.x * u.y - d.y * u.x + h;
        const double margin = 1e-9 * (r + std::fabs(d.x) + std::fabs(d.y));
        return reach > r + margin ? 1 : reach < r - margin ? -1 : 0;
    };
    // V lies at least r - h right of A->B: outside the disc through A and
    // B whose centre is on the left.
    // One hypot gives the chord's length and its direction alike.
    const auto swallowed = [&](int v, int a, int b) {
        const Point_2D chord = xy(b) - xy(a);
        const int by_roots = swallowed_by_roots(chord, xy(v) - xy(a));
        if (by_roots != 0)
            return by_roots > 0;
        const double c = std::hypot(chord.x, chord.y);
        if (!(r * r - c * c / 4.0 > 0.0))
            return false;
        const double h = std::sqrt(r * r - c * c / 4.0);
        const Point_2D u = c == 0.0 ? Point_2D(1.0, 0.0) : Point_2D(chord.x / c, chord.y / c);
        const Point_2D d = xy(v) - xy(a);
        return d.x * u.y - d.y * u.x + h >= r;
    };
    const auto remove = [&](int i) {
        removed[std::size_t(i)] = 1;
        next[std::size_t(prev[std::size_t(i)])] = next[std::size_t(i)];
        prev[std::size_t(next[std::size_t(i)])] = prev[std::size_t(i)];
    };
    // Closes the run of k vertices between a and e: all but the one next to
    // e go, and that one moves to the chord's apex, or goes too when the
    // sagitta is below half the max deviation (within the walk). The offset
    // of the two edges through the apex meets beyond the arcs around a and e
    // by r (|apex - a| / (c / 2) - 1); a run whose apex would move the curve
    // by more than half the max deviation, or whose chord has no apex (2r or
    // more), stays as it is.
    const auto close_run = [&](int a, int e, int k, bool at_end) {
        if (!chord_ok(a, e))
            return;
        const double c = distance(xy(a), xy(e));
        const double sagitta = r - std::sqrt(r * r - c * c / 4.0);
        const bool keep_apex = at_end || sagitta > 0.5 * max_deviation_;
        if (keep_apex) {
            const double excess = c > 0.0 ? r * (std::hypot(c / 2.0, sagitta) / (c / 2.0) - 1.0) : r;
            if (excess > 0.5 * max_deviation_)
                return;
        }
        for (int j = 0; j < k - 1; ++j)
            remove(next[std::size_t(a)]);
        const int last = next[std::size_t(a)];
        if (keep_apex) {
            const Point_2D u = unit(xy(e) - xy(a));
            const Point_2D mid = scaled(xy(a) + xy(e), 0.5);
            ring[std::size_t(last)] = mid + scaled(Point_2D(u.y, -u.x), sagitta);
        } else {
            remove(last);
        }
    };

    int a = prev[0];
    int v = 0;
    int y = next[0];
    int k = 0;
    int e = -1;
    int advances = 0;
    const auto advance = [&]() {
        v = y;
        y = next[std::size_t(y)];
        ++advances;
    };
    // The direction of the edge last measured: on a plain step the outgoing
    // edge becomes the incoming one. A closed run moves vertices, so it
    // drops the cache.
    Point_2D measured;
    int measured_from = -1;
    int measured_to = -1;
    while (advances < m && a != y) {
        const Point_2D u1 = a == measured_from && v == measured_to ? measured : unit(xy(v) - xy(a));
        const Point_2D u2 = unit(xy(y) - xy(v));
        edge_units_[std::size_t(v)] = u2;
        measured = u2;
        measured_from = v;
        measured_to = y;
        const double cross = u1.x * u2.y - u1.y * u2.x;
        const double dot = u1.x * u2.x + u1.y * u2.y;
        const bool left_turn = cross > 0.0 || (cross == 0.0 && dot >= 0.0);
        if (left_turn && swallowed(v, a, y)) {
            // A run may move or remove vertices: the edges measured no
            // longer stand for the ring.
            unchanged = false;
            ++k;
            e = y;
            advance();
            continue;
        }
        if (k == 0) {
            a = v;
            advance();
            continue;
        }
        bool moved = false;
        int p = prev[std::size_t(a)];
        while (p != v && swallowed(a, p, e)) {
            ++k;
            a = p;
            moved = true;
            p = prev[std::size_t(a)];
        }
        if (p != v && p != y && swallowed(a, p, y) && swallowed(v, p, y)) {
            ++k;
            a = p;
            moved = true;
        }
        if (moved)
            continue;
        close_run(a, v, k, false);
        measured_from = -1;
        a = v;
        k = 0;
        advance();
    }
    if (k > 0)
        close_run(a, e, k, true);

    std::size_t kept = 0;
    for (int i = 0; i < m; ++i)
        if (!removed[std::size_t(i)])
            ring[kept++] = ring[std::size_t(i)];
    ring.resize(kept);
    filter_close_points(ring, small_tolerance_);
    // Without a run every vertex was looked at once, in turn, with its
    // outgoing edge measured.
    return unchanged && advances == m && ring.size() == std::size_t(m);
}

} // namespace Vexa_runtimecore::Geometry
