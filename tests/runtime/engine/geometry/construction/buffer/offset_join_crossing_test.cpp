// The crossing of a join's two offset segments is the one Line finds, bit
// for bit, on the pairs a buffer makes and on the awkward ones it hands on.

#include "geometry/construction/buffer/offset_join_crossing.h"

#include "geometry/segments/Line.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

namespace offset_join_crossing_test {

using namespace Vexa_runtimecore::Geometry;

constexpr double pi = 3.14159265358979323846;

struct Pair
{
    Point_2D as, ae, bs, be;
};

bool same_bits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

void expect_as_line(const Pair& p, double tolerance)
{
    Point_2D expected[2];
    const int count = Line::intersect_lines(Line(p.as.x, p.as.y, p.ae.x, p.ae.y), Line(p.bs.x, p.bs.y, p.be.x, p.be.y),
        expected, nullptr, nullptr, tolerance);
    Point_2D found(-7.0, -7.0);
    const bool crossed = offset_join_crossing(p.as, p.ae, p.bs, p.be, tolerance, found);
    ASSERT_EQ(crossed, count == 1) << p.as.x << " " << p.as.y << " " << p.ae.x << " " << p.ae.y;
    if (crossed) {
        EXPECT_TRUE(same_bits(found.x, expected[0].x) && same_bits(found.y, expected[0].y))
            << found.x << " " << expected[0].x << " " << found.y << " " << expected[0].y;
    }
}

// The offset segments by r on the left of u -> v and v -> w.
Pair join_at(const Point_2D& u, const Point_2D& v, const Point_2D& w, double r)
{
    const auto left = [r](const Point_2D& a, const Point_2D& b) {
        const Point_2D d = b - a;
        const double length = std::hypot(d.x, d.y);
        return Point_2D(-d.y / length * r, d.x / length * r);
    };
    const Point_2D n = left(u, v);
    const Point_2D m = left(v, w);
    return { u + n, v + n, v + m, w + m };
}

TEST(offset_join_crossing, the_joins_of_left_turns_cross_where_line_finds_it)
{
    std::mt19937 random(5);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (const double tolerance : { 1e-12, 1e-9, 1e-3 }) {
        for (int i = 0; i < 4000; ++i) {
            // Turns from a hair to nearly back, at distances from far below
            // the segments' length to far above it, near and far from the
            // origin.
            const double turn = std::pow(10.0, -12.0 * unit(random)) * pi;
            const double heading = 2.0 * pi * unit(random);
            const double r = std::pow(10.0, 4.0 * unit(random) - 2.0);
            const double offset = i % 2 == 0 ? 0.0 : 1e6;
            const Point_2D v(offset + unit(random), offset + unit(random));
            const Point_2D u = v - Point_2D(std::cos(heading), std::sin(heading));
            const double length = 0.1 + unit(random);
            const Point_2D w = v + Point_2D(std::cos(heading + turn) * length, std::sin(heading + turn) * length);
            SCOPED_TRACE(i);
            expect_as_line(join_at(u, v, w, r), tolerance);
        }
    }
}

TEST(offset_join_crossing, awkward_pairs_are_decided_as_line_decides_them)
{
    const std::vector<Pair> pairs {
        // Crossing in their interiors, and apart.
        { { 0, 0 }, { 2, 2 }, { 0, 2 }, { 2, 0 } },
        { { 0, 0 }, { 1, 0 }, { 0, 1 }, { 1, 1 } },
        // An end on the other segment, and ends shared.
        { { 0, 0 }, { 2, 0 }, { 1, 0 }, { 1, 1 } },
        { { 0, 0 }, { 1, 0 }, { 1, 0 }, { 1, 1 } },
        // Collinear, overlapping or touching.
        { { 0, 0 }, { 2, 0 }, { 1, 0 }, { 3, 0 } },
        { { 0, 0 }, { 1, 0 }, { 1, 0 }, { 2, 0 } },
        // Nearly parallel, crossing far beyond their ends or within them.
        { { 0, 0 }, { 1, 0 }, { 0, 1e-13 }, { 1, -1e-13 } },
        { { 0, 0 }, { 1, 1e-15 }, { 0, 1e-15 }, { 1, 0 } },
        // A point for a segment, and a NaN.
        { { 1, 1 }, { 1, 1 }, { 0, 0 }, { 2, 2 } },
        { { 0, 0 }, { std::nan(""), 1 }, { 0, 1 }, { 1, 0 } },
    };
    for (const double tolerance : { 0.0, 1e-12, 1e-3, 0.5 })
        for (std::size_t i = 0; i < pairs.size(); ++i) {
            SCOPED_TRACE(i);
            expect_as_line(pairs[i], tolerance);
            const Pair& p = pairs[i];
            expect_as_line({ p.bs, p.be, p.as, p.ae }, tolerance);
        }
}

} // namespace offset_join_crossing_test
