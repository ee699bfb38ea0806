// Densify by length beside GEOS's GEOSDensify_r on random polylines, closed
// paths and polygons: the same vertex count, and coordinates within 1e-12 of
// the geometry's coordinate magnitude. The two compute an inserted point from
// different ends and in a different order of operations, so the last bits may
// differ; the count may not.
#include "geometry/operators/densify/Operator_densify_by_length.h"

#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/multi_vertex/Polyline.h"

#include "support/Geos_context.h"

#include <geos_c.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

namespace Operator_densify_geos_oracle_test {

using namespace Vexa_runtimecore::Geometry;

std::shared_ptr<Operator_densify_by_length> by_length()
{
    return Operator_densify_by_length::local();
}

// Holds one GEOS context for the calls of a test. Objects made with the handle must be destroyed
// before it, so the tests declare their Geos ahead of any Geos_geometry.
class Geos
{
public:
    GEOSContextHandle_t get() const { return context_.get(); }

    // With repeat_first the index wraps round: four vertices give n = 5, and i = 4 reads vertex 0
    // again. The list must not be empty in that case, as the modulo would divide by zero. The
    // returned sequence is a raw pointer that the caller has to pass on to a GEOS geometry, which
    // then owns it.
    GEOSCoordSequence* sequence(const std::vector<Point_2D>& xy, bool repeat_first) const
    {
        const unsigned n = unsigned(xy.size() + (repeat_first ? 1 : 0));
        GEOSCoordSequence* s = GEOSCoordSeq_create_r(context_.get(), n, 2);
        for (unsigned i = 0; i < n; ++i) {
            const Point_2D& p = xy[i % xy.size()];
            GEOSCoordSeq_setXY_r(context_.get(), s, i, p.x, p.y);
        }
        return s;
    }

    std::vector<Point_2D> coordinates(const GEOSGeometry* g) const
    {
        // The sequence still belongs to g and must not be destroyed here; its coordinates are
        // copied out. This works for lines and rings, not for a whole polygon, so callers pass the
        // rings one by one.
        const GEOSCoordSequence* s = GEOSGeom_getCoordSeq_r(context_.get(), g);
        unsigned n = 0;
        GEOSCoordSeq_getSize_r(context_.get(), s, &n);
        std::vector<Point_2D> xy(n);
        for (unsigned i = 0; i < n; ++i)
            GEOSCoordSeq_getXY_r(context_.get(), s, i, &xy[i].x, &xy[i].y);
        return xy;
    }

private:
    Testing::Geos_context context_;
};

// GEOS needs a context handle to destroy a geometry, so the deleter carries one. That is why a
// Geos_geometry is constructed with { geos.get() } as its second argument.
struct Geos_geometry_deleter
{
    GEOSContextHandle_t context;
    void operator()(GEOSGeometry* g) const { GEOSGeom_destroy_r(context, g); }
};
using Geos_geometry = std::unique_ptr<GEOSGeometry, Geos_geometry_deleter>;

// The vertices of path p, the first repeated at the end of a closed one, as
// GEOS writes rings.
std::vector<Point_2D> path_xy(const Geometry& g, int p)
{
    const auto& mp = static_cast<const Multi_path_impl&>(*g.get_impl());
    std::vector<Point_2D> xy;
    for (int v = mp.get_path_start(p); v < mp.get_path_end(p); ++v)
        xy.push_back(mp.get_xy(v));
    // The flag stands for a closing segment without a vertex of its own. Adding the first vertex
    // again makes a closed path of 4 vertices come out as 5, so its count can be compared with
    // GEOS directly.
    if (mp.has_closed_flag(p))
        xy.push_back(xy.front());
    return xy;
}

void expect_same_vertices(const std::vector<Point_2D>& ours, const std::vector<Point_2D>& theirs, double scale)
{
    // The count must match exactly and is fatal, since the loop indexes both lists.
    ASSERT_EQ(ours.size(), theirs.size());
    // Rounding errors grow with the size of the coordinates, not with the segment length, so the
    // tolerance does too: about 1e-6 for coordinates near 1e6.
    const double tolerance = 1e-12 * scale;
    for (std::size_t i = 0; i < ours.size(); ++i) {
        EXPECT_NEAR(ours[i].x, theirs[i].x, tolerance) << i;
        EXPECT_NEAR(ours[i].y, theirs[i].y, tolerance) << i;
    }
}

// The largest absolute coordinate: (3, -7) and (2, 5) give 7. An empty list gives 0.
double magnitude(const std::vector<Point_2D>& xy)
{
    double m = 0;
    for (const Point_2D& p : xy)
        m = std::max({ m, std::fabs(p.x), std::fabs(p.y) });
    return m;
}

class Random_shapes
{
public:
    explicit Random_shapes(unsigned seed)
        : random_(seed)
    { }

    // A random walk: segment lengths spread over two orders of magnitude,
    // the whole moved far from the origin now and then.
    std::vector<Point_2D> walk(int n, double scale)
    {
        std::uniform_real_distribution<double> unit(-1, 1);
        std::vector<Point_2D> xy;
        // Offsets for x and y are drawn separately and only once, before the walk, so the whole
        // shape moves together.
        Point_2D p { offset(scale), offset(scale) };
        for (int i = 0; i < n; ++i) {
            xy.push_back(p);
            // The power lies between 0.1 and 10, so step runs from a tenth of the scale to ten
            // times it; the factors below then shorten and turn it. Both new coordinates are
            // computed from the old p before it is replaced.
            const double step = scale * std::pow(10.0, unit(random_));
            p = { p.x + step * unit(random_), p.y + step * unit(random_) };
        }
        return xy;
    }

    Point_2D centre(double scale) { return { offset(scale), offset(scale) }; }

    // A star-shaped ring about a centre, its radii between low and high:
    // simple, so GEOS keeps it as it is.
    std::vector<Point_2D> star(const Point_2D& centre, int n, double low, double high)
    {
        std::uniform_real_distribution<double> radius(low, high);
        // A ray is turned by less than half a slot, so the angles keep rising and the ring does
        // not cross itself. With n = 4 the slots are 90 degrees: ray 0 lies within 0 to 45 and ray
        // 1 within 90 to 135.
        std::uniform_real_distribution<double> turn(0.0, 0.5);
        std::vector<Point_2D> xy;
        for (int i = 0; i < n; ++i) {
            const double angle = 6.283185307179586 * (i + turn(random_)) / n;
            const double r = radius(random_);
            xy.push_back({ centre.x + r * std::cos(angle), centre.y + r * std::sin(angle) });
        }
        return xy;
    }

    double length(double scale)
    {
        // Gives lengths from about 0.03 to 3.2 times the scale, greater than zero, so some
        // segments are split many times and others stay whole.
        std::uniform_real_distribution<double> exponent(-1.5, 0.5);
        return scale * std::pow(10.0, exponent(random_));
    }

    int count(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

private:
    // One draw in four gives an offset of up to 10000 times the scale, the others give 0. Far from
    // the origin, coordinates are large beside the segments, which tests the rounding of inserted
    // points.
    double offset(double scale)
    {
        return std::uniform_int_distribution<int>(0, 3)(random_) == 0
            ? std::uniform_real_distribution<double>(-1e4, 1e4)(random_) * scale
            : 0.0;
    }

    // All draws advance this one engine, so adding or reordering a call changes the shapes that
    // follow it.
    std::mt19937_64 random_;
};

std::shared_ptr<Geometry> polyline_of(const std::vector<Point_2D>& xy, bool closed)
{
    auto g = std::make_shared<Polyline>();
    auto& mp = static_cast<Multi_path_impl&>(*g->get_impl());
    mp.start_path(xy[0]);
    for (std::size_t i = 1; i < xy.size(); ++i)
        mp.line_to(xy[i]);
    if (closed)
        mp.close_path(0);
    return g;
}

TEST(Operator_densify_by_length_beside_geos, open_and_closed_polylines)
{
    Geos geos;
    Random_shapes shapes(2024);
    std::size_t inserted = 0;
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(round);
        // A whole power of ten from 0.001 to 1000000; count() includes both of its limits.
        const double scale = std::pow(10.0, shapes.count(-3, 6));
        const bool closed = round % 2 == 1;
        const std::vector<Point_2D> xy = shapes.walk(shapes.count(2, 40), scale);
        const double length = shapes.length(scale);

        const auto ours = by_length()->execute(polyline_of(xy, closed), length, nullptr);
        // The line takes ownership of the sequence. For a closed path GEOS gets the first vertex
        // again at the end, so it also densifies the closing segment, as the operator does for the
        // closed flag.
        const Geos_geometry line(
            GEOSGeom_createLineString_r(geos.get(), geos.sequence(xy, closed)), { geos.get() });
        const Geos_geometry theirs(GEOSDensify_r(geos.get(), line.get(), length), { geos.get() });
        ASSERT_NE(theirs, nullptr);
        expect_same_vertices(path_xy(*ours, 0), geos.coordinates(theirs.get()), magnitude(xy));
        // Counts only added vertices. A closed path carries its repeated first vertex in
        // path_xy(), which is taken off as well: 10 vertices that become 25 count as 25 - 10 - 1 =
        // 14. The total guards against a run in which hardly anything was split.
        inserted += path_xy(*ours, 0).size() - xy.size() - (closed ? 1 : 0);
    }
    // Most segments were split, many into dozens of pieces.
    EXPECT_GT(inserted, 3000u);
}

TEST(Operator_densify_by_length_beside_geos, polygons_with_holes)
{
    Geos geos;
    Random_shapes shapes(1968);
    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE(round);
        const double scale = std::pow(10.0, shapes.count(-3, 6));
        const Point_2D centre = shapes.centre(scale);
        // Eight rays at least keep every shell edge farther from the centre
        // than the hole reaches.
        const std::vector<Point_2D> shell = shapes.star(centre, shapes.count(8, 30), 0.2 * scale, scale);
        // Neighbouring shell rays are less than 1.5 * 45 = 67.5 degrees apart and at least 0.2
        // long, so a shell edge stays about 0.2 * cos(33.75) = 0.166 scales from the centre. The
        // hole reaches 0.1 at most.
        const std::vector<Point_2D> hole = shapes.star(centre, shapes.count(3, 12), 0.05 * scale, 0.1 * scale);
        const double length = shapes.length(scale);

        auto polygon = std::make_shared<Polygon>();
        auto& mp = static_cast<Multi_path_impl&>(*polygon->get_impl());
        // The order matters: the shell becomes path 0 and the hole path 1, and the comparisons at
        // the end pick them by these numbers.
        for (const auto* ring : { &shell, &hole }) {
            mp.start_path((*ring)[0]);
            for (std::size_t i = 1; i < ring->size(); ++i)
                mp.line_to((*ring)[i]);
        }
        const auto ours = by_length()->execute(polygon, length, nullptr);

        // A linear ring must end on its first vertex, hence the true. The rings stay raw pointers
        // because the polygon created from them takes them over; a second owner would destroy them
        // twice.
        GEOSGeometry* exterior = GEOSGeom_createLinearRing_r(geos.get(), geos.sequence(shell, true));
        GEOSGeometry* interior[] = { GEOSGeom_createLinearRing_r(geos.get(), geos.sequence(hole, true)) };
        const Geos_geometry area(GEOSGeom_createPolygon_r(geos.get(), exterior, interior, 1), { geos.get() });
        // Confirms that the random shell and hole form a valid polygon before the two results are
        // compared.
        ASSERT_EQ(GEOSisValid_r(geos.get(), area.get()), 1);
        const Geos_geometry theirs(GEOSDensify_r(geos.get(), area.get(), length), { geos.get() });
        ASSERT_NE(theirs, nullptr);
        ASSERT_EQ(GEOSGetNumInteriorRings_r(geos.get(), theirs.get()), 1);
        // The hole lies inside the shell, so the shell's magnitude bounds its coordinates too and
        // serves for both rings.
        const double scale_of = magnitude(shell);
        // The rings read from the GEOS result still belong to it, so they are passed on without a
        // deleter.
        expect_same_vertices(
            path_xy(*ours, 0), geos.coordinates(GEOSGetExteriorRing_r(geos.get(), theirs.get())), scale_of);
        expect_same_vertices(
            path_xy(*ours, 1), geos.coordinates(GEOSGetInteriorRingN_r(geos.get(), theirs.get(), 0)), scale_of);
    }
}

} // namespace Operator_densify_geos_oracle_test
