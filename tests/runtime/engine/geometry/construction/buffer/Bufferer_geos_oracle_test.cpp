// Buffers beside GEOS's round-join buffer with a quarter as many segments
// per quadrant as vertices per circle, on seeded random points,
// multipoints, polylines (crossing and closed) and polygons with holes, at
// distances of both signs: the two areas differ by no more than chords can
// explain, the engine's boundary lies within a chord's sagitta inside the
// true offset curve, and the results are valid.
#include "geometry/construction/buffer/Bufferer.h"

#include "geometry/base/Geometry_type.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/multi_vertex/Multi_point.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/multi_vertex/Polyline.h"
#include "support/Geos_context.h"
#include "support/Random_shapes.h"
#include "support/geos_shapes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace Bufferer_geos_oracle_test {

using namespace Vexa_runtimecore::Geometry;
using namespace Vexa_runtimecore::Geometry::Testing;

constexpr double pi = 3.14159265358979323846;

struct Geos_deleter
{
    GEOSContextHandle_t context;
    void operator()(GEOSGeometry* g) const { GEOSGeom_destroy_r(context, g); }
};
using Geos_geometry = std::unique_ptr<GEOSGeometry, Geos_deleter>;

// GEOS's round buffer with a quarter as many segments per quadrant as the
// engine's vertices per circle.
class Peer_buffer
{
public:
    explicit Peer_buffer(int vertices_per_circle)
        : vertices_per_circle_(vertices_per_circle)
        , params_(GEOSBufferParams_create_r(geos_.get()))
    {
        GEOSBufferParams_setQuadrantSegments_r(geos_.get(), params_, vertices_per_circle / 4);
        GEOSBufferParams_setEndCapStyle_r(geos_.get(), params_, GEOSBUF_CAP_ROUND);
        GEOSBufferParams_setJoinStyle_r(geos_.get(), params_, GEOSBUF_JOIN_ROUND);
    }
    ~Peer_buffer() { GEOSBufferParams_destroy_r(geos_.get(), params_); }
    Peer_buffer(const Peer_buffer&) = delete;
    Peer_buffer& operator=(const Peer_buffer&) = delete;

    // The engine's buffer of g by d is valid, its area differs from the
    // peer's by no more than chords can explain, and its boundary lies
    // between the offset curves at |d| less a chord's sagitta and |d|.
    void expect_agreement(const std::shared_ptr<Geometry>& g, double d)
    {
        const int n = vertices_per_circle_;
        const auto own = [&](GEOSGeometry* x) { return Geos_geometry(x, Geos_deleter { geos_.get() }); };
        const auto result = Bufferer::Buffer(g, nullptr, n, nullptr, d, std::numeric_limits<double>::quiet_NaN());
        const auto input = own(to_geos(geos_.get(), *g));
        const auto expected = own(GEOSBufferWithParams_r(geos_.get(), input.get(), params_, d));
        const auto got = own(to_geos(geos_.get(), *result));
        char* reason = GEOSisValidReason_r(geos_.get(), got.get());
        EXPECT_EQ(GEOSisValid_r(geos_.get(), got.get()), 1) << reason;
        GEOSFree_r(geos_.get(), reason);
        const double r = std::fabs(d);
        const double deviation = r * (1 - std::cos(pi / n));
        double perimeter = 0.0;
        GEOSLength_r(geos_.get(), expected.get(), &perimeter);
        const auto difference = own(GEOSSymDifference_r(geos_.get(), expected.get(), got.get()));
        double difference_area = 0.0;
        GEOSArea_r(geos_.get(), difference.get(), &difference_area);
        EXPECT_LE(difference_area, 2 * perimeter * deviation + 1e-9);
        if (!GEOSisEmpty_r(geos_.get(), got.get())) {
            // Every point of the boundary, chord midpoints included, lies
            // between the offset curves at r - deviation and r. The
            // distance to the peer's boundary is no measure: where two
            // offset curves meet at a small angle, moving each by a chord's
            // sagitta moves their meeting point along the cusp by far more.
            const auto source = input_curves(*g, input.get());
            const auto prepared = GEOSPrepare_r(geos_.get(), source.get());
            const auto boundary = own(GEOSBoundary_r(geos_.get(), got.get()));
            const auto dense = own(GEOSDensify_r(geos_.get(), boundary.get(), r * pi / n / 4));
            const auto points = own(GEOSGeom_extractUniquePoints_r(geos_.get(), dense.get()));
            double nearest = std::numeric_limits<double>::infinity();
            double farthest = 0.0;
            for (int i = 0, m = GEOSGetNumGeometries_r(geos_.get(), points.get()); i < m; ++i) {
                double distance = 0.0;
                GEOSPreparedDistance_r(
                    geos_.get(), prepared, GEOSGetGeometryN_r(geos_.get(), points.get(), i), &distance);
                nearest = std::min(nearest, distance);
                farthest = std::max(farthest, distance);
            }
            GEOSPreparedGeom_destroy_r(geos_.get(), prepared);
            // Removing notches may move the boundary by 1% of the distance.
            EXPECT_GE(nearest, r - deviation - 0.01 * r);
            EXPECT_LE(farthest, r + 0.01 * r);
        }
        EXPECT_EQ(GEOSisEmpty_r(geos_.get(), expected.get()), GEOSisEmpty_r(geos_.get(), got.get()));
    }

private:
    // What the distance of the buffer's boundary is measured from: the
    // rings of a polygon, else the geometry itself.
    Geos_geometry input_curves(const Geometry& g, const GEOSGeometry* input) const
    {
        GEOSGeometry* curves = (g.get_type() & Geometry_kind::area) != 0 ? GEOSBoundary_r(geos_.get(), input)
                                                                         : GEOSGeom_clone_r(geos_.get(), input);
        return Geos_geometry(curves, Geos_deleter { geos_.get() });
    }

    Geos_context geos_;
    int vertices_per_circle_;
    GEOSBufferParams* params_;
};

TEST(Bufferer_geos_oracle, buffers_agree_within_the_chord_deviation)
{
    Peer_buffer peer(32);
    Random_shapes random(101);
    const Envelope_2D area(0, 0, 100, 100);
    int compared = 0;
    for (int round = 0; round < 160; ++round) {
        std::shared_ptr<Geometry> g;
        double d = random.uniform(0.5, 15.0);
        switch (round % 5) {
        case 0:
            g = std::make_shared<Point>(random.point_in(area));
            break;
        case 1:
            g = random.multi_point(area, random.integer(2, 20));
            break;
        case 2: {
            // One draw per statement, so every compiler makes the same shapes.
            const int vertices = random.integer(2, 30);
            const int paths = random.integer(1, 3);
            g = random.polyline(area, paths, vertices, 20.0);
            break;
        }
        case 3: {
            auto closed = random.polyline(area, 1, random.integer(3, 12), 30.0);
            static_cast<Multi_path_impl&>(*closed->get_impl()).close_path(0);
            g = std::move(closed);
            break;
        }
        default:
            g = random.polygon_with_holes(Point_2D(50, 50), 50, random.integer(0, 4), false);
            if (round % 2 == 0)
                d = -d / 3;
            break;
        }
        SCOPED_TRACE(round);
        peer.expect_agreement(g, d);
        ++compared;
    }
    EXPECT_EQ(compared, 160);
}

// The round cap at the start of one line reaches 0.034 into the offset side
// of another, about a sagitta: the cusps beside the lens they share lie at a
// small angle, and the engine's and the peer's chords end them 0.36 apart
// (a random polyline of seed 101 drawn in the other argument order).
TEST(Bufferer_geos_oracle, a_cap_nearly_tangent_to_an_offset_side_stays_within_a_sagitta)
{
    Peer_buffer peer(32);
    auto lines = std::make_shared<Polyline>();
    lines->start_path(66.079924144274997, 45.294916059838002);
    lines->line_to(79.373764480433266, 27.918205465378541);
    lines->start_path(87.946219162052145, 37.66062026686145);
    lines->line_to(100.70655520869937, 48.95915780770121);
    peer.expect_agreement(lines, 6.3809478254562535);
}

// A long self-crossing walk is cut at its crossings into dozens of pieces;
// at distances far above its bends (and for points crowded within the
// distance) every piece overlaps nearly every other, the case in which the
// pieces are merged two by two before the union. Small distances, where the
// pieces meet only their neighbours, are united at once.
TEST(Bufferer_geos_oracle, crowded_pieces_agree_within_the_chord_deviation)
{
    Peer_buffer peer(32);
    Random_shapes random(202);
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(round);
        auto walk = std::make_shared<Polyline>();
        auto& path = static_cast<Multi_path_impl&>(*walk->get_impl());
        Point_2D p(0, 0);
        double heading = 0;
        path.start_path(p);
        const int steps = random.integer(100, 400);
        for (int i = 0; i < steps; ++i) {
            heading += random.uniform(-pi / 3, pi / 3);
            p = p + Point_2D(std::cos(heading), std::sin(heading));
            path.line_to(p);
        }
        peer.expect_agreement(walk, round % 3 == 0 ? 0.7 : random.uniform(20.0, 2000.0));
    }
    // Walks whose passes come within the distance of one another now and
    // then: each keeps one raw curve, not cracked at its crossings.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        auto walk = std::make_shared<Polyline>();
        auto& path = static_cast<Multi_path_impl&>(*walk->get_impl());
        Point_2D p(0, 0);
        double heading = 0;
        path.start_path(p);
        for (int i = 0; i < 200; ++i) {
            heading += random.uniform(-pi / 3, pi / 3);
            p = p + Point_2D(std::cos(heading), std::sin(heading));
            path.line_to(p);
        }
        peer.expect_agreement(walk, random.uniform(1.0, 3.0));
    }
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        std::shared_ptr<Geometry> crowd = random.multi_point(Envelope_2D(0, 0, 10, 10), random.integer(20, 200));
        peer.expect_agreement(crowd, random.uniform(5.0, 50.0));
    }
    // Scattered points: circles alone, in pairs and in chains, each group
    // united on its own.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // One draw per statement, so every compiler makes the same shapes.
        const double distance = random.uniform(3.0, 8.0);
        peer.expect_agreement(random.multi_point(Envelope_2D(0, 0, 200, 200), 80), distance);
    }
}

} // namespace Bufferer_geos_oracle_test
