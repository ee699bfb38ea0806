// Round-join offsets of gentle polylines beside GEOS's offset curve at the
// opposite distance (its positive side is the left): within the flatten
// error and the peer's own chord deviation of each other.
#include "geometry/construction/offset/offset_geometry.h"

#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/multi_vertex/Polyline.h"
#include "support/Geos_context.h"
#include "support/Random_shapes.h"
#include "support/geos_shapes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace offset_geometry_geos_oracle_test {

using namespace Vexa_runtimecore::Geometry;
using namespace Vexa_runtimecore::Geometry::Testing;

constexpr double pi = 3.14159265358979323846;

TEST(Offset_geometry_geos_oracle, gentle_polylines_agree)
{
    Geos_context geos;
    Random_shapes random(115);
    const int quadrant_segments = 64;
    for (int round = 0; round < 200; ++round) {
        // A walk turning by at most 30 degrees a step, steps longer than
        // the distance, so no corner makes a loop.
        auto line = std::make_shared<Polyline>();
        Point_2D at(0, 0);
        double heading = random.uniform(-pi, pi);
        line->start_path(at.x, at.y);
        for (int i = 0, n = random.integer(2, 12); i < n; ++i) {
            heading += random.uniform(-pi / 6, pi / 6);
            const double step = random.uniform(10, 30);
            at = at + Point_2D(step * std::cos(heading), step * std::sin(heading));
            line->line_to(at.x, at.y);
        }
        const double d = random.uniform(0.5, 3.0) * (round % 2 == 0 ? 1 : -1);
        const double flatten_error = 0.01;
        const auto result = offset_geometry(line, Offset_join::round, nullptr, d, 2, flatten_error);
        ASSERT_EQ(static_cast<const Multi_path_impl&>(*result->get_impl()).get_path_count(), 1) << round;
        GEOSGeometry* input = to_geos_lines(geos.get(), *line);
        GEOSGeometry* expected
            = GEOSOffsetCurve_r(geos.get(), input, -d, quadrant_segments, GEOSBUF_JOIN_ROUND, 5.0);
        GEOSGeometry* got = to_geos_lines(geos.get(), *result);
        double hausdorff = 0.0;
        GEOSHausdorffDistanceDensify_r(geos.get(), expected, got, 0.1, &hausdorff);
        const double peer_deviation = std::fabs(d) * (1 - std::cos(pi / (4 * quadrant_segments)));
        EXPECT_LE(hausdorff, flatten_error + peer_deviation + 1e-9) << round;
        GEOSGeom_destroy_r(geos.get(), got);
        GEOSGeom_destroy_r(geos.get(), expected);
        GEOSGeom_destroy_r(geos.get(), input);
    }
}

} // namespace offset_geometry_geos_oracle_test
