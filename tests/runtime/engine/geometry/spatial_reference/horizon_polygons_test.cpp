#include "geometry/spatial_reference/horizon_polygons.h"

#include "geometry/multi_vertex/Polygon.h"
#include "geometry/operators/intersection/Operator_intersection.h"
#include "geometry/spatial_reference/PE_coord_sys_value.h"
#include "geometry/spatial_reference/Spatial_reference_impl.h"
#include "projection/projecting/pe_horizon.h"
#include "projection/projecting/pe_horizon_generators.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace horizon_polygons_test {

using namespace Vexa_runtimecore::Geometry;

struct Horizon_deleter
{
    void operator()(pe_horizon* horizon) const { pe_horizon_array_free(horizon); }
};

using Horizon = std::unique_ptr<pe_horizon, Horizon_deleter>;

Horizon single(int kind, std::initializer_list<double> points)
{
    return Horizon(pe_horizon_single(kind, 1, 0, std::data(points), static_cast<int>(points.size() / 2)));
}

Envelope_2D envelope_of(const Polygon& polygon)
{
    Envelope_2D box;
    polygon.query_envelope_2D(box);
    return box;
}

TEST(horizon_polygons, long_edges_are_split_evenly_and_short_ones_kept)
{
    // 250 km by 100 km: the long edges in three parts, the short ones whole.
    Horizon box = single(PE_HORIZON_ENVELOPE, { 0, 0, 250000, 100000 });
    auto polygon = projected_horizon_polygon(box.get(), 100000);
    EXPECT_EQ(polygon->get_point_count(), 8);
    EXPECT_EQ(projected_horizon_polygon(box.get(), 0)->get_point_count(), 4);
    // The closing edge of a ring is split like the others.
    Horizon ring = single(PE_HORIZON_POLYGON, { 0, 0, 0, 100000, 300000, 0 });
    EXPECT_EQ(projected_horizon_polygon(ring.get(), 100000)->get_point_count(), 3 + 2 + 3);
    Envelope_2D bounds = envelope_of(*polygon);
    EXPECT_EQ(bounds.xmax, 250000);
    EXPECT_EQ(bounds.ymax, 100000);
}

TEST(horizon_polygons, geographic_envelopes_snap_to_the_poles_and_widen_past_the_world)
{
    const double u = 1;
    Horizon world = single(PE_HORIZON_ENVELOPE, { -190, -90 - 1e-13, 190, 90 - 1e-13 });
    Envelope_2D band = envelope_of(*gcs_horizon_polygon(world.get(), u, false));
    EXPECT_EQ(band.xmin, -400);
    EXPECT_EQ(band.xmax, 1400);
    EXPECT_EQ(band.ymin, -90);
    EXPECT_EQ(band.ymax, 90);
    Horizon strip = single(PE_HORIZON_ENVELOPE, { -3, -80, 3, 84 });
    Envelope_2D kept = envelope_of(*gcs_horizon_polygon(strip.get(), u, false));
    EXPECT_EQ(kept.xmin, -3);
    EXPECT_EQ(kept.ymax, 84);
    EXPECT_TRUE(gcs_horizon_polygon(nullptr, u, false)->is_empty());
}

// Two rings of one horizon that overlap in [5, 10] x [0, 10].
Horizon overlapping_rings()
{
    Horizon horizon(pe_horizon_array_new(2));
    const double rings[2][8] = { { 0, 0, 0, 10, 10, 10, 10, 0 }, { 5, 0, 5, 10, 15, 10, 15, 0 } };
    for (int i = 0; i < 2; ++i) {
        horizon.get()[i].kind = PE_HORIZON_POLYGON;
        horizon.get()[i].inclusive = 1;
        pe_horizon_set_points(&horizon.get()[i], 4);
        std::copy(rings[i], rings[i] + 8, horizon.get()[i].points);
    }
    return horizon;
}

// Asked to merge, the rings become one region that holds their common part
// once: a polygon reaching across both comes out of the valid region as one
// ring. Side by side in one polygon the common part cancels, and the same
// polygon falls apart into two.
TEST(horizon_polygons, merged_rings_keep_a_polygon_across_them_whole)
{
    const Horizon horizon = overlapping_rings();
    const auto merged = gcs_horizon_polygon(horizon.get(), 1, true);
    EXPECT_EQ(merged->get_path_count(), 1);
    EXPECT_DOUBLE_EQ(std::fabs(merged->calculate_area_2D()), 150);
    const auto apart = gcs_horizon_polygon(horizon.get(), 1, false);
    EXPECT_EQ(apart->get_path_count(), 2);

    auto across = std::make_shared<Polygon>();
    across->start_path(2, 2);
    across->line_to(2, 8);
    across->line_to(13, 8);
    across->line_to(13, 2);
    const auto intersection = Operator_intersection::local();
    const auto kept = std::static_pointer_cast<Polygon>(intersection->execute(across, merged, nullptr, nullptr));
    EXPECT_EQ(kept->get_path_count(), 1);
    EXPECT_DOUBLE_EQ(std::fabs(kept->calculate_area_2D()), 66);
    const auto split = std::static_pointer_cast<Polygon>(intersection->execute(across, apart, nullptr, nullptr));
    EXPECT_EQ(split->get_path_count(), 2);
}

// The whole Fuller net asks for its thirteen cut slivers to be merged (bit
// 15 of its horizon record): slivers meeting at a vertex of the icosahedron
// become one region, so fewer rings are left than slivers given, and every
// sliver's area is counted once.
TEST(horizon_polygons, the_fuller_net_merges_its_cuts)
{
    const auto fuller = Spatial_reference::create_from_wkt(
        "PROJCS[\"Fuller\",GEOGCS[\"GCS_WGS_1984\",DATUM[\"D_WGS_1984\",SPHEROID[\"WGS_1984\",6378137.0,"
        "298.257223563]],PRIMEM[\"Greenwich\",0.0],UNIT[\"Degree\",0.0174532925199433]],PROJECTION[\"Fuller\"],"
        "PARAMETER[\"False_Easting\",0.0],PARAMETER[\"False_Northing\",0.0],PARAMETER[\"Option\",0.0],"
        "UNIT[\"Meter\",1.0]]");
    ASSERT_NE(fuller, nullptr);
    const auto horizon = static_cast<const Spatial_reference_impl&>(*fuller).get_gcs_horizon();
    ASSERT_FALSE(horizon->is_empty());
    EXPECT_LT(horizon->get_path_count(), 13);
    EXPECT_FALSE(static_cast<const Spatial_reference_impl&>(*fuller).get_coord_sys_value()->is_gcs_horizon_inclusive());
}

} // namespace horizon_polygons_test
