// Segment::distance between lines that nearly touch, beside GEOS's distance of
// the same two lines (libgeos-dev, linked into this test only): an end of one
// line computed on the other (off it by rounding only) or moved off it by a
// few units in the last place, across it or along it past an end, and lines
// sharing an end nudged apart. Such pairs are where the classification and
// the intersector must agree: no call may throw, and the distance is GEOS's.

#include "geometry/segments/Line.h"

#include "geometry/segments/Segment_pair.h"

#include "support/Geos_context.h"

#include <geos_c.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>

namespace Segment_distance_geos_oracle_test {

using namespace Vexa_runtimecore::Geometry;

using Pair = Testing::Segment_pair;
using Testing::describe;

class Near_touching_pairs
{
public:
    explicit Near_touching_pairs(unsigned seed)
        : random_(seed)
    { }

    Pair next(int i)
    {
        const Point_2D a0 = uniform();
        const Point_2D a1 = uniform();
        switch (i % 4) {
        case 0: // an end on the other line, as rounded
            return { a0, a1, on(a0, a1, unit_(random_)), uniform() };
        case 1: // an end nudged off the other line by a few ulps
            return { a0, a1, nudged(on(a0, a1, unit_(random_))), uniform() };
        case 2: // an end just past the other line's end, along it
            return { a0, a1, nudged(on(a0, a1, 1.0 + 1e-15 * unit_(random_))), uniform() };
        default: // a shared end nudged apart
            return { a0, a1, nudged(a1), uniform() };
        }
    }

private:
    Point_2D uniform() { return { coordinate_(random_), coordinate_(random_) }; }
    static Point_2D on(const Point_2D& s, const Point_2D& e, double t)
    {
        return { s.x + (e.x - s.x) * t, s.y + (e.y - s.y) * t };
    }
    Point_2D nudged(Point_2D p)
    {
        for (double* v : { &p.x, &p.y })
            for (int k = ulps_(random_); k != 0; k += k > 0 ? -1 : 1)
                *v = std::nextafter(*v, k > 0 ? HUGE_VAL : -HUGE_VAL);
        return p;
    }

    std::mt19937_64 random_;
    std::uniform_real_distribution<double> coordinate_ { -100.0, 100.0 };
    std::uniform_real_distribution<double> unit_ { 0.0, 1.0 };
    std::uniform_int_distribution<int> ulps_ { -4, 4 };
};

class Geos_line
{
public:
    Geos_line(GEOSContextHandle_t geos, const Point_2D& s, const Point_2D& e)
        : geos_(geos)
    {
        GEOSCoordSequence* points = GEOSCoordSeq_create_r(geos, 2, 2);
        GEOSCoordSeq_setXY_r(geos, points, 0, s.x, s.y);
        GEOSCoordSeq_setXY_r(geos, points, 1, e.x, e.y);
        line_ = GEOSGeom_createLineString_r(geos, points);
    }
    ~Geos_line() { GEOSGeom_destroy_r(geos_, line_); }
    Geos_line(const Geos_line&) = delete;
    Geos_line& operator=(const Geos_line&) = delete;
    const GEOSGeometry* get() const { return line_; }

private:
    GEOSContextHandle_t geos_;
    GEOSGeometry* line_;
};

TEST(Segment_distance_geos_oracle, near_touching_lines_measure_as_geos_and_never_throw)
{
    const Testing::Geos_context geos_context;
    GEOSContextHandle_t geos = geos_context.get();
    Near_touching_pairs pairs(118);
    int meeting = 0;
    int apart = 0;
    int disagreements = 0;
    for (int i = 0; i < 1000000 && disagreements < 5; ++i) {
        const Pair p = pairs.next(i);
        const Line a(p.a0.x, p.a0.y, p.a1.x, p.a1.y);
        const Line b(p.b0.x, p.b0.y, p.b1.x, p.b1.y);
        double ours = 0;
        double t_a = 0;
        double t_b = 0;
        try {
            ours = a.distance(b, false, &t_a, &t_b);
        } catch (const std::exception& e) {
            ADD_FAILURE() << describe(p) << " threw " << e.what();
            ++disagreements;
            continue;
        }
        const Geos_line ga(geos, p.a0, p.a1);
        const Geos_line gb(geos, p.b0, p.b1);
        double theirs = -1;
        ASSERT_EQ(GEOSDistance_r(geos, ga.get(), gb.get(), &theirs), 1) << describe(p);
        // Relative to the pair's reach: a distance of a few ulps of the
        // coordinates is known only to the rounding of the projections that
        // measure it, on either side.
        const double scale = std::max({ theirs, std::fabs(p.a0.x), std::fabs(p.a0.y), std::fabs(p.a1.x),
            std::fabs(p.a1.y), std::fabs(p.b0.x), std::fabs(p.b0.y), std::fabs(p.b1.x), std::fabs(p.b1.y) });
        if (!(std::fabs(ours - theirs) <= 1e-12 * scale)) {
            ADD_FAILURE() << describe(p) << ": " << ours << ", GEOS " << theirs;
            ++disagreements;
            continue;
        }
        if (ours == 0) {
            ++meeting;
            EXPECT_TRUE(t_a >= 0 && t_a <= 1 && t_b >= 0 && t_b <= 1) << describe(p);
        } else {
            ++apart;
        }
    }
    EXPECT_EQ(disagreements, 0);
    // Both sides of the question are asked many times.
    EXPECT_GT(meeting, 100000);
    EXPECT_GT(apart, 100000);
}

} // namespace Segment_distance_geos_oracle_test
