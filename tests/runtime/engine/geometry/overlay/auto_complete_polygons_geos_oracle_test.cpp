// Auto-complete of random line sets in empty space beside GEOS's polygonizer
// over the noded lines, the oracle linked into this test only.
#include "geometry/overlay/auto_complete_polygons.h"

#include "geometry/base/Envelope_2D.h"
#include "geometry/model/Simple_geometry_cursor.h"
#include "geometry/multi_vertex/Polyline.h"
#include "geometry/topology/Edit_shape.h"
#include "geometry/topology/calculate_tolerance.h"
#include "support/Geos_context.h"
#include "support/Random_shapes.h"
#include "support/geos_shapes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

using namespace Vexa_runtimecore::Geometry;
using namespace Vexa_runtimecore::Geometry::Testing;

TEST(Auto_complete_polygons_geos_oracle, faces_of_lines_in_empty_space_are_the_polygonized_faces)
{
    Geos_context geos;
    GEOSContextHandle_t context = geos.get();
    Random_shapes random(144);
    int faces_seen = 0;
    for (int round = 0; round < 200; ++round) {
        Polyline lines;
        for (int i = 0, n = random.integer(3, 12); i < n; ++i) {
            const Point_2D a = random.point_in(Envelope_2D(0, 0, 100, 100));
            const Point_2D b = random.point_in(Envelope_2D(0, 0, 100, 100));
            lines.start_path(a.x, a.y);
            lines.line_to(b.x, b.y);
        }
        auto shape = std::make_shared<Edit_shape>();
        const int record = shape->add_geometry(lines);
        Envelope_2D extent;
        lines.query_envelope_2D(extent);
        const auto cursor = auto_complete_polygons(shape, record, nullptr, calculate_tolerance(0.0, extent, true));
        std::vector<double> engine;
        while (const auto face = cursor->next())
            engine.push_back(face->calculate_area_2D());

        GEOSGeometry* input = to_geos(context, lines);
        GEOSGeometry* noded = GEOSUnaryUnion_r(context, input);
        const GEOSGeometry* operands[] = { noded };
        GEOSGeometry* faces = GEOSPolygonize_r(context, operands, 1);
        std::vector<double> expected;
        for (int i = 0, n = GEOSGetNumGeometries_r(context, faces); i < n; ++i) {
            double area = 0;
            GEOSArea_r(context, GEOSGetGeometryN_r(context, faces, i), &area);
            expected.push_back(area);
        }
        GEOSGeom_destroy_r(context, faces);
        GEOSGeom_destroy_r(context, noded);
        GEOSGeom_destroy_r(context, input);

        std::sort(engine.begin(), engine.end());
        std::sort(expected.begin(), expected.end());
        ASSERT_EQ(engine.size(), expected.size()) << round;
        for (std::size_t i = 0; i < engine.size(); ++i)
            EXPECT_NEAR(engine[i], expected[i], 1e-9 * expected[i]) << round;
        faces_seen += int(engine.size());
    }
    EXPECT_GT(faces_seen, 200);
}

} // namespace
