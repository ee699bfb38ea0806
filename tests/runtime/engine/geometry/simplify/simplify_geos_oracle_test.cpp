// The simplicity tests and the simplify repairs beside GEOS on seeded random
// shapes: the OGC test against GEOS's simple-feature test on integer-grid
// polylines, and both repairs of crossing polygons against its validity.
#include "geometry/simplify/simplify_geometry.h"

#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/multi_vertex/Polyline.h"
#include "support/Geos_context.h"
#include "support/Random_shapes.h"
#include "support/geos_shapes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <utility>

namespace simplify_geos_oracle_test {

using namespace Vexa_runtimecore::Geometry;
using namespace Vexa_runtimecore::Geometry::Testing;

struct Geos_deleter
{
    GEOSContextHandle_t context;
    void operator()(GEOSGeometry* g) const { GEOSGeom_destroy_r(context, g); }
};
using Geos_geometry = std::unique_ptr<GEOSGeometry, Geos_deleter>;

Geos_geometry peer(const Geos_context& geos, const Geometry& g)
{
    return Geos_geometry(to_geos(geos.get(), g), Geos_deleter { geos.get() });
}

// Where the two rule sets part: a path whose end lies on one of its own
// interior vertices is simple by the engine's OGC rule, not by the peer's;
// and the peer counts line ends by the mod-2 rule, so an even number of
// path ends at one point makes it an interior point there.
bool rules_part(const Polyline& line)
{
    const auto& mp = static_cast<const Multi_path_impl&>(*line.get_impl());
    std::map<std::pair<double, double>, int> ends;
    for (int p = 0; p < mp.get_path_count(); ++p) {
        const int first = mp.get_path_start(p);
        const int last = mp.get_path_end(p) - 1;
        for (const int end : { first, last }) {
            const Point_2D e = mp.get_xy(end);
            ++ends[{ e.x, e.y }];
            for (int v = first + 1; v < last; ++v)
                if (mp.get_xy(v) == e)
                    return true;
        }
    }
    for (const auto& [point, count] : ends)
        if (count > 1 && count % 2 == 0)
            return true;
    return false;
}

TEST(Simplify_geos_oracle, the_OGC_test_of_grid_polylines_agrees)
{
    Geos_context geos;
    Random_shapes random(77);
    int compared = 0;
    int simple = 0;
    for (int round = 0; round < 3000; ++round) {
        const int paths = random.integer(1, 3);
        const int vertices = random.integer(2, 6);
        auto line = random.polyline(Envelope_2D(0, 0, 6, 6), paths, vertices, 3.0);
        auto& mp = static_cast<Multi_path_impl&>(*line->get_impl());
        for (int v = 0; v < mp.get_point_count(); ++v) {
            const Point_2D p = mp.get_xy(v);
            mp.set_xy(v, std::round(p.x), std::round(p.y));
        }
        Non_simple_result report;
        // Zero-length segments are not simple here and not ours to compare.
        if (is_simple_as_feature(*line, nullptr, true, &report, nullptr) == 0 || rules_part(*line))
            continue;
        const auto other = peer(geos, *line);
        const bool expected = GEOSisSimple_r(geos.get(), other.get()) == 1;
        const bool got = is_simple_OGC(*line, nullptr, false, &report, nullptr) > 0;
        char* text = GEOSGeomToWKT_r(geos.get(), other.get());
        EXPECT_EQ(got, expected) << text << " reason " << report.reason;
        GEOSFree_r(geos.get(), text);
        ++compared;
        simple += expected ? 1 : 0;
    }
    EXPECT_GT(compared, 1000);
    EXPECT_GT(simple, 100);
    EXPECT_LT(simple, compared - 100);
}

// Star-shaped rings with their vertices shuffled cross themselves many
// times; both repairs must give what the peer takes as valid.
TEST(Simplify_geos_oracle, repairs_of_crossing_polygons_are_valid)
{
    Geos_context geos;
    Random_shapes random(7);
    for (int round = 0; round < 300; ++round) {
        auto polygon = random.polygon_with_holes(Point_2D(0, 0), 100, random.integer(0, 3), false);
        auto& mp = static_cast<Multi_path_impl&>(*polygon->get_impl());
        for (int k = 0; k < 3; ++k) {
            const int a = random.integer(0, mp.get_point_count() - 1);
            const int b = random.integer(0, mp.get_point_count() - 1);
            const Point_2D pa = mp.get_xy(a);
            mp.set_xy(a, mp.get_xy(b));
            mp.set_xy(b, pa);
        }
        const std::shared_ptr<Geometry> input = std::move(polygon);
        for (const bool ogc : { false, true }) {
            SCOPED_TRACE(ogc ? "OGC" : "feature");
            const auto result = ogc ? simplify_geometry_OGC(input, nullptr, false, nullptr)
                                    : simplify_geometry(input, nullptr, false, nullptr);
            const auto other = peer(geos, *result);
            char* reason = GEOSisValidReason_r(geos.get(), other.get());
            // The feature rules let rings touch at vertices so that they cut
            // the interior apart; only the OGC rules forbid it.
            const bool allowed = !ogc && std::string(reason).rfind("Interior is disconnected", 0) == 0;
            EXPECT_TRUE(GEOSisValid_r(geos.get(), other.get()) == 1 || allowed) << reason;
            GEOSFree_r(geos.get(), reason);
            Non_simple_result report;
            EXPECT_GT(is_simple_planar(*result, nullptr, false, &report, nullptr), 0) << report.reason;
        }
    }
}

TEST(Simplify_geos_oracle, repairs_of_valid_polygons_keep_their_point_set)
{
    Geos_context geos;
    Random_shapes random(8);
    for (int round = 0; round < 200; ++round) {
        const std::shared_ptr<Geometry> input
            = random.polygon_with_holes(Point_2D(0, 0), 100, random.integer(0, 4), false);
        const auto original = peer(geos, *input);
        if (GEOSisValid_r(geos.get(), original.get()) != 1)
            continue;
        for (const bool ogc : { false, true }) {
            const auto result = ogc ? simplify_geometry_OGC(input, nullptr, true, nullptr)
                                    : simplify_geometry(input, nullptr, true, nullptr);
            const auto other = peer(geos, *result);
            Geos_geometry difference(GEOSSymDifference_r(geos.get(), original.get(), other.get()), Geos_deleter { geos.get() });
            double area = -1.0;
            GEOSArea_r(geos.get(), difference.get(), &area);
            EXPECT_LT(area, 1e-9) << ogc;
            EXPECT_EQ(GEOSisValid_r(geos.get(), other.get()), 1);
        }
    }
}

} // namespace simplify_geos_oracle_test
