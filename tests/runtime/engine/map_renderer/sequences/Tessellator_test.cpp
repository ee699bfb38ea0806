/*
 * Runs polygons through the tessellator and judges the resulting triangles by count, summed area
 * and position. Two routes are used: Triangle_collector keeps what the base tessellator emits in
 * full precision, while tessellated goes through Sequence_tessellator into an area sequence and
 * reads the stored floats back. Comparing areas finds lost or doubled triangles, and testing
 * centroids finds triangles in the wrong place. The cases cover skipped rings, holes, cutting at
 * the world seam, a comparison with GEOS, GLU errors and the limits on points and intersections.
 */
#include "map_renderer/sequences/Sequence_tessellator.h"

#include "geometry/multi_vertex/Polygon.h"
#include "map_renderer/sequences/Area_sequence.h"

#include <gtest/gtest.h>

#include <geos_c.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <sstream>
#include <string>

namespace Tessellator_test {

using namespace Vexa_runtimecore;
using namespace Vexa_runtimecore::Map_renderer;

struct Triangle
{
    std::array<Geometry::Point_2D, 3> corners;

    // Half the absolute cross product, so the winding of a triangle does not matter and areas can
    // be summed without cancelling.
    double area() const
    {
        const auto& [a, b, c] = corners;
        return std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    }
    Geometry::Point_2D centroid() const
    {
        return { (corners[0].x + corners[1].x + corners[2].x) / 3, (corners[0].y + corners[1].y + corners[2].y) / 3 };
    }
};

// The ring must have at least one point. It is left open: the first point is not repeated at the
// end.
void add_ring(Geometry::Polygon& polygon, const std::vector<Geometry::Point_2D>& ring)
{
    polygon.start_path(ring[0].x, ring[0].y);
    for (std::size_t i = 1; i < ring.size(); ++i)
        polygon.line_to(ring[i].x, ring[i].y);
}

std::vector<Geometry::Point_2D> square_ring(double x0, double y0, double side)
{
    return { { x0, y0 }, { x0 + side, y0 }, { x0 + side, y0 + side }, { x0, y0 + side } };
}

// The triangles an area sequence received, in map coordinates: the written
// (possibly wrapped) x plus the origin.
std::vector<Triangle> triangles_of(const Area_sequence& area)
{
    std::vector<Triangle> triangles;
    const auto& store = area.vertex_store();
    const auto& words = store.words;
    // 24 words are three vertices of 8 words. The area is not switched to indices, so each
    // triangle is three vertices in a row.
    for (std::size_t v = 0; v + 24 <= words.size(); v += 24) {
        Triangle t;
        for (std::size_t corner = 0; corner < 3; ++corner) {
            float xy[2];
            std::memcpy(xy, &words[v + corner * 8], sizeof xy);
            t.corners[corner] = { xy[0] + store.origin.x, xy[1] + store.origin.y };
        }
        triangles.push_back(t);
    }
    return triangles;
}

struct Filled
{
    int status;
    std::vector<Triangle> triangles;
};

// A world width of 0 turns wrapping off. The area and the tessellator have to be given the same
// origin and width, as one stores the points and the other decides where to cut.
Filled tessellated(const Geometry::Polygon& polygon, double world_width = 0, Geometry::Point_2D origin = {})
{
    auto area = Area_sequence::create(nullptr, origin.x, origin.y, {}, 0xFF000000u, 1, 0, world_width);
    Sequence_tessellator tessellator;
    tessellator.set_wrapping(world_width > 0, origin, world_width);
    Geometry::Envelope_2D frame(0, 0, 1, 1);
    const int status = tessellator.tessellate_into(area, frame, polygon);
    return { status, triangles_of(*area) };
}

double total_area(const std::vector<Triangle>& triangles)
{
    double sum = 0;
    for (const auto& t : triangles)
        sum += t.area();
    return sum;
}

// A tessellator that keeps the triangles it is handed, unchanged.
class Triangle_collector : public Tessellator
{
public:
    std::vector<Triangle> triangles;

protected:
    void set_vertex(int slot, const Geometry::Point_2D& point) override
    {
        held_[static_cast<std::size_t>(slot)] = point;
    }
    // The source slot must have been set before. held_ is not cleared between triangles, so a
    // corner of the previous one can still be copied.
    void copy_vertex(int to, int from) override
    {
        held_[static_cast<std::size_t>(to)] = held_[static_cast<std::size_t>(from)];
    }
    int end_triangle() override
    {
        // The corners are copied out here, because later calls overwrite the slots. Returning 0
        // reports success.
        triangles.push_back({ held_ });
        return 0;
    }

private:
    std::array<Geometry::Point_2D, 3> held_ {};
};

TEST(Tessellator, skips_rings_under_three_points_and_rings_with_nan)
{
    Geometry::Polygon polygon;
    polygon.start_path(0, 0);
    polygon.line_to(1, 0);
    polygon.start_path(5, 5);
    polygon.line_to(6, 6);
    auto filled = tessellated(polygon);
    // Rings that are too short are left out quietly; the polygon still succeeds, with nothing to
    // draw.
    EXPECT_EQ(filled.status, 0);
    EXPECT_TRUE(filled.triangles.empty());

    add_ring(polygon, square_ring(0, 0, 4));
    // Three points are enough, but one NaN drops the whole ring. Only the square counts, 4 * 4 =
    // 16, while the two short rings from above are still in the polygon.
    add_ring(polygon, { { 10, 10 }, { std::numeric_limits<double>::quiet_NaN(), 10 }, { 12, 12 } });
    filled = tessellated(polygon);
    EXPECT_EQ(filled.status, 0);
    EXPECT_NEAR(total_area(filled.triangles), 16, 1e-9);
}

TEST(Tessellator, a_hole_stays_open_under_the_odd_rule)
{
    Geometry::Polygon polygon;
    add_ring(polygon, square_ring(0, 0, 10));
    // The hole winds the same way as the outer ring. The odd rule counts crossings and not
    // direction, so it still stays open.
    add_ring(polygon, square_ring(3, 3, 4));
    Triangle_collector collector;
    EXPECT_EQ(collector.tessellate(polygon), 0);
    EXPECT_NEAR(total_area(collector.triangles), 100 - 16, 1e-6);
    // The sum alone could hide a filled hole balanced by a gap elsewhere, so no centroid may lie
    // inside the hole.
    for (const auto& t : collector.triangles) {
        const Geometry::Point_2D c = t.centroid();
        EXPECT_FALSE(c.x > 3 && c.x < 7 && c.y > 3 && c.y < 7) << c.x << ", " << c.y;
    }
}

TEST(Tessellator, a_large_ring_spans_pool_blocks)
{
    Geometry::Polygon polygon;
    std::vector<Geometry::Point_2D> circle;
    for (int i = 0; i < 2000; ++i) {
        const double a = 2 * M_PI * i / 2000;
        circle.push_back({ 1000 + 50 * std::cos(a), 2000 + 50 * std::sin(a) });
    }
    add_ring(polygon, circle);
    Triangle_collector collector;
    EXPECT_EQ(collector.tessellate(polygon), 0);
    // Each pooled point takes three values: 2000 * 3 = 6000, which needs two blocks of 3072.
    EXPECT_EQ(collector.pool_blocks(), 2u);
    // A simple ring of n points always splits into n - 2 triangles.
    EXPECT_EQ(collector.triangles.size(), 1998u);
    // The exact area of the 2000-sided polygon, n * r * r * sin(2 pi / n) / 2. The full circle
    // would be about 0.013 larger, more than the tolerance allows.
    EXPECT_NEAR(total_area(collector.triangles), 2000 * 50 * 50 * std::sin(2 * M_PI / 2000) / 2, 1e-2);
}

TEST(Tessellator, self_intersections_beyond_the_cap_are_refused)
{
    // A zigzag over itself: every pass crosses all the others, so GLU
    // makes far more new vertices than the ring has.
    Geometry::Polygon polygon;
    std::vector<Geometry::Point_2D> zigzag;
    // The first 200 points swing between x = 0 and x = 100 while y climbs by 0.5; the next 200 do
    // the same with the axes exchanged, so the two halves form a grid.
    for (int i = 0; i < 200; ++i)
        zigzag.push_back({ (i % 2) * 100.0, i * 0.5 });
    for (int i = 0; i < 200; ++i)
        zigzag.push_back({ i * 0.5, ((i + 1) % 2) * 100.0 });
    add_ring(polygon, zigzag);
    Triangle_collector collector;
    EXPECT_EQ(collector.tessellate(polygon), Tessellator::status_too_many_intersections);
    // Bounded: no more than ten combined vertices per input vertex pooled.
    EXPECT_LE(collector.pool_blocks(), (400u * 11 * 3) / 3072 + 1);
}

TEST(Sequence_tessellator, cuts_triangles_at_the_world_seam)
{
    struct Case
    {
        double third_x;
        std::size_t triangles;
    };
    // Copies 0, 0, 1: cut in three; 0, 0, 2: dropped; a feature's 1e300
    // lies in the last copy an int counts (2^31 - 1).
    for (const Case c : { Case { 190, 3 }, Case { 600, 0 }, Case { 1e300, 0 } }) {
        Geometry::Polygon triangle;
        add_ring(triangle, { { 170, 0 }, { 175, 10 }, { c.third_x, 0 } });
        const auto filled = tessellated(triangle, 360);
        // Dropping a triangle is not an error. A cut that parts one corner from two leaves a
        // triangle and a quad, and the quad is two more triangles, hence three.
        EXPECT_EQ(filled.status, 0);
        EXPECT_EQ(filled.triangles.size(), c.triangles) << c.third_x;
    }

    // Copies at both ends of int's range are no neighbours.
    Geometry::Polygon across;
    add_ring(across, { { -1e300, 0 }, { 1e300, 10 }, { 1e300, 0 } });
    // The two copy numbers must not be compared by an int difference: 2^31 - 1 minus -2^31 wraps
    // round to -1, which would look like neighbours.
    EXPECT_TRUE(tessellated(across, 360).triangles.empty());

    // A point on the seam belongs to copy 0: nothing to cut.
    Geometry::Polygon on_seam;
    add_ring(on_seam, { { 170, 0 }, { 180, 10 }, { 180, 0 } });
    const auto filled = tessellated(on_seam, 360);
    // One uncut triangle with x at 170 or more shows that 180 was kept and not turned into -180.
    ASSERT_EQ(filled.triangles.size(), 1u);
    for (const auto& corner : filled.triangles[0].corners)
        EXPECT_GE(corner.x, 170);
}

TEST(Sequence_tessellator, a_wrapped_area_keeps_its_area_and_each_triangle_one_copy)
{
    Geometry::Polygon band;
    add_ring(band, { { 170, -10 }, { 190, -10 }, { 190, 10 }, { 170, 10 } });
    // The origin of 5 shifts only the stored numbers; the seam stays at 180. The band is 20 by 20,
    // so 400 must remain after cutting.
    const auto filled = tessellated(band, 360, { 5, 0 });
    EXPECT_EQ(filled.status, 0);
    EXPECT_NEAR(total_area(filled.triangles), 400, 1e-6);
    for (const auto& t : filled.triangles) {
        // One corner with positive x decides the side, and the other two must agree. A triangle
        // mixing 175 and -175 would stretch across the whole world.
        const bool east = t.corners[0].x > 0 || t.corners[1].x > 0 || t.corners[2].x > 0;
        for (const auto& corner : t.corners) {
            EXPECT_LE(std::fabs(corner.x), 180 + 1e-9);
            // All three on one side of the seam: 170..180 or -180..-170.
            EXPECT_EQ(corner.x > 0 || (corner.x == 0), east) << corner.x;
        }
    }
}

// The summed area of the triangles equals GEOS's area of the polygon, and
// every triangle lies inside it, on random valid polygons with holes.
TEST(Sequence_tessellator, matches_geos_on_random_polygons_with_holes)
{
    GEOSContextHandle_t geos = GEOS_init_r();
    GEOSWKTReader* reader = GEOSWKTReader_create_r(geos);
    // A fixed seed, so that a failing polygon comes up again on the next run.
    std::mt19937 random(142);
    std::uniform_real_distribution<double> unit(0, 1);
    int checked = 0;
    // Invalid polygons do not count, so more attempts than 200 are allowed, with a bound that
    // keeps the loop finite.
    for (int attempt = 0; checked < 200 && attempt < 1000; ++attempt) {
        const Geometry::Point_2D centre { 1e5 * unit(random), 1e5 * unit(random) };
        const int outer_count = 5 + static_cast<int>(40 * unit(random));
        std::vector<Geometry::Point_2D> outer;
        for (int i = 0; i < outer_count; ++i) {
            const double a = 2 * M_PI * i / outer_count;
            // Outer points lie 60 to 100 from the centre and hole points 10 to 50. With five outer
            // points an edge can still come as near as 60 * cos(36 degrees) = 48.5, so a hole may
            // cross it.
            const double r = 60 + 40 * unit(random);
            outer.push_back({ centre.x + r * std::cos(a), centre.y + r * std::sin(a) });
        }
        const int hole_count = 3 + static_cast<int>(10 * unit(random));
        std::vector<Geometry::Point_2D> hole;
        for (int i = 0; i < hole_count; ++i) {
            const double a = -2 * M_PI * i / hole_count;
            const double r = 10 + 40 * unit(random);
            hole.push_back({ centre.x + r * std::cos(a), centre.y + r * std::sin(a) });
        }
        std::ostringstream wkt;
        // 17 digits carry a double through text unchanged, so GEOS measures exactly the polygon
        // that is tessellated.
        wkt.precision(17);
        const auto write_ring = [&](const std::vector<Geometry::Point_2D>& ring) {
            wkt << '(';
            for (const auto& p : ring)
                wkt << p.x << ' ' << p.y << ", ";
            // WKT wants a closed ring, so the first point is written again.
            wkt << ring[0].x << ' ' << ring[0].y << ')';
        };
        wkt << "POLYGON (";
        write_ring(outer);
        wkt << ", ";
        write_ring(hole);
        wkt << ')';
        GEOSGeometry* reference = GEOSWKTReader_read_r(geos, reader, wkt.str().c_str());
        ASSERT_TRUE(reference);
        // GEOS answers 1 for valid, 0 for invalid and 2 for an error; both of the others skip this
        // polygon.
        if (GEOSisValid_r(geos, reference) != 1) {
            GEOSGeom_destroy_r(geos, reference);
            continue;
        }
        ++checked;
        Geometry::Polygon polygon;
        add_ring(polygon, outer);
        add_ring(polygon, hole);
        // Written as floats relative to the centre, as builders place them.
        const auto filled = tessellated(polygon, 0, centre);
        EXPECT_EQ(filled.status, 0);
        double expected_area = 0;
        GEOSArea_r(geos, reference, &expected_area);
        // The tolerance is relative because the stored floats are rounded. Offsets below 128 from
        // the centre are spaced at most 0.000008 apart, while coordinates near 100000 would be
        // spaced 0.008.
        EXPECT_NEAR(total_area(filled.triangles), expected_area, 1e-6 * expected_area) << wkt.str();
        const GEOSPreparedGeometry* prepared = GEOSPrepare_r(geos, reference);
        for (const auto& t : filled.triangles) {
            // Rounding can push the centroid of a sliver just outside the polygon, so slivers are
            // not tested for position.
            if (t.area() < 1e-3)
                continue;
            const Geometry::Point_2D c = t.centroid();
            GEOSGeometry* point = GEOSGeom_createPointFromXY_r(geos, c.x, c.y);
            EXPECT_EQ(GEOSPreparedIntersects_r(geos, prepared, point), 1) << c.x << ' ' << c.y;
            GEOSGeom_destroy_r(geos, point);
        }
        // The prepared geometry refers to the reference, so it has to be destroyed first.
        GEOSPreparedGeom_destroy_r(geos, prepared);
        GEOSGeom_destroy_r(geos, reference);
    }
    // Without this the test could pass after comparing few polygons or none.
    EXPECT_EQ(checked, 200);
    GEOSWKTReader_destroy_r(geos, reader);
    GEOS_finish_r(geos);
}

// GLU's errors end the polygon with a status and one line on standard error.
TEST(Tessellator, glu_errors_end_the_polygon)
{
    Triangle_collector collector;
    testing::internal::CaptureStderr();
    collector.begin_polygon(Geometry::Envelope_2D(0, 0, 1, 1));
    // A vertex outside any contour.
    EXPECT_EQ(collector.add_vertex(0, 0, 0), Tessellator::status_glu_error);
    collector.end_contour();
    collector.end_polygon();
    const std::string printed = testing::internal::GetCapturedStderr();
    // rfind with position 0 matches only at the very start, so nothing may be printed before the
    // message.
    EXPECT_EQ(printed.rfind("Tessellator error: ", 0), 0u) << printed;
    EXPECT_EQ(printed.back(), '\n');

    // The next polygon starts clean.
    Geometry::Polygon square;
    add_ring(square, square_ring(0, 0, 2));
    EXPECT_EQ(collector.tessellate(square), 0);
}

// Coordinates too far out for floats never reach GLU.
TEST(Tessellator, skips_rings_too_far_out_for_floats)
{
    Geometry::Polygon polygon;
    add_ring(polygon, square_ring(0, 0, 2));
    // 1e200 is far above the largest float, about 3.4e38. The ring is skipped and the square's
    // area of 4 remains.
    add_ring(polygon, { { 0, 0 }, { 1e200, 0 }, { 0, 1e200 } });
    Triangle_collector collector;
    EXPECT_EQ(collector.tessellate(polygon), 0);
    EXPECT_NEAR(total_area(collector.triangles), 4, 1e-9);
    collector.begin_polygon(Geometry::Envelope_2D(0, 0, 1, 1));
    // No contour is open here either, yet the answer is the range status and not the GLU one, so
    // the range is checked first.
    EXPECT_EQ(collector.add_vertex(1e300, 0, 0), Tessellator::status_coordinate_out_of_range);
    collector.end_polygon();
}

TEST(Tessellator, refuses_polygons_beyond_its_point_limit)
{
    Geometry::Polygon polygon;
    polygon.start_path(0, 0);
    for (int i = 1; i < 10000000; ++i)
        polygon.line_to(std::cos(i * 1e-6) * 1000, std::sin(i * 1e-6) * 1000);
    Triangle_collector collector;
    EXPECT_EQ(collector.tessellate(polygon), Tessellator::status_too_many_points);
    // The start point and 9999999 lines make ten million points. They are refused by count before
    // any point is pooled, so a refusal costs no pool memory.
    EXPECT_EQ(collector.pool_blocks(), 0u);
    EXPECT_TRUE(collector.triangles.empty());
}

} // namespace Tessellator_test
