/*
 * Decides with GEOS whether engine results and an expected text describe the same geometry, and
 * writes the reason into why when they do not. For overlays both sides are flattened into single
 * points, lines and polygons, sorted by dimension and compared one dimension at a time: points by
 * distance, areas by their symmetric difference, lines by the length of each that strays from the
 * other. Buffers take a looser route through area and boundary distance. A Geos_store made after
 * the context owns the GEOS geometries of one comparison, while the atom lists only borrow
 * pointers into them.
 */
#include "geometry/xml_runner/point_set_comparison.h"

#include "geometry/model/Geometry.h"
#include "support/Geos_context.h"
#include "support/geos_shapes.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <stdexcept>
#include <utility>
#include <vector>

using namespace Vexa_runtimecore::Geometry;
using Vexa_runtimecore::Geometry::Testing::Geos_context;
using Vexa_runtimecore::Geometry::Testing::to_geos;

namespace {

// A share of the larger area when areas are compared, but a plain distance in coordinate units
// when points are.
constexpr double relative_tolerance = 1e-9;
// Lines are the same within 1e-12 of the extent: computed split points may
// lie a unit in the last place off the peer's.
constexpr double line_tolerance = 1e-12;

// Owns the GEOS geometries made along one comparison.
class Geos_store
{
public:
    explicit Geos_store(GEOSContextHandle_t context)
        : context_(context)
    { }
    // Needs the context still alive, so a store has to be declared after the Geos_context it uses:
    // locals are destroyed in reverse order.
    ~Geos_store()
    {
        for (GEOSGeometry* g : owned_)
            GEOSGeom_destroy_r(context_, g);
    }
    // A copy would hold the same pointers and destroy each geometry a second time.
    Geos_store(const Geos_store&) = delete;
    Geos_store& operator=(const Geos_store&) = delete;

    // Takes ownership of g and returns it, so a GEOS call can be wrapped in place. GEOS reports
    // failure by a null geometry, which becomes an exception here instead of reaching the next
    // call.
    GEOSGeometry* keep(GEOSGeometry* g)
    {
        if (!g)
            throw std::runtime_error("GEOS failed on a result");
        owned_.push_back(g);
        return g;
    }

private:
    GEOSContextHandle_t context_;
    std::vector<GEOSGeometry*> owned_;
};

// The non-empty points, lines and polygons a geometry is made of.
void flatten(GEOSContextHandle_t context, const GEOSGeometry* g, std::vector<const GEOSGeometry*>& atoms)
{
    // Empties leave no atom, which is why an empty geometry of one type matches an empty one of
    // another.
    if (GEOSisEmpty_r(context, g) == 1)
        return;
    const int type = GEOSGeomTypeId_r(context, g);
    // GEOS numbers points, line strings, rings and polygons below GEOS_MULTIPOINT. From there on
    // come types with members, which may themselves be collections, hence the recursion.
    if (type >= GEOS_MULTIPOINT) {
        for (int i = 0, n = GEOSGetNumGeometries_r(context, g); i < n; ++i)
            flatten(context, GEOSGetGeometryN_r(context, g, i), atoms);
        return;
    }
    // Borrowed: a member belongs to its parent geometry, so atoms must not be destroyed and are
    // valid only while the parent is.
    atoms.push_back(g);
}

std::vector<const GEOSGeometry*> of_dimension(
    GEOSContextHandle_t context, const std::vector<const GEOSGeometry*>& atoms, int dimension)
{
    std::vector<const GEOSGeometry*> chosen;
    for (const GEOSGeometry* g : atoms)
        if (GEOSGeom_getDimensions_r(context, g) == dimension)
            chosen.push_back(g);
    return chosen;
}

// The point set of the atoms, noded and merged.
GEOSGeometry* united(GEOSContextHandle_t context, Geos_store& store, const std::vector<const GEOSGeometry*>& atoms)
{
    // The new collection takes ownership of its members, while the atoms still belong to their
    // parents, so it has to be given clones.
    std::vector<GEOSGeometry*> clones;
    for (const GEOSGeometry* g : atoms)
        clones.push_back(GEOSGeom_clone_r(context, g));
    GEOSGeometry* collection = store.keep(
        GEOSGeom_createCollection_r(context, GEOS_GEOMETRYCOLLECTION, clones.data(), unsigned(clones.size())));
    // The union counts overlapping parts once and removes the effect of how a side was split.
    // Without atoms it is an empty geometry, so the whole of the other side shows up as mismatch.
    return store.keep(GEOSUnaryUnion_r(context, collection));
}

bool near_some(GEOSContextHandle_t context, const GEOSGeometry* point, const std::vector<const GEOSGeometry*>& others)
{
    double x = 0, y = 0;
    GEOSGeomGetX_r(context, point, &x);
    GEOSGeomGetY_r(context, point, &y);
    // With no others this is false, so points present on one side alone are reported as a
    // difference.
    return std::any_of(others.begin(), others.end(), [&](const GEOSGeometry* other) {
        double ox = 0, oy = 0;
        GEOSGeomGetX_r(context, other, &ox);
        GEOSGeomGetY_r(context, other, &oy);
        return std::hypot(x - ox, y - oy) <= relative_tolerance;
    });
}

// Checks both directions, since one alone would accept a subset. The numbers of points are not
// compared: a point given twice matches the same point given once.
bool same_points(GEOSContextHandle_t context, const std::vector<const GEOSGeometry*>& ours,
    const std::vector<const GEOSGeometry*>& expected, std::string& why)
{
    for (const GEOSGeometry* p : ours)
        if (!near_some(context, p, expected)) {
            why = "a point of the result is not expected";
            return false;
        }
    for (const GEOSGeometry* p : expected)
        if (!near_some(context, p, ours)) {
            why = "an expected point is missing";
            return false;
        }
    return true;
}

// The larger of width and height over both bounding boxes: a box 8 wide and 3 high gives 8. Empty
// geometries have no bounds and are passed over, so two empties give 0.
double extent_of(GEOSContextHandle_t context, const GEOSGeometry* a, const GEOSGeometry* b)
{
    double size = 0;
    for (const GEOSGeometry* g : { a, b }) {
        if (GEOSisEmpty_r(context, g) == 1)
            continue;
        double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
        GEOSGeom_getXMin_r(context, g, &xmin);
        GEOSGeom_getXMax_r(context, g, &xmax);
        GEOSGeom_getYMin_r(context, g, &ymin);
        GEOSGeom_getYMax_r(context, g, &ymax);
        size = std::max({ size, xmax - xmin, ymax - ymin });
    }
    return size;
}

struct Segment_2D
{
    double x0, y0, x1, y1;
};

// The segments of every line of a line or a collection of lines.
std::vector<Segment_2D> segments_of(GEOSContextHandle_t context, const GEOSGeometry* g)
{
    std::vector<const GEOSGeometry*> lines;
    flatten(context, g, lines);
    std::vector<Segment_2D> segments;
    for (const GEOSGeometry* line : lines) {
        const GEOSCoordSequence* points = GEOSGeom_getCoordSeq_r(context, line);
        unsigned int n = 0;
        GEOSCoordSeq_getSize_r(context, points, &n);
        double x = 0, y = 0;
        for (unsigned int i = 0; i < n; ++i) {
            // x and y still hold the previous vertex here and must be saved before the next read
            // overwrites them. A line of n vertices gives n - 1 segments.
            double px = x, py = y;
            GEOSCoordSeq_getXY_r(context, points, i, &x, &y);
            if (i > 0)
                segments.push_back({ px, py, x, y });
        }
    }
    return segments;
}

// Parameters [first, last] of the line s(u) = p + u d within r of the point
// c; false when it passes farther.
bool within_point(
    double px, double py, double dx, double dy, double cx, double cy, double r, double& first, double& last)
{
    // Solves |p + u d - c|² = r² as a u² + 2 b u + c = 0, with the factor 2 cancelled from the
    // root formula. For p = (0, 0), d = (10, 0), centre (4, 0) and r = 1: a = 100, b = -40, c =
    // 15, the discriminant is 100, and the interval is [0.3, 0.5].
    const double a = dx * dx + dy * dy;
    const double b = dx * (px - cx) + dy * (py - cy);
    const double c = (px - cx) * (px - cx) + (py - cy) * (py - cy) - r * r;
    const double discriminant = b * b - a * c;
    // A segment of zero length has a = 0 and also a discriminant of 0, so it needs its own test to
    // avoid dividing by 0.
    if (a == 0 || discriminant < 0)
        return false;
    const double root = std::sqrt(discriminant);
    // Not limited to [0, 1]; within_segment clips after it has joined all the pieces.
    first = (-b - root) / a;
    last = (-b + root) / a;
    return true;
}

// The part of s within r of t, as parameters along s: the segments' points
// within r of t form a convex capsule (a band along t and the two discs at
// its ends), which the line of s meets in one interval.
bool within_segment(const Segment_2D& s, const Segment_2D& t, double r, double& first, double& last)
{
    const double dx = s.x1 - s.x0, dy = s.y1 - s.y0;
    // Starts as an empty interval, first above last, which each hit widens. The hits can be merged
    // by min and max because the capsule is convex: together they form one interval without a gap.
    // A hit wholly outside [0, 1] shrinks to a single end point and covers no length.
    first = 1;
    last = 0;
    double lo = 0, hi = 0;
    for (const auto& [cx, cy] : { std::pair(t.x0, t.y0), std::pair(t.x1, t.y1) })
        if (within_point(s.x0, s.y0, dx, dy, cx, cy, r, lo, hi)) {
            first = std::min(first, lo);
            last = std::max(last, hi);
        }
    // The band: along t's direction within [0, length], across it within r.
    const double tx = t.x1 - t.x0, ty = t.y1 - t.y0;
    const double length = std::hypot(tx, ty);
    // When t is a single point it has no direction, and the discs alone describe the capsule.
    if (length > 0) {
        const double ux = tx / length, uy = ty / length;
        lo = -HUGE_VAL;
        hi = HUGE_VAL;
        bool meets = true;
        // Narrows [lo, hi] to the u for which start + rate * u lies in [min, max]. With rate 0 the
        // value never changes, so the slab holds either the whole line or none of it. A negative
        // rate gives the bounds in reverse, hence the swap.
        const auto clip = [&](double start, double rate, double min, double max) {
            if (rate == 0) {
                meets = meets && start >= min && start <= max;
                return;
            }
            double a = (min - start) / rate, b = (max - start) / rate;
            if (a > b)
                std::swap(a, b);
            lo = std::max(lo, a);
            hi = std::min(hi, b);
        };
        // The position of s relative to t, first along t and then across it. Take s from (2, 0) to
        // (12, 0), t from (0, 0) to (10, 0) and r = 1. The band gives [-0.2, 0.8], the discs
        // [-0.3, -0.1] and [0.7, 0.9], and the joined and clipped result is [0, 0.9]: s is covered
        // up to x = 11, one beyond t's end.
        clip((s.x0 - t.x0) * ux + (s.y0 - t.y0) * uy, dx * ux + dy * uy, 0, length);
        clip(-(s.x0 - t.x0) * uy + (s.y0 - t.y0) * ux, -dx * uy + dy * ux, -r, r);
        if (meets && lo <= hi) {
            first = std::min(first, lo);
            last = std::max(last, hi);
        }
    }
    first = std::max(first, 0.0);
    last = std::min(last, 1.0);
    return first <= last;
}

// The length of the lines a lying farther than r from the lines b.
double length_beyond(const std::vector<Segment_2D>& a, const std::vector<Segment_2D>& b, double r)
{
    double beyond = 0;
    std::vector<std::pair<double, double>> covered;
    for (const Segment_2D& s : a) {
        covered.clear();
        for (const Segment_2D& t : b) {
            // Bounding boxes more than r apart in x or y cannot come within r, so these pairs are
            // dropped before the costlier test without changing the result.
            if (std::min(s.x0, s.x1) > std::max(t.x0, t.x1) + r || std::max(s.x0, s.x1) < std::min(t.x0, t.x1) - r
                || std::min(s.y0, s.y1) > std::max(t.y0, t.y1) + r || std::max(s.y0, s.y1) < std::min(t.y0, t.y1) - r)
                continue;
            double first = 0, last = 0;
            if (within_segment(s, t, r, first, last))
                covered.emplace_back(first, last);
        }
        // The sweep below needs the intervals by rising start, otherwise a later one could fill a
        // gap already counted.
        std::sort(covered.begin(), covered.end());
        double reached = 0;
        double open = 0;
        // Adds the gaps between covered stretches. For [0, 0.3], [0.2, 0.5] and [0.7, 1] only 0.5
        // to 0.7 is open, so a segment of length 10 adds 2.
        for (const auto& [first, last] : covered) {
            if (first > reached)
                open += first - reached;
            reached = std::max(reached, last);
        }
        // The tail after the last interval. A segment that nothing covers has reached = 0 and
        // counts in full.
        open += std::max(0.0, 1 - reached);
        beyond += open * std::hypot(s.x1 - s.x0, s.y1 - s.y0);
    }
    return beyond;
}

bool same_set(GEOSContextHandle_t context, Geos_store& store, const std::vector<const GEOSGeometry*>& ours,
    const std::vector<const GEOSGeometry*>& expected, int dimension, std::string& why)
{
    // Merged first, so that parts which overlap or are split differently on the two sides are not
    // counted twice.
    GEOSGeometry* a = united(context, store, ours);
    GEOSGeometry* b = united(context, store, expected);
    double mismatch = 0;
    double scale = 0;
    double tolerance = relative_tolerance;
    if (dimension == 2) {
        double area_a = 0, area_b = 0;
        GEOSArea_r(context, store.keep(GEOSSymDifference_r(context, a, b)), &mismatch);
        GEOSArea_r(context, a, &area_a);
        GEOSArea_r(context, b, &area_b);
        scale = std::max(area_a, area_b);
    } else {
        // A symmetric difference of lines one unit in the last place apart
        // is nearly their whole length: the two are not collinear, so
        // nothing of them cancels. What counts is the length of each lying
        // farther from the other than the tolerance.
        // Relative to the coordinates' magnitude, where their units in the
        // last place lie, or to the extent where that is larger.
        const auto ours_segments = segments_of(context, a);
        const auto expected_segments = segments_of(context, b);
        scale = extent_of(context, a, b);
        // Coordinates near 1000000 make the scale 1e6 even for a line of length 1, and the allowed
        // distance 1e-6 rather than 1e-12.
        for (const auto* segments : { &ours_segments, &expected_segments })
            for (const Segment_2D& segment : *segments)
                scale = std::max({ scale, std::fabs(segment.x0), std::fabs(segment.y0), std::fabs(segment.x1),
                    std::fabs(segment.y1) });
        tolerance = line_tolerance;
        const double distance = line_tolerance * scale;
        // Both directions are needed: a piece missing from our lines adds nothing to the first
        // sum, since what remains lies on the expected line, and shows in the second.
        mismatch = length_beyond(ours_segments, expected_segments, distance)
            + length_beyond(expected_segments, ours_segments, distance);
    }
    if (mismatch <= tolerance * scale)
        return true;
    char number[32];
    why = std::string(dimension == 2 ? "the areas differ by " : "the lines differ by ")
        + std::string(
            number, std::to_chars(number, number + sizeof number, mismatch, std::chars_format::general, 8).ptr);
    return false;
}

// The peer's cases give some results as hex WKB, with or without a spatial
// reference id, which GEOS's WKB reader takes.
GEOSGeometry* read_expected(GEOSContextHandle_t context, const std::string& text)
{
    // WKT begins with a type name holding letters outside A to F, so it cannot pass as hex. One
    // blank or line break makes a text non-hex, and an empty text goes to the WKT reader.
    const bool hex = !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return std::isxdigit(static_cast<unsigned char>(c)) != 0;
    });
    if (hex) {
        GEOSWKBReader* reader = GEOSWKBReader_create_r(context);
        GEOSGeometry* g = GEOSWKBReader_readHEX_r(
            context, reader, reinterpret_cast<const unsigned char*>(text.data()), text.size());
        GEOSWKBReader_destroy_r(context, reader);
        // Null when the text cannot be read; otherwise the caller owns the geometry, which
        // outlives the reader.
        return g;
    }
    GEOSWKTReader* reader = GEOSWKTReader_create_r(context);
    GEOSGeometry* g = GEOSWKTReader_read_r(context, reader, text.c_str());
    GEOSWKTReader_destroy_r(context, reader);
    return g;
}

} // namespace

bool same_point_set(
    const std::vector<std::shared_ptr<Geometry>>& parts, const std::string& expected_wkt, std::string& why)
{
    Geos_context geos;
    GEOSContextHandle_t context = geos.get();
    Geos_store store(context);
    GEOSGeometry* expected = read_expected(context, expected_wkt);
    // Checked before keep(), whose message would blame a failed GEOS result instead of the
    // expected text.
    if (!expected)
        throw std::runtime_error("GEOS cannot read the expected result");
    store.keep(expected);
    std::vector<const GEOSGeometry*> expected_atoms;
    flatten(context, expected, expected_atoms);
    std::vector<const GEOSGeometry*> our_atoms;
    for (const auto& part : parts)
        if (part)
            flatten(context, store.keep(to_geos(context, *part)), our_atoms);

    // A surplus in one dimension cannot make up for a lack in another: a polygon where a line is
    // expected fails at dimension 1. The first dimension that differs ends the comparison and
    // supplies why.
    for (int dimension = 0; dimension <= 2; ++dimension) {
        const auto ours = of_dimension(context, our_atoms, dimension);
        const auto wanted = of_dimension(context, expected_atoms, dimension);
        if (ours.empty() && wanted.empty())
            continue;
        const bool same = dimension == 0 ? same_points(context, ours, wanted, why)
                                         : same_set(context, store, ours, wanted, dimension, why);
        if (!same)
            return false;
    }
    return true;
}

bool same_buffer_area(
    const Geometry& area, double distance, int circle_vertices, const std::string& expected_wkt, std::string& why)
{
    Geos_context geos;
    GEOSContextHandle_t context = geos.get();
    Geos_store store(context);
    GEOSGeometry* expected = read_expected(context, expected_wkt);
    if (!expected)
        throw std::runtime_error("GEOS cannot read the expected result");
    store.keep(expected);
    GEOSGeometry* ours = store.keep(to_geos(context, area));
    const bool expected_empty = GEOSisEmpty_r(context, expected) == 1;
    // Settled first, as the rules below need a real area and boundary on both sides.
    if (expected_empty || GEOSisEmpty_r(context, ours) == 1) {
        if (expected_empty == (GEOSisEmpty_r(context, ours) == 1))
            return true;
        why = expected_empty ? "the result is not empty" : "the result is empty";
        return false;
    }
    double expected_area = 0;
    double mismatch = 0;
    GEOSArea_r(context, expected, &expected_area);
    GEOSArea_r(context, store.keep(GEOSSymDifference_r(context, expected, ours)), &mismatch);
    char number[32];
    const auto text = [&](double v) {
        return std::string(number, std::to_chars(number, number + sizeof number, v, std::chars_format::general, 8).ptr);
    };
    // The largest gap between a circle and the chords of its regular n-sided polygon. A distance
    // of 10 with 96 vertices gives about 0.00535. The absolute value lets negative distances,
    // which shrink a shape, use the same rule.
    const double deviation = std::fabs(distance) * (1 - std::cos(3.14159265358979323846 / circle_vertices));
    double perimeter = 0;
    GEOSLength_r(context, expected, &perimeter);
    // Either bound is enough. With an expected area of 100, a perimeter of 40 and that deviation
    // of 0.00535, the first allows 0.1 and the second about 0.43. Written as negated comparisons,
    // the test also rejects a NaN mismatch.
    if (!(mismatch < 1e-3 * expected_area) && !(mismatch <= 2 * perimeter * deviation)) {
        why = "the areas differ by " + text(mismatch);
        return false;
    }
    double hausdorff = 0;
    // Catches what the area test lets through: a long thin spike adds hardly any area, yet its tip
    // lies far from the expected boundary.
    GEOSHausdorffDistance_r(
        context, store.keep(GEOSBoundary_r(context, expected)), store.keep(GEOSBoundary_r(context, ours)), &hausdorff);
    // Four deviations exceed a hundredth of the distance only for circles of up to 44 vertices;
    // with more, the hundredth decides.
    if (!(hausdorff <= std::max(std::fabs(distance) / 100, 4 * deviation))) {
        why = "the boundaries lie " + text(hausdorff) + " apart";
        return false;
    }
    return true;
}
