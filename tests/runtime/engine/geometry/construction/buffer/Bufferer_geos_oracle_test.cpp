// Buffers beside GEOS's round-join buffer with a quarter as many segments
// per quadrant as vertices per circle, on seeded random points,
// multipoints, polylines (crossing and closed) and polygons with holes, at
// distances of both signs: the two areas differ by no more than chords can
// explain, their boundaries lie close, and the results are valid.
#include "geometry/construction/buffer/Bufferer.h"

#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/multi_vertex/Multi_point.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/multi_vertex/Polyline.h"
#include "support/Geos_context.h"
#include "support/Random_shapes.h"
#include "support/geos_shapes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace {

using namespace Vexa_runtimecore::Geometry;
using namespace Vexa_runtimecore::Geometry::Testing;

constexpr double pi = 3.14159265358979323846;

struct Geos_deleter
{
    GEOSContextHandle_t context;
    void operator()(GEOSGeometry* g) const { GEOSGeom_destroy_r(context, g); }
};
using Geos_geometry = std::unique_ptr<GEOSGeometry, Geos_deleter>;

TEST(Bufferer_geos_oracle, buffers_agree_within_the_chord_deviation)
{
    Geos_context geos;
    const auto own = [&](GEOSGeometry* g) { return Geos_geometry(g, Geos_deleter { geos.get() }); };
    Random_shapes random(101);
    const int n = 32;
    GEOSBufferParams* params = GEOSBufferParams_create_r(geos.get());
    GEOSBufferParams_setQuadrantSegments_r(geos.get(), params, n / 4);
    GEOSBufferParams_setEndCapStyle_r(geos.get(), params, GEOSBUF_CAP_ROUND);
    GEOSBufferParams_setJoinStyle_r(geos.get(), params, GEOSBUF_JOIN_ROUND);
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
        case 2:
            g = random.polyline(area, random.integer(1, 3), random.integer(2, 30), 20.0);
            break;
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
        const auto result = Bufferer::Buffer(g, nullptr, n, nullptr, d, std::numeric_limits<double>::quiet_NaN());
        const auto input = own(to_geos(geos.get(), *g));
        const auto expected = own(GEOSBufferWithParams_r(geos.get(), input.get(), params, d));
        const auto got = own(to_geos(geos.get(), *result));
        char* reason = GEOSisValidReason_r(geos.get(), got.get());
        EXPECT_EQ(GEOSisValid_r(geos.get(), got.get()), 1) << reason;
        GEOSFree_r(geos.get(), reason);
        const double r = std::fabs(d);
        const double deviation = r * (1 - std::cos(pi / n));
        double perimeter = 0.0;
        GEOSLength_r(geos.get(), expected.get(), &perimeter);
        const auto difference = own(GEOSSymDifference_r(geos.get(), expected.get(), got.get()));
        double difference_area = 0.0;
        GEOSArea_r(geos.get(), difference.get(), &difference_area);
        EXPECT_LE(difference_area, 2 * perimeter * deviation + 1e-9);
        if (!GEOSisEmpty_r(geos.get(), expected.get()) && !GEOSisEmpty_r(geos.get(), got.get())) {
            const auto a = own(GEOSBoundary_r(geos.get(), expected.get()));
            const auto b = own(GEOSBoundary_r(geos.get(), got.get()));
            double hausdorff = 0.0;
            GEOSHausdorffDistanceDensify_r(geos.get(), a.get(), b.get(), 0.25, &hausdorff);
            // The peer thins its input by 1% of the distance before it
            // offsets; both sides' notch removals may move the boundary by
            // up to that much.
            EXPECT_LE(hausdorff, 4 * deviation + 0.01 * r);
        } else {
            EXPECT_EQ(GEOSisEmpty_r(geos.get(), expected.get()), GEOSisEmpty_r(geos.get(), got.get()));
        }
        ++compared;
    }
    GEOSBufferParams_destroy_r(geos.get(), params);
    EXPECT_EQ(compared, 160);
}

} // namespace
