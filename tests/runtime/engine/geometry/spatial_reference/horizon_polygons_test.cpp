#include "geometry/spatial_reference/horizon_polygons.h"

#include "geometry/multi_vertex/Polygon.h"
#include "projection/projecting/pe_horizon.h"
#include "projection/projecting/pe_horizon_generators.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Vexa_runtimecore::Geometry;

namespace {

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

} // namespace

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
    Envelope_2D band = envelope_of(*gcs_horizon_polygon(world.get(), u));
    EXPECT_EQ(band.xmin, -400);
    EXPECT_EQ(band.xmax, 1400);
    EXPECT_EQ(band.ymin, -90);
    EXPECT_EQ(band.ymax, 90);
    Horizon strip = single(PE_HORIZON_ENVELOPE, { -3, -80, 3, 84 });
    Envelope_2D kept = envelope_of(*gcs_horizon_polygon(strip.get(), u));
    EXPECT_EQ(kept.xmin, -3);
    EXPECT_EQ(kept.ymax, 84);
    EXPECT_TRUE(gcs_horizon_polygon(nullptr, u)->is_empty());
}
