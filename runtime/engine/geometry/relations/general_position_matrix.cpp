#include "geometry/relations/general_position_matrix.h"

#include "geometry/base/Point_2D.h"
#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/relations/multipath_segments.h"

#include <algorithm>
#include <cmath>

namespace Vexa_runtimecore::Geometry {

namespace {

constexpr int limit = general_position_vertex_limit;
constexpr int F = -1;

// How many tolerances every deciding distance keeps. The graph clusters
// what lies within one tolerance and cracks segments that come within one;
// at this distance nothing can join, and the rounding of the tests below
// (a few units in the last place of the coordinates, far below one
// tolerance) cannot turn a sign.
constexpr double margin_factor = 16.0;

double cross(const Point_2D& u, const Point_2D& v)
{
    return u.x * v.y - u.y * v.x;
}

// A polygon's vertices with its segments, each named by its start vertex,
// copied once from the geometry: every test below reads them many times.
struct Rings
{
    int count = 0;
    int rings = 0;
    int ring_start[limit + 1];
    Point_2D xy[limit];
    // The vertex after each in its ring, where its segment ends.
    int next[limit];
    // Each segment's end minus start, its length, and the margin times its
    // length (what a cross product with the direction is measured against).
    Point_2D direction[limit];
    double length[limit];
    double reach[limit];
    double xmin[limit], ymin[limit], xmax[limit], ymax[limit];
};

// Rings of at least three vertices whose segments are all longer than the
// margin, straight, under the odd-even rule; false for anything else.
bool load(const Polygon& polygon, double margin, Rings& r)
{
    const Multi_path_impl& impl = multipath_impl(polygon);
    const int n = impl.get_point_count();
    if (n == 0 || n > limit || impl.get_fill_rule() != 0 || impl.get_curve_count() != 0)
        return false;
    r.count = n;
    r.rings = impl.get_path_count();
    for (int ring = 0; ring < r.rings; ++ring) {
        const int start = impl.get_path_start(ring);
        const int end = impl.get_path_end(ring);
        if (end - start < 3)
            return false;
        r.ring_start[ring] = start;
        for (int v = start; v < end; ++v) {
            r.xy[v] = impl.get_xy_unchecked(v);
            r.next[v] = v + 1 < end ? v + 1 : start;
        }
    }
    r.ring_start[r.rings] = n;
    for (int v = 0; v < n; ++v) {
        const Point_2D& p = r.xy[v];
        const Point_2D& q = r.xy[r.next[v]];
        const Point_2D d = q - p;
        const double length = std::sqrt(d.x * d.x + d.y * d.y);
        // Also false for a NaN.
        if (!(length > margin))
            return false;
        r.direction[v] = d;
        r.length[v] = length;
        r.reach[v] = margin * length;
        r.xmin[v] = std::fmin(p.x, q.x);
        r.xmax[v] = std::fmax(p.x, q.x);
        r.ymin[v] = std::fmin(p.y, q.y);
        r.ymax[v] = std::fmax(p.y, q.y);
    }
    return true;
}

// The envelopes of segment i of r and j of s lie more than the margin apart.
bool boxes_apart(const Rings& r, int i, const Rings& s, int j, double margin)
{
    return r.xmax[i] + margin < s.xmin[j] || s.xmax[j] + margin < r.xmin[i] || r.ymax[i] + margin < s.ymin[j]
        || s.ymax[j] + margin < r.ymin[i];
}

// The side of segment i's line where p lies beyond the margin: 1 left, -1
// right, 0 within the margin of the line.
int side(const Rings& r, int i, const Point_2D& p, double& raw)
{
    raw = cross(r.direction[i], p - r.xy[i]);
    return raw > r.reach[i] ? 1 : raw < -r.reach[i] ? -1 : 0;
}

// Both ends of segment j of s lie beyond the margin on one side of segment
// i's line: no point of the two segments comes within the margin.
bool beyond_line(const Rings& r, int i, const Rings& s, int j)
{
    double raw;
    const int start = side(r, i, s.xy[j], raw);
    return start != 0 && start == side(r, i, s.xy[s.next[j]], raw);
}

bool far_from_segment(const Rings& r, int i, const Point_2D& p, double margin)
{
    const Point_2D& d = r.direction[i];
    const Point_2D w = p - r.xy[i];
    const double along = d.x * w.x + d.y * w.y;
    if (along > 0.0 && along < r.length[i] * r.length[i])
        return std::fabs(cross(d, w)) > r.reach[i];
    const Point_2D offset = along <= 0.0 ? w : p - r.xy[r.next[i]];
    return offset.x * offset.x + offset.y * offset.y > margin * margin;
}

// Odd-even location of a point that lies beyond the margin of every segment
// of the rings [first, last): the cross product's sign cannot be wrong
// there. A vertex at the point's height counts as above it.
bool inside_rings(const Rings& r, int first, int last, const Point_2D& p)
{
    bool inside = false;
    for (int v = r.ring_start[first]; v < r.ring_start[last]; ++v) {
        const Point_2D& s = r.xy[v];
        const Point_2D& e = r.xy[r.next[v]];
        if ((s.y > p.y) != (e.y > p.y) && (cross(r.direction[v], p - s) > 0.0) == (e.y > s.y))
            inside = !inside;
    }
    return inside;
}

// Every two segments of the polygon keep the margin apart, but where they
// follow one another in a ring, and there neither far end comes near the
// other segment (no spike folds back).
bool rings_clear(const Rings& r, double margin)
{
    for (int i = 0; i < r.count; ++i) {
        for (int j = i + 1; j < r.count; ++j) {
            if (boxes_apart(r, i, r, j, margin))
                continue;
            if (r.next[i] == j || r.next[j] == i) {
                const bool j_follows = r.next[i] == j;
                const Point_2D& far_of_i = j_follows ? r.xy[i] : r.xy[r.next[i]];
                const Point_2D& far_of_j = j_follows ? r.xy[r.next[j]] : r.xy[j];
                if (!far_from_segment(r, i, far_of_j, margin) || !far_from_segment(r, j, far_of_i, margin))
                    return false;
            } else if (!beyond_line(r, i, r, j) && !beyond_line(r, j, r, i)) {
                return false;
            }
        }
    }
    return true;
}

// Each ring clockwise at even depth among the others and anticlockwise at
// odd depth, with an area well clear of zero: the orientation the graph
// takes a polygon's inside from then agrees with the odd-even rule.
bool rings_oriented_by_depth(const Rings& r, double margin)
{
    for (int ring = 0; ring < r.rings; ++ring) {
        const int start = r.ring_start[ring];
        const Point_2D& origin = r.xy[start];
        double twice_area = 0.0;
        double perimeter = 0.0;
        for (int v = start; v < r.ring_start[ring + 1]; ++v) {
            twice_area += cross(r.xy[v] - origin, r.xy[r.next[v]] - origin);
            perimeter += r.length[v];
        }
        if (!(std::fabs(twice_area) > 2.0 * margin * perimeter))
            return false;
        int depth = 0;
        for (int other = 0; other < r.rings; ++other)
            if (other != ring && inside_rings(r, other, other + 1, origin))
                ++depth;
        const bool clockwise = twice_area < 0.0;
        if (clockwise != (depth % 2 == 0))
            return false;
    }
    return true;
}

// The crossing point keeps the margin from every segment but the two that
// cross there: no third segment and no other crossing comes near.
bool crossing_alone(const Rings& a, int i, const Rings& b, int j, const Point_2D& at, double margin)
{
    for (int v = 0; v < a.count; ++v)
        if (v != i && !far_from_segment(a, v, at, margin))
            return false;
    for (int v = 0; v < b.count; ++v)
        if (v != j && !far_from_segment(b, v, at, margin))
            return false;
    return true;
}

// How the boundaries meet when the pair is in general position: 1 when
// they cross, 0 when they keep apart; -1 when anything comes within the
// margin.
int boundary_contacts(const Rings& a, const Rings& b, double margin)
{
    bool crossed = false;
    for (int i = 0; i < a.count; ++i) {
        for (int j = 0; j < b.count; ++j) {
            if (boxes_apart(a, i, b, j, margin))
                continue;
            double b_start, b_end, a_start, a_end;
            const int s0 = side(a, i, b.xy[j], b_start);
            const int s1 = side(a, i, b.xy[b.next[j]], b_end);
            if (s0 != 0 && s0 == s1)
                continue;
            const int r0 = side(b, j, a.xy[i], a_start);
            const int r1 = side(b, j, a.xy[a.next[i]], a_end);
            if (r0 != 0 && r0 == r1)
                continue;
            // Each segment's ends beyond the margin on both sides of the
            // other's line: a proper crossing.
            if (s0 == 0 || s1 == 0 || r0 == 0 || r1 == 0)
                return -1;
            const double t = b_start / (b_start - b_end);
            const Point_2D& from = b.xy[j];
            const Point_2D at(from.x + t * b.direction[j].x, from.y + t * b.direction[j].y);
            if (!crossing_alone(a, i, b, j, at, margin))
                return -1;
            crossed = true;
        }
    }
    return crossed ? 1 : 0;
}

// Where the rings of r lie against the polygon s when no boundaries meet.
void locate_rings(const Rings& r, const Rings& s, bool& some_inside, bool& some_outside)
{
    some_inside = false;
    some_outside = false;
    for (int ring = 0; ring < r.rings; ++ring) {
        if (inside_rings(s, 0, s.rings, r.xy[r.ring_start[ring]]))
            some_inside = true;
        else
            some_outside = true;
    }
}

} // namespace

bool general_position_matrix(const Polygon& a, const Polygon& b, double tolerance, int cells[9])
{
    const double margin = margin_factor * tolerance;
    Rings ra;
    Rings rb;
    if (!load(a, margin, ra) || !load(b, margin, rb))
        return false;
    const int contacts = boundary_contacts(ra, rb, margin);
    if (contacts == -1 || !rings_clear(ra, margin) || !rings_clear(rb, margin) || !rings_oriented_by_depth(ra, margin)
        || !rings_oriented_by_depth(rb, margin))
        return false;
    if (contacts == 1) {
        // Near a crossing all four quadrants meet and each boundary passes
        // through the other polygon's inside and outside; the boundaries
        // share the crossing points only.
        const int crossing[9] = { 2, 1, 2, 1, 0, 1, 2, 1, 2 };
        std::copy(crossing, crossing + 9, cells);
        return true;
    }
    // Apart, each ring lies wholly on one side of the other boundary. An
    // interior meets the other's interior (or exterior) exactly where some
    // ring of either lies across from it, as a ring has the inside of its
    // polygon on one side only.
    bool a_in, a_out, b_in, b_out;
    locate_rings(ra, rb, a_in, a_out);
    locate_rings(rb, ra, b_in, b_out);
    cells[0] = a_in || b_in ? 2 : F;
    cells[1] = b_in ? 1 : F;
    cells[2] = a_out || b_in ? 2 : F;
    cells[3] = a_in ? 1 : F;
    cells[4] = F;
    cells[5] = a_out ? 1 : F;
    cells[6] = a_in || b_out ? 2 : F;
    cells[7] = b_out ? 1 : F;
    cells[8] = 2;
    return true;
}

} // namespace Vexa_runtimecore::Geometry
