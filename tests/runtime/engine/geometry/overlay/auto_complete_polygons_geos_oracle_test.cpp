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

namespace auto_complete_polygons_geos_oracle_test {

using namespace Vexa_runtimecore::Geometry;
using namespace Vexa_runtimecore::Geometry::Testing;

struct Face_areas
{
    std::vector<double> engine;
    std::vector<double> geos;
};

// The areas of the faces auto-complete makes of the lines and of the faces
// GEOS's polygonizer makes of the same lines noded, each sorted.
Face_areas face_areas(GEOSContextHandle_t context, const Polyline& lines)
{
    Face_areas areas;
    auto shape = std::make_shared<Edit_shape>();
    const int record = shape->add_geometry(lines);
    Envelope_2D extent;
    lines.query_envelope_2D(extent);
    const auto cursor = auto_complete_polygons(shape, record, nullptr, calculate_tolerance(0.0, extent, true));
    while (const auto face = cursor->next())
        areas.engine.push_back(face->calculate_area_2D());

    GEOSGeometry* input = to_geos(context, lines);
    GEOSGeometry* noded = GEOSUnaryUnion_r(context, input);
    const GEOSGeometry* operands[] = { noded };
    GEOSGeometry* faces = GEOSPolygonize_r(context, operands, 1);
    for (int i = 0, n = GEOSGetNumGeometries_r(context, faces); i < n; ++i) {
        double area = 0;
        GEOSArea_r(context, GEOSGetGeometryN_r(context, faces, i), &area);
        areas.geos.push_back(area);
    }
    GEOSGeom_destroy_r(context, faces);
    GEOSGeom_destroy_r(context, noded);
    GEOSGeom_destroy_r(context, input);
    std::sort(areas.engine.begin(), areas.engine.end());
    std::sort(areas.geos.begin(), areas.geos.end());
    return areas;
}

void expect_same_faces(const Face_areas& areas)
{
    ASSERT_EQ(areas.engine.size(), areas.geos.size());
    for (std::size_t i = 0; i < areas.engine.size(); ++i)
        EXPECT_NEAR(areas.engine[i], areas.geos[i], 1e-9 * areas.geos[i]) << i;
}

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
        SCOPED_TRACE(round);
        const Face_areas areas = face_areas(context, lines);
        expect_same_faces(areas);
        faces_seen += int(areas.engine.size());
    }
    EXPECT_GT(faces_seen, 200);
}

// A face whose boundary is joined to an island inside it by a bridge is
// walked as one cycle: boundary, bridge, island, bridge back. The face is
// the boundary less the island, as the polygonizer makes it, with no
// shortcut from the boundary to the island.
TEST(Auto_complete_polygons_geos_oracle, a_face_bridged_to_islands_inside_it_is_the_polygonized_face)
{
    Geos_context geos;
    GEOSContextHandle_t context = geos.get();
    struct Case
    {
        const char* name;
        std::vector<std::vector<Point_2D>> paths;
    };
    const std::vector<Point_2D> square { { 0, 0 }, { 0, 10 }, { 10, 10 }, { 10, 0 }, { 0, 0 } };
    const std::vector<Point_2D> triangle { { 4, 4 }, { 6, 4 }, { 5, 6 }, { 4, 4 } };
    const std::vector<Point_2D> small_square { { 5, 6 }, { 6, 6 }, { 6, 7 }, { 5, 7 }, { 5, 6 } };
    const Case cases[] = {
        { "a triangle bridged to the top", { square, triangle, { { 5, 6 }, { 5, 10 } } } },
        { "a square bridged from its corner to a slanted side",
            { { { 0, 0 }, { 14, 0 }, { 4, 12 }, { 0, 0 } }, small_square, { { 6, 7 }, { 7.5, 7.8 } } } },
        { "two islands bridged in a row",
            { square, triangle, { { 7, 1 }, { 8, 1 }, { 8, 2 }, { 7, 2 }, { 7, 1 } }, { { 5, 6 }, { 5, 10 } },
                { { 6, 4 }, { 7, 2 } } } },
        { "an island with a dangle of its own", { square, triangle, { { 5, 6 }, { 5, 10 } }, { { 4, 4 }, { 3, 3 } } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Polyline lines;
        for (const auto& path : c.paths) {
            lines.start_path(path[0].x, path[0].y);
            for (std::size_t i = 1; i < path.size(); ++i)
                lines.line_to(path[i].x, path[i].y);
        }
        expect_same_faces(face_areas(context, lines));
    }
}

} // namespace auto_complete_polygons_geos_oracle_test
