// Line::intersect_lines at tolerance 0 against GEOS's GEOSSegmentIntersection_r
// (libgeos-dev, linked into this test only) on 100,000 segment pairs: random
// pairs, pairs on a small integer grid (shared ends, touches, collinear
// overlaps, points) and pairs whose end was computed on the other line (off
// it by rounding only).

#include "geometry/segments/Line.h"

#include "geometry/segments/Segment_pair.h"

#include "support/Geos_context.h"

#include <geos_c.h>
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

namespace Line_geos_oracle_test {

using namespace Vexa_runtimecore::Geometry;

using Pair = Testing::Segment_pair;
using Testing::describe;

class Pairs
{
public:
    explicit Pairs(unsigned seed)
        : random_(seed)
    { }

    Pair next(int i)
    {
        switch (i % 3) {
        case 0:
            return { uniform(), uniform(), uniform(), uniform() };
        case 1:
            return { grid(), grid(), grid(), grid() };
        default: {
            const Point_2D a0 = uniform();
            const Point_2D a1 = uniform();
            const double t = unit_(random_);
            const Point_2D on_a(a0.x + (a1.x - a0.x) * t, a0.y + (a1.y - a0.y) * t);
            return { a0, a1, on_a, uniform() };
        }
        }
    }

private:
    Point_2D uniform() { return { coordinate_(random_), coordinate_(random_) }; }
    Point_2D grid() { return { double(step_(random_)), double(step_(random_)) }; }

    std::mt19937_64 random_;
    std::uniform_real_distribution<double> coordinate_ { 0.0, 100.0 };
    std::uniform_real_distribution<double> unit_ { 0.0, 1.0 };
    std::uniform_int_distribution<int> step_ { 0, 4 };
};

double distance(const Point_2D& p, const Point_2D& q)
{
    return std::hypot(p.x - q.x, p.y - q.y);
}

TEST(Line_geos_oracle, segments_meet_where_geos_finds_them_meet)
{
    const Testing::Geos_context geos_context;
    GEOSContextHandle_t geos = geos_context.get();
    Pairs pairs(66);
    int meeting = 0;
    int disagreements = 0;
    for (int i = 0; i < 100000 && disagreements < 5; ++i) {
        const Pair p = pairs.next(i);
        Point_2D ours[2];
        const int count = Line::intersect_lines(
            Line(p.a0.x, p.a0.y, p.a1.x, p.a1.y), Line(p.b0.x, p.b0.y, p.b1.x, p.b1.y), ours, nullptr, nullptr, 0.0);
        double x = 0;
        double y = 0;
        const int theirs
            = GEOSSegmentIntersection_r(geos, p.a0.x, p.a0.y, p.a1.x, p.a1.y, p.b0.x, p.b0.y, p.b1.x, p.b1.y, &x, &y);
        ASSERT_NE(theirs, 0) << "GEOS failed on " << describe(p);
        if ((count > 0) != (theirs == 1)) {
            ADD_FAILURE() << describe(p) << ": " << count << " intersections, GEOS " << theirs;
            ++disagreements;
            continue;
        }
        if (count == 0)
            continue;
        ++meeting;
        // GEOS gives one point: a crossing rounded its own way (near-parallel
        // lines cross at a point known only to a few units in the last place
        // of their slopes), or one of the ends that touch or bound an overlap,
        // which are ours exactly.
        const Point_2D geos_point(x, y);
        const double nearest = count == 2 ? std::fmin(distance(ours[0], geos_point), distance(ours[1], geos_point))
                                          : distance(ours[0], geos_point);
        EXPECT_LE(nearest, 1e-9) << describe(p);
    }
    EXPECT_EQ(disagreements, 0);
    EXPECT_GT(meeting, 30000) << "the grid and the computed ends give many meeting pairs";
}

} // namespace Line_geos_oracle_test
