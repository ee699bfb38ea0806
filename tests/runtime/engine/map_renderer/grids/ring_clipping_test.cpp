#include "map_renderer/grids/ring_clipping.h"

#include <geos_c.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

namespace ring_clipping_test {

using namespace Vexa_runtimecore;
using Geometry::Point_2D;
using Map_renderer::clip_segment_to_ring;
using Map_renderer::point_in_ring;

const std::vector<Point_2D> square { { 0, 0 }, { 0, 10 }, { 10, 10 }, { 10, 0 } };

TEST(ring_clipping, points_in_rings_by_the_even_odd_rule)
{
    EXPECT_TRUE(point_in_ring(square, { 5, 5 }));
    EXPECT_FALSE(point_in_ring(square, { 15, 5 }));
    EXPECT_FALSE(point_in_ring(square, { -1, 5 }));
    EXPECT_FALSE(point_in_ring({}, { 0, 0 }));
    // On the line of a horizontal edge only the other edges count: the
    // bottom edge's line at y = 0 lies outside, the top's at y = 10 inside
    // (the upper end of the vertical edges is included).
    EXPECT_FALSE(point_in_ring(square, { 5, 0 }));
    EXPECT_TRUE(point_in_ring(square, { 5, 10 }));
    EXPECT_FALSE(point_in_ring(square, { 15, 10 }));
    // A closing repeat of the first point changes nothing.
    std::vector<Point_2D> closed = square;
    closed.push_back(square.front());
    EXPECT_TRUE(point_in_ring(closed, { 5, 5 }));
    // A concave ring: the notch of a U.
    const std::vector<Point_2D> u { { 0, 0 }, { 0, 10 }, { 3, 10 }, { 3, 3 }, { 7, 3 }, { 7, 10 }, { 10, 10 },
        { 10, 0 } };
    EXPECT_FALSE(point_in_ring(u, { 5, 5 }));
    EXPECT_TRUE(point_in_ring(u, { 5, 2 }));
    EXPECT_TRUE(point_in_ring(u, { 1, 9 }));
}

TEST(ring_clipping, segments_cut_to_a_square)
{
    struct Case
    {
        Point_2D p, q;
        bool inside;
        Point_2D p_out, q_out;
    };
    const Case cases[] = {
        { { 2, 2 }, { 8, 3 }, true, { 2, 2 }, { 8, 3 } }, // wholly inside
        { { 12, 2 }, { 18, 3 }, false, { 12, 2 }, { 18, 3 } }, // wholly outside
        { { 5, 5 }, { 15, 5 }, true, { 5, 5 }, { 10, 5 } }, // leaves
        { { 15, 5 }, { 5, 5 }, true, { 10, 5 }, { 5, 5 } }, // enters
        { { -5, 5 }, { 15, 5 }, true, { 0, 5 }, { 10, 5 } }, // through, nearer first
        { { 15, 5 }, { -5, 5 }, true, { 10, 5 }, { 0, 5 } },
        { { -5, -5 }, { 15, 15 }, true, { 0, 0 }, { 10, 10 } }, // through two corners
    };
    for (const Case& c : cases) {
        Point_2D p = c.p;
        Point_2D q = c.q;
        EXPECT_EQ(clip_segment_to_ring(square, p, q), c.inside) << c.p.x << ' ' << c.p.y;
        EXPECT_NEAR(p.x, c.p_out.x, 1e-12);
        EXPECT_NEAR(p.y, c.p_out.y, 1e-12);
        EXPECT_NEAR(q.x, c.q_out.x, 1e-12);
        EXPECT_NEAR(q.y, c.q_out.y, 1e-12);
    }
}

struct Geos_context
{
    GEOSContextHandle_t handle = GEOS_init_r();
    ~Geos_context() { GEOS_finish_r(handle); }
};

GEOSGeometry* make_line(GEOSContextHandle_t h, const Point_2D& p, const Point_2D& q)
{
    GEOSCoordSequence* sequence = GEOSCoordSeq_create_r(h, 2, 2);
    GEOSCoordSeq_setXY_r(h, sequence, 0, p.x, p.y);
    GEOSCoordSeq_setXY_r(h, sequence, 1, q.x, q.y);
    return GEOSGeom_createLineString_r(h, sequence);
}

GEOSGeometry* make_polygon(GEOSContextHandle_t h, const std::vector<Point_2D>& ring)
{
    GEOSCoordSequence* sequence = GEOSCoordSeq_create_r(h, static_cast<unsigned>(ring.size() + 1), 2);
    for (std::size_t i = 0; i <= ring.size(); ++i) {
        const Point_2D& point = ring[i % ring.size()];
        GEOSCoordSeq_setXY_r(h, sequence, static_cast<unsigned>(i), point.x, point.y);
    }
    return GEOSGeom_createPolygon_r(h, GEOSGeom_createLinearRing_r(h, sequence), nullptr, 0);
}

// Seeded random segments against a convex hexagon and a concave U, beside
// GEOS's intersection of the segment with the ring's polygon: where GEOS
// finds one piece, ours has the same ends; where it finds none, ours says
// so. (Segments that cross a concave ring more than twice are cut at the
// first two crossings found, by design: the grids clip to convex cells.)
TEST(ring_clipping, clipping_matches_geos)
{
    const std::vector<Point_2D> hexagon { { 2, 0 }, { 0, 4 }, { 2, 8 }, { 7, 8 }, { 9, 4 }, { 7, 0 } };
    const std::vector<Point_2D> u { { 0, 0 }, { 0, 10 }, { 3, 10 }, { 3, 3 }, { 7, 3 }, { 7, 10 }, { 10, 10 },
        { 10, 0 } };
    Geos_context geos;
    const auto h = geos.handle;
    std::mt19937 random(10000);
    std::uniform_real_distribution<double> coordinate(-3, 13);
    for (const auto* ring : { &hexagon, &u }) {
        GEOSGeometry* polygon = make_polygon(h, *ring);
        int compared = 0;
        for (int i = 0; i < 10000; ++i) {
            const Point_2D p0(coordinate(random), coordinate(random));
            const Point_2D q0(coordinate(random), coordinate(random));
            Point_2D p = p0;
            Point_2D q = q0;
            const bool inside = clip_segment_to_ring(*ring, p, q);
            GEOSGeometry* line = make_line(h, p0, q0);
            GEOSGeometry* piece = GEOSIntersection_r(h, line, polygon);
            ASSERT_NE(piece, nullptr);
            if (GEOSisEmpty_r(h, piece)) {
                EXPECT_FALSE(inside) << i;
            } else if (GEOSGeomTypeId_r(h, piece) == GEOS_LINESTRING) {
                ++compared;
                ASSERT_TRUE(inside) << i;
                const GEOSCoordSequence* sequence = GEOSGeom_getCoordSeq_r(h, piece);
                Point_2D a;
                Point_2D b;
                GEOSCoordSeq_getXY_r(h, sequence, 0, &a.x, &a.y);
                GEOSCoordSeq_getXY_r(h, sequence, 1, &b.x, &b.y);
                const bool same = std::hypot(a.x - p.x, a.y - p.y) <= 1e-9 && std::hypot(b.x - q.x, b.y - q.y) <= 1e-9;
                const bool swapped
                    = std::hypot(a.x - q.x, a.y - q.y) <= 1e-9 && std::hypot(b.x - p.x, b.y - p.y) <= 1e-9;
                EXPECT_TRUE(same || swapped) << i << ": " << p.x << ',' << p.y << ' ' << q.x << ',' << q.y << " vs "
                                             << a.x << ',' << a.y << ' ' << b.x << ',' << b.y;
            }
            GEOSGeom_destroy_r(h, piece);
            GEOSGeom_destroy_r(h, line);
        }
        EXPECT_GT(compared, 3000);
        GEOSGeom_destroy_r(h, polygon);
    }
}

} // namespace ring_clipping_test
