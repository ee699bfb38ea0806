/*
 * Tests how a geometry in degrees is cut to the part of the globe a spatial reference can show.
 * The helper functions build references whose horizons differ in kind: a box, a ring to keep, a
 * region to cut away. The first test reads those horizons through horizon_of and fixes the shapes
 * that the later ones rely on. The later tests run intersect_with_GCS_horizon and compare pieces,
 * areas and types with numbers worked out by hand. Several compare pointers, because an uncut
 * geometry is expected back as the same object.
 */
#include "geometry/projecting/helpers/intersect_with_GCS_horizon.h"

#include "geometry/base/Geometry_type.h"
#include "geometry/model/Envelope.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Multi_point.h"
#include "geometry/multi_vertex/Multi_vertex_geometry_impl.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/multi_vertex/Polyline.h"
#include "geometry/operators/point_in_polygon/point_in_polygon.h"
#include "geometry/spatial_reference/PE_coord_sys_value.h"
#include "geometry/spatial_reference/Spatial_reference.h"
#include "geometry/spatial_reference/Spatial_reference_impl.h"
#include "geometry/support/simple_shapes.h"

#include "common/errors/Common_exceptions.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace intersect_with_GCS_horizon_test {

using namespace Vexa_runtimecore::Geometry;
using Testing::box;
using Testing::envelope_of;

const std::string wgs84_text = "GEOGCS[\"GCS_WGS_1984\",DATUM[\"D_WGS_1984\",SPHEROID[\"WGS_1984\",6378137.0,"
                               "298.257223563]],PRIMEM[\"Greenwich\",0.0],UNIT[\"Degree\",0.0174532925199433]]";

// Builds a metre-based projected system on WGS84 from text. The centre parameters are named
// differently from one projection to another, so a method that does not use the default names has
// to pass its own, as azimuthal_at_origin does.
std::shared_ptr<Spatial_reference> projected(const std::string& method, int longitude, int latitude,
    const char* longitude_name = "Longitude_Of_Center", const char* latitude_name = "Latitude_Of_Center")
{
    const std::string text = "PROJCS[\"Test\"," + wgs84_text + ",PROJECTION[\"" + method
        + "\"],PARAMETER[\"False_Easting\",0.0],PARAMETER[\"False_Northing\",0.0],PARAMETER[\"" + longitude_name + "\","
        + std::to_string(longitude) + "],PARAMETER[\"" + latitude_name + "\"," + std::to_string(latitude)
        + "],UNIT[\"Meter\",1.0]]";
    return Spatial_reference::create_from_wkt(text);
}

// The hemisphere seen from the equator at 150 degrees: a ring from 60 to
// 240 degrees to keep.
std::shared_ptr<Spatial_reference> hemisphere_at_150()
{
    return projected("Orthographic", 150, 0);
}

// UTM zone 60 keeps the box from 132 to 222 degrees, across the seam.
std::shared_ptr<Spatial_reference> utm_60()
{
    return Spatial_reference::create(32660);
}

// All but a small cap round the antipode of (0, 0): a region to cut away.
std::shared_ptr<Spatial_reference> azimuthal_at_origin()
{
    return projected("Azimuthal_Equidistant", 0, 0, "Central_Meridian", "Latitude_Of_Origin");
}

std::shared_ptr<Polyline> line(double x0, double y0, double x1, double y1)
{
    auto polyline = std::make_shared<Polyline>();
    polyline->start_path(x0, y0);
    polyline->line_to(x1, y1);
    return polyline;
}

// Returns the horizon and sets inclusive: true means the horizon is the region to keep, false that
// it is the region to remove. The unchecked cast requires sr to point at a Spatial_reference_impl.
std::shared_ptr<const Geometry> horizon_of(const std::shared_ptr<Spatial_reference>& sr, bool& inclusive)
{
    const auto& impl = static_cast<const Spatial_reference_impl&>(*sr);
    std::shared_ptr<const Geometry> horizon;
    impl.query_horizon(horizon);
    inclusive = impl.get_coord_sys_value()->is_gcs_horizon_inclusive();
    return horizon;
}

TEST(Query_horizon, boxes_rings_and_regions_to_cut_away)
{
    bool inclusive = false;
    auto zone = horizon_of(utm_60(), inclusive);
    ASSERT_EQ(zone->get_type(), Geometry_type::Envelope);
    EXPECT_TRUE(inclusive);
    // Zone 60 is centred on 177 degrees and the box reaches 45 degrees to either side, 177 - 45 =
    // 132 and 177 + 45 = 222, so its x range runs past 180 instead of being folded.
    EXPECT_TRUE(envelope_of(*zone).equals(Envelope_2D(132, -90, 222, 90)));

    auto hemisphere = horizon_of(hemisphere_at_150(), inclusive);
    EXPECT_EQ(hemisphere->get_type(), Geometry_type::Polygon);
    EXPECT_TRUE(inclusive);

    auto antipode = horizon_of(azimuthal_at_origin(), inclusive);
    EXPECT_EQ(antipode->get_type(), Geometry_type::Polygon);
    EXPECT_FALSE(inclusive) << "the horizon is the cap round (180, 0) to cut away";
    EXPECT_EQ(is_point_in_polygon(static_cast<const Polygon&>(*antipode), Point_2D(180, 0), 0), 1);

    auto polar = horizon_of(projected("Orthographic", 0, 90), inclusive);
    ASSERT_EQ(polar->get_type(), Geometry_type::Envelope);
    EXPECT_TRUE(envelope_of(*polar).get_width() > 720) << "a box round the pole stands for every longitude";

    // A geographic system has no region to keep or cut; this shows as an empty geometry, not as a
    // null pointer.
    auto geographic = horizon_of(Spatial_reference::create(4326), inclusive);
    EXPECT_TRUE(geographic->is_empty());
}

TEST(Intersect_with_GCS_horizon, a_geographic_system_cuts_only_beyond_the_poles)
{
    auto wgs84 = Spatial_reference::create(4326);
    auto inside = line(170, 0, 190, 10);
    EXPECT_EQ(intersect_with_GCS_horizon(inside, wgs84), inside) << "nothing cut: the same object, not folded";
    auto beyond = box(10, 80, 20, 100);
    auto clipped = intersect_with_GCS_horizon(beyond, wgs84);
    EXPECT_TRUE(envelope_of(*clipped).equals(Envelope_2D(10, 80, 20, 90)));
    // Wholly beyond the pole the result is an empty geometry, not null, so a caller can test
    // is_empty directly.
    EXPECT_TRUE(intersect_with_GCS_horizon(box(10, 91, 20, 100), wgs84)->is_empty());
    auto empty = std::make_shared<Polygon>();
    EXPECT_EQ(intersect_with_GCS_horizon(empty, wgs84), empty);
}

TEST(Intersect_with_GCS_horizon, a_box_round_the_pole_cuts_latitudes_and_leaves_longitudes)
{
    auto sr = projected("Orthographic", 0, 90);
    bool inclusive = false;
    // The lower limit is read from the horizon itself, so the check below does not depend on how
    // near the equator the band ends.
    const Envelope_2D band = envelope_of(*horizon_of(sr, inclusive));

    auto inside = line(170, 10, 190, 80);
    EXPECT_EQ(intersect_with_GCS_horizon(inside, sr), inside);
    auto across_equator = box(170, -10, 190, 30);
    auto cut = intersect_with_GCS_horizon(across_equator, sr);
    ASSERT_FALSE(cut->is_empty());
    EXPECT_NEAR(envelope_of(*cut).ymin, band.ymin, 1e-12);
    EXPECT_EQ(envelope_of(*cut).ymax, 30);
    EXPECT_EQ(envelope_of(*cut).xmin, 170) << "longitudes are not folded";
    EXPECT_EQ(envelope_of(*cut).xmax, 190);
    EXPECT_TRUE(intersect_with_GCS_horizon(box(0, -30, 10, -20), sr)->is_empty());
}

TEST(Intersect_with_GCS_horizon, a_box_to_keep_collects_the_pieces_of_each_turn)
{
    auto sr = utm_60();
    // 170 to 190 degrees, given across the seam: its two pieces come back in
    // the horizon's own turn, 170 to 180 and 180 to 190.
    auto across = box(170, 0, 190, 10);
    // Folding at 180 gives 170 to 180 and -180 to -170, and the second piece meets the box [132,
    // 222] after moving one turn east. The area, 20 * 10 = 200, shows that neither piece is lost
    // or doubled.
    auto kept = intersect_with_GCS_horizon(across, sr);
    ASSERT_EQ(kept->get_type(), Geometry_type::Polygon);
    EXPECT_NEAR(kept->calculate_area_2D(), 200, 1e-9);
    EXPECT_TRUE(envelope_of(*kept).equals(Envelope_2D(170, 0, 190, 10)));
    EXPECT_EQ(static_cast<const Polygon&>(*kept).get_path_count(), 2);
    EXPECT_TRUE(envelope_of(*across).equals(Envelope_2D(170, 0, 190, 10))) << "the input is never moved";

    auto point = std::make_shared<Point>(-170, 5);
    auto moved = intersect_with_GCS_horizon(point, sr);
    ASSERT_EQ(moved->get_type(), Geometry_type::Point);
    EXPECT_EQ(static_cast<const Point&>(*moved).get_x(), 190) << "found one turn east";
    EXPECT_EQ(point->get_x(), -170);

    auto points = std::make_shared<Multi_point>();
    // Against [132, 222], -170 is found at 190 and 150 where it stands. 0 and 300 miss it, and so
    // do 360 and -60, the same longitudes one turn away. The points found keep their input order.
    for (double x : { -170.0, 0.0, 150.0, 300.0 })
        points->add(Point(x, 1));
    auto inside_points = intersect_with_GCS_horizon(points, sr);
    ASSERT_EQ(inside_points->get_type(), Geometry_type::Multi_point);
    const auto& found = static_cast<const Multi_point&>(*inside_points);
    ASSERT_EQ(found.get_point_count(), 2);
    EXPECT_EQ(found.get_xy(0).x, 190);
    EXPECT_EQ(found.get_xy(1).x, 150);
    EXPECT_EQ(points->get_xy(0).x, -170);

    auto within = box(140, 0, 170, 10);
    EXPECT_EQ(intersect_with_GCS_horizon(within, sr), within) << "nothing cut";
    // One turn east this is 260 to 280, still outside 132 to 222. The empty result keeps the
    // input's type, Polygon.
    auto outside = box(-100, 0, -80, 10);
    auto none = intersect_with_GCS_horizon(outside, sr);
    EXPECT_TRUE(none->is_empty());
    EXPECT_EQ(none->get_type(), Geometry_type::Polygon);
}

TEST(Intersect_with_GCS_horizon, an_envelope_met_in_two_turns_becomes_a_polygon)
{
    // [-170, 170] meets the box [132, 222] in two turns: 190 to 222 and 132
    // to 170. Two boxes make no box, so the pieces come back as a polygon.
    auto envelope = std::make_shared<Envelope>(-170, 0, 170, 10);
    auto kept = intersect_with_GCS_horizon(envelope, utm_60());
    ASSERT_EQ(kept->get_type(), Geometry_type::Polygon);
    EXPECT_NEAR(kept->calculate_area_2D(), (32 + 38) * 10, 1e-9);
    EXPECT_TRUE(envelope_of(*kept).equals(Envelope_2D(132, 0, 222, 10)));
    EXPECT_TRUE(envelope_of(*envelope).equals(Envelope_2D(-170, 0, 170, 10)));

    auto one_turn = std::make_shared<Envelope>(140, 0, 170, 10);
    EXPECT_EQ(intersect_with_GCS_horizon(one_turn, utm_60()), one_turn);
    // Met in a single turn, the cut is still one box, 132 to 170, so the type stays Envelope.
    auto cut = intersect_with_GCS_horizon(std::make_shared<Envelope>(100, 0, 170, 10), utm_60());
    ASSERT_EQ(cut->get_type(), Geometry_type::Envelope);
    EXPECT_TRUE(envelope_of(*cut).equals(Envelope_2D(132, 0, 170, 10)));
}

TEST(Intersect_with_GCS_horizon, a_ring_to_keep_is_intersected_turn_by_turn)
{
    auto sr = hemisphere_at_150();
    auto across = box(100, 0, 190, 10);
    auto kept = intersect_with_GCS_horizon(across, sr);
    ASSERT_EQ(kept->get_type(), Geometry_type::Polygon);
    // The ring spans 60 to 240 degrees, so the whole box is kept, 90 * 10 = 900, but it is folded
    // at 180 and comes back as two paths.
    EXPECT_NEAR(kept->calculate_area_2D(), 900, 1e-6);
    EXPECT_EQ(static_cast<const Polygon&>(*kept).get_path_count(), 2);
    EXPECT_NEAR(envelope_of(*kept).xmin, 100, 1e-9);
    EXPECT_NEAR(envelope_of(*kept).xmax, 190, 1e-9);
    auto within = intersect_with_GCS_horizon(box(100, 0, 170, 10), sr);
    EXPECT_NEAR(within->calculate_area_2D(), 700, 1e-6);
    // One turn east this is 300 to 330; neither range meets 60 to 240.
    EXPECT_TRUE(intersect_with_GCS_horizon(box(-60, 0, -30, 10), sr)->is_empty());
}

TEST(Intersect_with_GCS_horizon, a_cap_drawn_over_two_turns_yields_each_part_once)
{
    // The hemisphere seen from 45 degrees north is a band round the pole
    // drawn from -360 to 360 degrees.
    auto sr = projected("Orthographic", 10, 45);
    bool inclusive = false;
    // This is the precondition of the test: a horizon wider than one turn covers some places on
    // the globe twice, so their pieces could be collected twice.
    ASSERT_GT(envelope_of(*horizon_of(sr, inclusive)).get_width(), 360);
    auto near_centre = box(0, 40, 20, 50);
    auto kept = intersect_with_GCS_horizon(near_centre, sr);
    // 20 * 10 = 200; taking the box from both turns would give 400.
    EXPECT_NEAR(kept->calculate_area_2D(), 200, 1e-9);
    EXPECT_TRUE(envelope_of(*kept).equals(Envelope_2D(0, 40, 20, 50)));
    // (-100, 0) and (120, 0) lie more than 90 degrees from the centre.
    auto wide = box(-100, 0, 120, 30);
    auto cut = intersect_with_GCS_horizon(wide, sr);
    ASSERT_FALSE(cut->is_empty());
    // The uncut box is 220 * 30 = 6600. More than 100 must go, and more than half must stay.
    EXPECT_LT(cut->calculate_area_2D(), wide->calculate_area_2D() - 100);
    EXPECT_GT(cut->calculate_area_2D(), 0.5 * wide->calculate_area_2D());
    const auto& visible = static_cast<const Polygon&>(*cut);
    // The centre is at (10, 45). -99 and 119 are both 109 degrees of longitude away from it, close
    // to the equator, and are hidden, while (10, 15) is just 30 degrees south of the centre.
    EXPECT_EQ(is_point_in_polygon(visible, Point_2D(-99, 1), 0), 0);
    EXPECT_EQ(is_point_in_polygon(visible, Point_2D(119, 1), 0), 0);
    EXPECT_EQ(is_point_in_polygon(visible, Point_2D(10, 15), 0), 1);
    // This box is near (-170, -45), the point opposite the centre, where nothing is visible.
    EXPECT_TRUE(intersect_with_GCS_horizon(box(-170, -60, -160, -50), sr)->is_empty());
}

TEST(Intersect_with_GCS_horizon, a_region_to_cut_away_is_taken_out_of_every_turn)
{
    auto sr = azimuthal_at_origin();
    bool inclusive = true;
    auto horizon = horizon_of(sr, inclusive);
    // Taken before the calls, so that a horizon shifted in place from turn to turn would show up
    // in the later comparison.
    const Envelope_2D before = envelope_of(*horizon);
    const double cap = horizon->calculate_area_2D();

    auto far = line(-20, 0, 20, 10);
    EXPECT_EQ(intersect_with_GCS_horizon(far, sr), far);

    // Across the seam: folded into two pieces, each losing its half of the
    // cap round (180, 0).
    auto across = box(170, -5, 190, 5);
    auto cut = intersect_with_GCS_horizon(across, sr);
    ASSERT_EQ(cut->get_type(), Geometry_type::Polygon);
    const auto& polygon = static_cast<const Polygon&>(*cut);
    // The box is 20 * 10 = 200 and holds the whole cap, half in the piece from 170 to 180 and half
    // in the one from -180 to -170, so the loss is the full cap area.
    EXPECT_NEAR(polygon.calculate_area_2D(), 200 - cap, 1e-6);
    for (const double x : { 180.0, -180.0 })
        EXPECT_EQ(is_point_in_polygon(polygon, Point_2D(x, 0), 0), 0) << x;
    // Five degrees from the middle of the cap is already outside it, on both sides of the seam.
    EXPECT_EQ(is_point_in_polygon(polygon, Point_2D(175, 0), 0), 1);
    EXPECT_EQ(is_point_in_polygon(polygon, Point_2D(-175, 0), 0), 1);
    EXPECT_TRUE(envelope_of(*horizon).equals(before)) << "the shared horizon never moves";

    auto inside_cap = box(179.99, -0.01, 180, 0.01);
    EXPECT_TRUE(intersect_with_GCS_horizon(inside_cap, sr)->is_empty());
}

// The turns a geometry is met in are bounded by its x range: a geometry with
// an infinite x, or with NaN for every x, has none, and is refused instead
// of stepped through for ever, whether the horizon is a region to keep or
// one to cut away.
TEST(Intersect_with_GCS_horizon, geometries_without_a_finite_x_range_are_refused)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Points that are not finite are empty and cannot be added: they are
    // written over finite ones.
    const auto points = [](double x0, double x1) {
        auto multipoint = std::make_shared<Multi_point>();
        const Point_2D xy[] = { { 150, 10 }, { 155, 20 } };
        multipoint->get_impl()->add_xy_pairs(xy, 2);
        multipoint->get_impl()->set_xy(0, x0, 10);
        multipoint->get_impl()->set_xy(1, x1, 20);
        return multipoint;
    };
    // One infinite x is enough for a refusal, on either side, while the first case has no finite x
    // left. The other coordinates are ordinary and lie inside the regions to keep, so they give no
    // reason to refuse.
    const std::shared_ptr<Geometry> refused[]
        = { points(nan, nan), points(150, inf), points(-inf, 150), line(150, 10, inf, 20) };
    // The three references give a ring to keep, a box to keep and a region to cut away; with four
    // geometries that makes 12 calls, each of which must throw.
    for (const auto& sr : { hemisphere_at_150(), utm_60(), azimuthal_at_origin() })
        for (const auto& geometry : refused)
            EXPECT_THROW(
                intersect_with_GCS_horizon(geometry, sr), Vexa_runtimecore::Common::Invalid_argument_exception);
}

} // namespace intersect_with_GCS_horizon_test
