/*
 * Exercises three helpers for geometries near the edge of a spatial reference: cutting to the
 * pannable band, snapping x values that lie just outside a range, and reporting which poles a
 * geometry reaches. Clipping returns a shared pointer, the same one when nothing is cut, while
 * snapping edits its argument in place. The pole query returns bits, 1 for north and 2 for south.
 */
#include "geometry/projecting/helpers/horizon_clipping.h"

#include "common/errors/Exception.h"
#include "geometry/model/Envelope.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Multi_point.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/multi_vertex/Polyline.h"
#include "geometry/segments/Line.h"
#include "geometry/spatial_reference/Spatial_reference.h"
#include "geometry/support/simple_shapes.h"

#include <gtest/gtest.h>

namespace horizon_clipping_test {

using namespace Vexa_runtimecore::Geometry;
using Testing::box;
using Testing::envelope_of;

TEST(Horizon_clipping, the_pannable_band_cuts_latitudes_only)
{
    auto mercator = Spatial_reference::create(3857);
    const Envelope_2D pannable = mercator->get_pannable_extent();
    // Web Mercator ends near 2.0e7 m in x, so this box overhangs on both sides yet must come back
    // as the same object.
    auto inside = box(-3e7, -1e6, 3e7, 1e6);
    EXPECT_EQ(clip_to_pannable_extent(inside, mercator), inside) << "x beyond the extent is left alone";
    auto tall = box(0, -1e6, 1e6, pannable.ymax * 2);
    auto clipped = clip_to_pannable_extent(tall, mercator);
    EXPECT_NE(clipped, tall);
    EXPECT_EQ(envelope_of(*clipped).ymax, pannable.ymax);
    EXPECT_EQ(envelope_of(*clipped).xmax, 1e6);
    auto wgs84 = Spatial_reference::create(4326);
    auto beyond_pole = box(10, 80, 20, 95);
    EXPECT_EQ(envelope_of(*clip_to_pannable_extent(beyond_pole, wgs84)).ymax, 90);
}

TEST(Horizon_clipping, snapping_is_strict_and_skips_polygons)
{
    const Envelope_2D range(-180, -90, 180, 90);
    Multi_point points;
    for (double x : { 180.25, 180.5, -180.25, 181.0, 170.0 })
        points.add(Point(x, 0));
    // Strict means a distance below the tolerance: 180.25 is 0.25 out and moves to 180, 180.5 is
    // exactly 0.5 out and stays.
    snap_to_x_range(points, range, 0.5);
    const double expected[] = { 180, 180.5, -180, 181, 170 };
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(points.get_xy(i).x, expected[i]) << i;
    EXPECT_EQ(envelope_of(points).xmax, 181);

    Point point(-180.01, 3);
    snap_to_x_range(point, range, 0.1);
    EXPECT_EQ(point.get_x(), -180);
    Envelope envelope(-180.01, 0, 180.01, 1);
    snap_to_x_range(envelope, range, 0.1);
    EXPECT_TRUE(envelope_of(envelope).equals(Envelope_2D(-180, 0, 180, 1)));
    auto polygon = box(170, 0, 180.01, 1);
    snap_to_x_range(*polygon, range, 0.1);
    EXPECT_EQ(envelope_of(*polygon).xmax, 180.01);

    // Neither end is within 0.1 of a range limit, so the exception comes from the geometry type
    // and not from a snap.
    Line line(0, 0, 181, 1);
    try {
        snap_to_x_range(line, range, 0.1);
        FAIL() << "no exception";
    } catch (const Vexa_runtimecore::Common::Exception& e) {
        EXPECT_EQ(e.code(), 19);
    }
}

TEST(Horizon_clipping, poles_are_found_by_latitude_or_by_projected_pole_points)
{
    auto wgs84 = Spatial_reference::create(4326);
    EXPECT_EQ(query_poles_reached(*box(0, 80, 10, 90), wgs84), 1);
    EXPECT_EQ(query_poles_reached(*box(0, -90, 10, 90), wgs84), 3);
    // 0.001 degrees is about 1.7e-5 radians, outside the tolerance, whereas the 1e-8 degrees of
    // the next case is about 1.7e-10.
    EXPECT_EQ(query_poles_reached(*box(0, -89.999, 10, 89.999), wgs84), 0);
    EXPECT_EQ(query_poles_reached(*box(0, -89.99999999, 10, 0), wgs84), 2) << "within 2e-7 radians";

    // Antarctic polar stereographic puts the south pole at its origin.
    auto antarctic = Spatial_reference::create(3031);
    EXPECT_EQ(query_poles_reached(*box(-1e5, -1e5, 1e5, 1e5), antarctic), 2);
    EXPECT_EQ(query_poles_reached(*box(1e5, 1e5, 2e5, 2e5), antarctic), 0);
    auto mercator = Spatial_reference::create(3857);
    EXPECT_EQ(query_poles_reached(*box(-1e7, -1e7, 1e7, 1e7), mercator), 0);
}

} // namespace horizon_clipping_test
