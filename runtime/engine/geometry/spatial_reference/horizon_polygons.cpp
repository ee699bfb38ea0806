/*
 * Turns the engine's horizon lists into polygons, one function for the geographic region and one
 * for the projected region. Entry 0 steers both: its count gives the length of the list, and its
 * kind decides between a box around its points and the polygon rings. A null or empty list gives
 * an empty polygon.
 */
#include "geometry/spatial_reference/horizon_polygons.h"

#include "geometry/math/math_constants.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/spatial_reference/unite_polygons.h"
#include "projection/projecting/pe_horizon.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Vexa_runtimecore::Geometry {

namespace {

// Starts inside out, so the first point sets all four sides and a box that met no point fails the
// order test in add_box.
struct Box
{
    double xmin = std::numeric_limits<double>::infinity();
    double ymin = std::numeric_limits<double>::infinity();
    double xmax = -std::numeric_limits<double>::infinity();
    double ymax = -std::numeric_limits<double>::infinity();
};

Box box_of(const pe_horizon& entry)
{
    Box box;
    for (int i = 0; i < entry.npoints; ++i) {
        box.xmin = std::min(box.xmin, entry.points[2 * i]);
        box.ymin = std::min(box.ymin, entry.points[2 * i + 1]);
        box.xmax = std::max(box.xmax, entry.points[2 * i]);
        box.ymax = std::max(box.ymax, entry.points[2 * i + 1]);
    }
    return box;
}

void add_box(Polygon& polygon, const Box& box)
{
    // Written as a negated test so that NaN sides are rejected along with an empty box.
    if (!(box.xmin <= box.xmax && box.ymin <= box.ymax))
        return;
    polygon.start_path(box.xmin, box.ymin);
    polygon.line_to(box.xmin, box.ymax);
    polygon.line_to(box.xmax, box.ymax);
    polygon.line_to(box.xmax, box.ymin);
}

// The points that split the edge from (x0, y0) to (x1, y1) into equal parts
// no longer than max_segment, without its ends.
void add_intermediate_points(Polygon& polygon, double x0, double y0, double x1, double y1, double max_segment)
{
    if (max_segment <= 0)
        return;
    const double parts = std::ceil(std::hypot(x1 - x0, y1 - y0) / max_segment);
    // The negated test also stops NaN, and an infinite count must not reach the conversion to int.
    // An edge of length 10 with max_segment 3 gives 4 parts, so points are added at 2.5, 5 and
    // 7.5.
    if (!(parts > 1) || !std::isfinite(parts))
        return;
    const int n = static_cast<int>(parts);
    for (int k = 1; k < n; ++k)
        polygon.line_to(x0 + (x1 - x0) * k / n, y0 + (y1 - y0) * k / n);
}

void add_ring(Polygon& polygon, const pe_horizon& entry, double max_segment)
{
    if (entry.npoints < 3)
        return;
    const double* p = entry.points;
    polygon.start_path(p[0], p[1]);
    for (int i = 1; i < entry.npoints; ++i) {
        add_intermediate_points(polygon, p[2 * i - 2], p[2 * i - 1], p[2 * i], p[2 * i + 1], max_segment);
        polygon.line_to(p[2 * i], p[2 * i + 1]);
    }
    // The edge back to the first point is left to the polygon's own closing, so only its inner
    // points are added. If the ring repeats its first point at the end, that edge has length 0 and
    // adds nothing.
    const int last = entry.npoints - 1;
    add_intermediate_points(polygon, p[2 * last], p[2 * last + 1], p[0], p[1], max_segment);
}

void add_densified_box(Polygon& polygon, const Box& box, double max_segment)
{
    if (max_segment <= 0 || !(box.xmin <= box.xmax && box.ymin <= box.ymax)) {
        add_box(polygon, box);
        return;
    }
    const double corners[] = { box.xmin, box.ymin, box.xmin, box.ymax, box.xmax, box.ymax, box.xmax, box.ymin };
    // The corners are wrapped as a horizon entry so that add_ring can split the box edges too. The
    // const_cast holds because add_ring only reads the points.
    pe_horizon ring {};
    ring.npoints = 4;
    ring.points = const_cast<double*>(corners);
    add_ring(polygon, ring, max_segment);
}

} // namespace

std::shared_ptr<Polygon> gcs_horizon_polygon(const pe_horizon* horizon, double u, bool merge_rings)
{
    auto polygon = std::make_shared<Polygon>();
    if (horizon == nullptr || horizon[0].count < 1)
        return polygon;
    if (horizon[0].kind != PE_HORIZON_ENVELOPE) {
        for (int i = 0; i < horizon[0].count; ++i) {
            if (horizon[i].kind != PE_HORIZON_POLYGON)
                continue;
            if (!merge_rings) {
                add_ring(*polygon, horizon[i], 0);
                continue;
            }
            // Rings of one polygon that overlap would cancel where they
            // meet; united, their common part belongs to the region once.
            auto ring = std::make_shared<Polygon>();
            add_ring(*ring, horizon[i], 0);
            // The first ring is taken as it is, and each later one is united with the result so
            // far.
            polygon = polygon->is_empty() ? ring : unite_polygons(polygon, ring);
        }
        return polygon;
    }
    Box box = box_of(horizon[0]);
    // About 1.1e-12 degree in the units of u. A top or bottom this close to a pole is set exactly
    // on it, so rounding leaves no sliver outside the region.
    const double t = 2e-7 * 180 * u / pi * 1e-7;
    if (std::fabs(box.ymax - 90 * u) <= t)
        box.ymax = 90 * u;
    if (std::fabs(box.ymin + 90 * u) <= t)
        box.ymin = -90 * u;
    // With u = 1, a box from -180 to 180 stays as it is, while one from -200 to 200 becomes -400
    // to 1400.
    if (box.xmax - box.xmin > 370 * u) {
        box.xmin = -400 * u;
        box.xmax = 1400 * u;
    }
    add_box(*polygon, box);
    return polygon;
}

std::shared_ptr<Polygon> projected_horizon_polygon(const pe_horizon* horizon, double max_segment)
{
    auto polygon = std::make_shared<Polygon>();
    if (horizon == nullptr || horizon[0].count < 1)
        return polygon;
    if (horizon[0].kind != PE_HORIZON_ENVELOPE) {
        // Searches from the end, so entries of other kinds after the last ring are passed over.
        for (int i = horizon[0].count - 1; i >= 0; --i) {
            if (horizon[i].kind == PE_HORIZON_POLYGON) {
                add_ring(*polygon, horizon[i], max_segment);
                break;
            }
        }
        return polygon;
    }
    add_densified_box(*polygon, box_of(horizon[0]), max_segment);
    return polygon;
}

} // namespace Vexa_runtimecore::Geometry
