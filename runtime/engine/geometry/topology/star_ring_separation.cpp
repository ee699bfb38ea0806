#include "geometry/topology/star_ring_separation.h"

#include "geometry/topology/ring_segment_separation.h"
#include "geometry/topology/segment_separation.h"

#include <algorithm>
#include <cmath>

namespace Vexa_runtimecore::Geometry {

namespace {

double star_cross(const Point_2D& a, const Point_2D& b)
{
    return a.x * b.y - a.y * b.x;
}

double star_dot(const Point_2D& a, const Point_2D& b)
{
    return a.x * b.x + a.y * b.y;
}

// A half-plane n . c <= h of candidate centres.
struct Half_plane
{
    Point_2D n;
    double h;
};

// A point of every half-plane, found by the randomised incremental linear
// program (Seidel's) that pushes it as far as it goes in one direction;
// false when the incremental solution finds none. The first four
// half-planes must bound the plane, so that every line meets them in a
// bounded interval. Its rounding only costs the proof that uses it: the
// point found is checked on its own.
bool common_point(const std::vector<Half_plane>& planes, Point_2D& c)
{
    const Point_2D direction(1.0, 0.6180339887498949);
    const auto inside = [&](const Half_plane& p, const Point_2D& q) {
        return p.n.x * q.x + p.n.y * q.y <= p.h + 1e-12 * std::fabs(p.h);
    };
    // The corner of the bounding four farthest along the direction.
    c = Point_2D(planes[0].h / planes[0].n.x, planes[2].h / planes[2].n.y);
    for (std::size_t i = 4; i < planes.size(); ++i) {
        const Half_plane& p = planes[i];
        if (inside(p, c))
            continue;
        const double length2 = p.n.x * p.n.x + p.n.y * p.n.y;
        if (!(length2 > 0.0))
            return false;
        const Point_2D origin(p.n.x * p.h / length2, p.n.y * p.h / length2);
        const Point_2D along(-p.n.y, p.n.x);
        double low = -INFINITY;
        double high = INFINITY;
        for (std::size_t j = 0; j < i; ++j) {
            const Half_plane& q = planes[j];
            const double rate = q.n.x * along.x + q.n.y * along.y;
            const double room = q.h - (q.n.x * origin.x + q.n.y * origin.y);
            if (rate > 0.0)
                high = std::min(high, room / rate);
            else if (rate < 0.0)
                low = std::max(low, room / rate);
            else if (room < 0.0)
                return false;
        }
        if (!(low <= high) || !std::isfinite(low) || !std::isfinite(high))
            return false;
        const double t = direction.x * along.x + direction.y * along.y > 0.0 ? high : low;
        c = Point_2D(origin.x + t * along.x, origin.y + t * along.y);
    }
    return true;
}

} // namespace

bool star_ring_clearly_apart(const std::vector<Point_2D>& ring, double reach)
{
    const std::size_t n = ring.size();
    if (n < 3 || !(reach >= 0.0) || !std::isfinite(reach))
        return false;
    double xmin = INFINITY;
    double xmax = -INFINITY;
    double ymin = INFINITY;
    double ymax = -INFINITY;
    for (const Point_2D& p : ring) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y))
            return false;
        xmin = std::min(xmin, p.x);
        xmax = std::max(xmax, p.x);
        ymin = std::min(ymin, p.y);
        ymax = std::max(ymax, p.y);
    }
    // Worked relative to the middle, so that the products below keep the
    // digits of the ring's size rather than of its place.
    const Point_2D middle((xmin + xmax) / 2.0, (ymin + ymax) / 2.0);
    std::vector<Point_2D> v(n);
    for (std::size_t i = 0; i < n; ++i)
        v[i] = ring[i] - middle;
    const double size = std::max(xmax - xmin, ymax - ymin);
    if (!(size > 0.0))
        return false;

    // Centres that see every edge turn clockwise, at least margin from
    // its line: cross(a - c, b - c) = cross(a, b) + cross(b - a, c) <= -margin |b - a|.
    // The candidate sets of several margins are tried, widest first, so
    // that the centre found keeps its distance from the edges.
    std::vector<Half_plane> planes;
    planes.reserve(n + 4);
    std::vector<std::size_t> order(n);
    for (std::size_t i = 0; i < n; ++i)
        order[i] = i;
    // A fixed shuffle: the linear program's expected linear time needs the
    // edges in random order, the same on every run.
    unsigned state = 0x9E3779B9u;
    for (std::size_t i = n - 1; i > 0; --i) {
        state = state * 1664525u + 1013904223u;
        std::swap(order[i], order[state % (i + 1)]);
    }
    Point_2D c;
    bool found = false;
    for (double margin = 0.25 * size; !found && margin > 1e-6 * size; margin *= 0.2) {
        planes.clear();
        planes.push_back({ Point_2D(1.0, 0.0), size });
        planes.push_back({ Point_2D(-1.0, 0.0), size });
        planes.push_back({ Point_2D(0.0, 1.0), size });
        planes.push_back({ Point_2D(0.0, -1.0), size });
        for (const std::size_t i : order) {
            const Point_2D& a = v[i];
            const Point_2D& b = v[(i + 1) % n];
            const Point_2D d = b - a;
            planes.push_back({ Point_2D(-d.y, d.x), -star_cross(a, b) - margin * std::sqrt(star_dot(d, d)) });
        }
        found = common_point(planes, c);
    }
    if (!found)
        return false;

    // The proof, from the centre alone: every vertex seen from c turns
    // clockwise from the one before, by less than half a round, and the
    // turns add up to one round (the view crosses the ray right of c
    // downwards once), so each segment keeps to its own wedge of the round.
    // Two segments that are not neighbours have a whole wedge between them
    // on either side, so their points are at least the narrowest wedge's
    // angle apart as seen from c, and they lie no nearer c than rho: they
    // are at least rho sin(min(angle, pi/2)) apart. A wedge of a quarter
    // round or more counts as a quarter: its sine is taken as 1.
    int rounds = 0;
    double narrowest_sine = 1.0;
    double rho = INFINITY;
    for (std::size_t i = 0; i < n; ++i) {
        const Point_2D a = v[i] - c;
        const Point_2D b = v[(i + 1) % n] - c;
        const double cr = star_cross(a, b);
        const double lengths = std::sqrt(star_dot(a, a) * star_dot(b, b));
        if (!(cr < -1e-9 * lengths))
            return false;
        if (a.y >= 0.0 && b.y < 0.0)
            ++rounds;
        if (star_dot(a, b) > 0.0)
            narrowest_sine = std::min(narrowest_sine, -cr / lengths);
        rho = std::min(rho, std::sqrt(squared_distance_to_segment(c, v[i], v[(i + 1) % n])));
    }
    if (rounds != 1)
        return false;
    const double apart = rho * narrowest_sine;
    // Half as much again for the rounding of the centre's view.
    if (!(apart > 1.5 * reach))
        return false;
    const double reach2 = reach * reach;
    for (std::size_t i = 0; i < n; ++i)
        if (!neighbours_apart(ring[i], ring[(i + 1) % n], ring[(i + 2) % n], reach2))
            return false;
    return true;
}

} // namespace Vexa_runtimecore::Geometry
