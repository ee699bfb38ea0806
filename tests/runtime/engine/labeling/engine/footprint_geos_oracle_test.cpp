// The overlap tests and the line simplification beside GEOS: random
// footprints of rotated quads and boxes, in a plain and a wrapping world,
// must agree with GEOS's intersection and distance on every pair, and
// simplified rings stay valid within the tolerance.

#include "labeling/engine/Label_footprint.h"
#include "labeling/engine/Label_part.h"
#include "labeling/engine/overlap_tests.h"
#include "labeling/engine/simplify_part.h"
#include "labeling/engine/wrap_period.h"

#include "support/Geos_context.h"

#include <geos_c.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

namespace footprint_geos_oracle_test {

using namespace Vexa_runtimecore::Labeling;
using Vexa_runtimecore::Geometry::Envelope_2D;
using Vexa_runtimecore::Geometry::Point_2D;

// The GEOS calls the checks make, over one context.
class Geos
{
public:
    // The unique_ptr stores this deleter beside the pointer, because GEOSGeom_destroy_r needs a
    // context handle as well as the geometry. The handle is borrowed, so a Geos object has to
    // outlive the geometries it hands out.
    struct Deleter
    {
        GEOSContextHandle_t context;
        void operator()(GEOSGeometry* g) const { GEOSGeom_destroy_r(context, g); }
    };
    using Geometry = std::unique_ptr<GEOSGeometry, Deleter>;

    // Takes an open ring with at least one point and builds a GEOS polygon from it, moved by dx
    // along x.
    Geometry polygon(const std::vector<Point_2D>& ring, double dx = 0) const
    {
        GEOSCoordSequence* sequence = GEOSCoordSeq_create_r(context_, static_cast<unsigned>(ring.size() + 1), 2);
        // The loop runs one step past the last point and the modulo brings back the first, since
        // GEOS requires a closed ring. Four quad corners become five coordinates, with index 4 % 4
        // = 0 repeating corner 0.
        for (std::size_t i = 0; i <= ring.size(); ++i) {
            const Point_2D& p = ring[i % ring.size()];
            GEOSCoordSeq_setXY_r(context_, sequence, static_cast<unsigned>(i), p.x + dx, p.y);
        }
        // The ring takes ownership of the sequence and the polygon takes ownership of the ring, so
        // just the polygon gets a deleter. Freeing the inner pieces here as well would release
        // them twice.
        GEOSGeometry* shell = GEOSGeom_createLinearRing_r(context_, sequence);
        return Geometry(GEOSGeom_createPolygon_r(context_, shell, nullptr, 0), Deleter { context_ });
    }
    Geometry quad(const Label_quad& q, double dx = 0) const
    {
        return polygon({ q.corners[0], q.corners[1], q.corners[2], q.corners[3] }, dx);
    }
    Geometry point(Point_2D p) const
    {
        return Geometry(GEOSGeom_createPointFromXY_r(context_, p.x, p.y), Deleter { context_ });
    }
    bool intersects(const Geometry& a, const Geometry& b) const
    {
        // GEOS predicates return 1 for yes, 0 for no and 2 for an error. Comparing with 1 keeps an
        // error from being read as an intersection.
        return GEOSIntersects_r(context_, a.get(), b.get()) == 1;
    }
    double distance(const Geometry& a, const Geometry& b) const
    {
        double d = 0;
        GEOSDistance_r(context_, a.get(), b.get(), &d);
        return d;
    }
    bool is_valid(const Geometry& g) const { return GEOSisValid_r(context_, g.get()) == 1; }
    // GEOS measures this distance from the vertices of both shapes to the other outline. The
    // points a simplification drops are vertices of the original ring, so their deviation is
    // measured.
    double hausdorff(const Geometry& a, const Geometry& b) const
    {
        double d = 0;
        GEOSHausdorffDistance_r(context_, a.get(), b.get(), &d);
        return d;
    }

private:
    Vexa_runtimecore::Geometry::Testing::Geos_context owned_;
    // Members are initialised in declaration order, so this handle has to stay below the context
    // it is taken from.
    GEOSContextHandle_t context_ = owned_.get();
};

// Footprints of 1-6 quads around an anchor, narrower than a quarter of the
// 1000-wide world; a third of the quads are boxes.
class Footprint_maker
{
public:
    explicit Footprint_maker(unsigned seed)
        : random_(seed)
    { }

    double uniform(double low, double high) { return std::uniform_real_distribution<double>(low, high)(random_); }
    // The distribution includes both of its bounds, hence count - 1: pick(3) gives 0, 1 or 2.
    int pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random_); }

    std::vector<Label_quad> quads_near(Point_2D anchor)
    {
        std::vector<Label_quad> quads;
        const int count = 1 + pick(6);
        for (int i = 0; i < count; ++i) {
            // The offsets bound the footprint's width. A start lies at most 40 from the anchor in
            // x, and the far corner at most hypot(40, 20), about 45, from the start, so a
            // footprint spans under 170 of the 1000 units.
            const Point_2D start(anchor.x + uniform(-40, 40), anchor.y + uniform(-30, 30));
            const double length = uniform(3, 40);
            // A third of the angles are quarter turns, which reach the nearly parallel cases. The
            // cosine of a rounded quarter turn is about 6e-17 rather than 0, so these quads may be
            // very slightly tilted.
            const double angle = pick(3) == 0 ? pick(4) * 1.5707963267948966 : uniform(0, 6.283185307179586);
            Point_2D end(start.x + length * std::cos(angle), start.y + length * std::sin(angle));
            if (pick(3) == 0)
                end = Point_2D(start.x + length, start.y);
            quads.push_back(quad_on_baseline(start, end, uniform(3, 20)));
        }
        return quads;
    }
    // Mostly pairs near each other, some at opposite edges of the world.
    std::pair<Point_2D, Point_2D> anchors(double half_world)
    {
        const Point_2D a(uniform(-half_world, half_world), uniform(0, 100));
        // With half_world 500 the default case puts the first anchor in x between -540 and -460
        // and the second between 410 and 510. One period to the left, the second lies between -590
        // and -490, so such pairs can meet across the edge of a wrapping world.
        switch (pick(3)) {
        case 0:
            return { a, Point_2D(uniform(-half_world, half_world), uniform(0, 100)) };
        case 1:
            return { a, Point_2D(a.x + uniform(-80, 80), a.y + uniform(-50, 50)) };
        default:
            return { Point_2D(-half_world + uniform(-40, 40), a.y),
                Point_2D(half_world + uniform(-90, 10), a.y + uniform(-40, 40)) };
        }
    }

private:
    std::mt19937_64 random_;
};

// Copies of b by one period left and right too, when the world wraps.
std::vector<double> shifts(double wrap_width)
{
    // One period to either side is enough. The right edges of two wrapped footprints differ by
    // less than a period, so a copy two periods away would be more than a whole period off, far
    // beyond a footprint's width.
    if (wrap_width > 0)
        return { -wrap_width, 0, wrap_width };
    return { 0 };
}

TEST(Footprint_geos_oracle, overlaps_agrees_with_geos_intersects_on_every_pair)
{
    const Geos geos;
    // Width 0 stands for the plain world. It also feeds the seed, so the two worlds draw different
    // pairs.
    for (const double w : { 0.0, 1000.0 }) {
        Footprint_maker maker(151 + static_cast<unsigned>(w));
        int agreeing_overlaps = 0;
        for (int pair = 0; pair < 10000; ++pair) {
            const auto [pa, pb] = maker.anchors(500);
            const Label_footprint a = Label_footprint::from_quads(maker.quads_near(pa), w);
            const Label_footprint b = Label_footprint::from_quads(maker.quads_near(pb), w);
            bool expected = false;
            // The expected answer is a brute-force search: two footprints meet when some quad of
            // one intersects some quad of the other in some copy. Moving b alone covers the wrap,
            // as moving a to the right equals moving b to the left.
            for (const Label_quad& qa : a.quads) {
                const auto ga = geos.quad(qa);
                for (const Label_quad& qb : b.quads) {
                    for (const double dx : shifts(w))
                        expected = expected || geos.intersects(ga, geos.quad(qb, dx));
                }
            }
            ASSERT_EQ(overlaps(a, b, w), expected) << "pair " << pair << " in a world of " << w;
            // The swapped call checks that the answer does not depend on which footprint is
            // wrapped towards the other.
            ASSERT_EQ(overlaps(b, a, w), expected) << "pair " << pair << " in a world of " << w;
            agreeing_overlaps += expected;
        }
        // Both answers are well represented.
        EXPECT_GT(agreeing_overlaps, 1000);
        EXPECT_LT(agreeing_overlaps, 9000);
    }
}

TEST(Footprint_geos_oracle, box_and_disk_tests_agree_with_geos)
{
    const Geos geos;
    for (const double w : { 0.0, 1000.0 }) {
        Footprint_maker maker(1510 + static_cast<unsigned>(w));
        int boxes_met = 0;
        int disks_met = 0;
        for (int pair = 0; pair < 10000; ++pair) {
            const auto [pa, pb] = maker.anchors(500);
            const Label_footprint f = Label_footprint::from_quads(maker.quads_near(pa), w);
            // A box and a disk kept in the world's period like footprints.
            const double width = maker.uniform(2, 60);
            const Label_quad box_quad = quad_on_baseline(pb, Point_2D(pb.x + width, pb.y), maker.uniform(2, 40));
            // Passing the box through from_quads moves it into the period, and the envelope is
            // read back after that move.
            const Envelope_2D box = Label_footprint::from_quads({ box_quad }, w).envelope;
            const double r = maker.uniform(0.5, 30);
            Point_2D p = pb;
            // The disk is wrapped by its right side, p.x + r, in the way a footprint is wrapped by
            // its envelope's xmax.
            p.x += wrap_shift(p.x + r, w);

            bool box_expected = false;
            bool disk_expected = false;
            // GEOS is given the corners of the wrapped envelope, so both sides judge the same
            // rectangle.
            const Label_quad normalised_box { { { box.xmin, box.ymin }, { box.xmax, box.ymin }, { box.xmax, box.ymax },
                { box.xmin, box.ymax } } };
            for (const Label_quad& q : f.quads) {
                const auto g = geos.quad(q);
                for (const double dx : shifts(w)) {
                    box_expected = box_expected || geos.intersects(g, geos.quad(normalised_box, dx));
                    // The disk is tested as a distance from its centre, which is 0 when the centre
                    // lies inside the quad. The comparison is strict: a disk that just touches a
                    // quad does not count as near.
                    disk_expected = disk_expected || geos.distance(g, geos.point(Point_2D(p.x + dx, p.y))) < r;
                }
            }
            ASSERT_EQ(overlaps_envelope(f, box, w), box_expected) << "pair " << pair << " in a world of " << w;
            ASSERT_EQ(near_point(f, p, r, w), disk_expected) << "pair " << pair << " in a world of " << w;
            boxes_met += box_expected;
            disks_met += disk_expected;
        }
        // Without enough hits, a test that answers no to everything could pass the comparisons
        // above.
        EXPECT_GT(boxes_met, 500);
        EXPECT_GT(disks_met, 500);
    }
}

TEST(Footprint_geos_oracle, simplified_rings_stay_valid_within_the_tolerance)
{
    const Geos geos;
    std::mt19937_64 random(232);
    std::uniform_real_distribution<double> unit(0, 1);
    int simplified = 0;
    for (int ring_index = 0; ring_index < 300; ++ring_index) {
        // A star-shaped ring of gently varying radius, clockwise.
        const int n = 50 + static_cast<int>(unit(random) * 400);
        const double phase = unit(random) * 6.283185307179586;
        std::vector<Point_2D> ring;
        for (int i = 0; i < n; ++i) {
            // The negative step makes the ring clockwise. The radius below stays between 80 and
            // 123 and the angle moves one way, so the ring cannot cross itself and an invalid
            // result must come from the simplification.
            const double angle = -6.283185307179586 * i / n;
            const double radius = 100 + 20 * std::sin(5 * angle + phase) + 3 * unit(random);
            ring.emplace_back(radius * std::cos(angle), radius * std::sin(angle));
        }
        // simplify_part gets the ring closed, with its first point repeated at the end.
        ring.push_back(ring.front());
        const double tolerance = 0.5 + unit(random) * 10;
        const std::vector<Point_2D> result = simplify_part(ring, tolerance);
        // Four points are the least a closed ring can have: a triangle and its repeated first
        // point.
        ASSERT_GE(result.size(), 4u);
        ASSERT_EQ(result.front(), result.back());
        // The input runs clockwise, so this sign shows that the result has area and still turns
        // the same way.
        ASSERT_GT(signed_area(result), 0);
        // The repeated point is cut off because polygon closes the ring itself.
        const std::vector<Point_2D> open_result(result.begin(), result.end() - 1);
        const std::vector<Point_2D> open_ring(ring.begin(), ring.end() - 1);
        const auto g = geos.polygon(open_result);
        ASSERT_TRUE(geos.is_valid(g)) << "ring " << ring_index;
        // The relative slack of 1e-12 covers rounding in the two distance computations.
        EXPECT_LE(geos.hausdorff(g, geos.polygon(open_ring)), tolerance * (1 + 1e-12)) << "ring " << ring_index;
        // Counts the rings that lost at least one point, so returning the input unchanged cannot
        // pass the test.
        simplified += result.size() < ring.size();
    }
    EXPECT_GT(simplified, 250);
}

} // namespace footprint_geos_oracle_test
