// The way between a spatial reference and its geographic system: the two
// transformations, the point runs and the convergence angle, on the input
// they must survive. The agreement with PROJ is the oracle test's.

#include "geometry/spatial_reference/Composite_geographic_transformation.h"
#include "geometry/spatial_reference/Projection_transformation.h"
#include "geometry/spatial_reference/Spatial_reference_impl.h"

#include "common/errors/Common_exceptions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace Spatial_reference_gcs_test {

using namespace Vexa_runtimecore;
using namespace Vexa_runtimecore::Geometry;

constexpr double not_a_number = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

const Spatial_reference_impl& impl(const std::shared_ptr<Spatial_reference>& sr)
{
    // The cast is unchecked, so it holds only while the factories hand out Spatial_reference_impl
    // objects. The reference does not own the object: the caller's shared pointer must outlive it.
    return static_cast<const Spatial_reference_impl&>(*sr);
}

// The destination starts as long as the source, as the run requires, and is then cut to the count
// returned. A good point and a NaN point on a projected system give a vector of one.
std::vector<Point_2D> from_gcs(const std::shared_ptr<Spatial_reference>& sr, const std::vector<Point_2D>& points)
{
    std::vector<Point_2D> out(points.size());
    out.resize(impl(sr).from_gcs_points(points, out));
    return out;
}

std::vector<Point_2D> to_gcs(const std::shared_ptr<Spatial_reference>& sr, const std::vector<Point_2D>& points)
{
    std::vector<Point_2D> out(points.size());
    out.resize(impl(sr).to_gcs_points(points, out));
    return out;
}

// A projected system, a geographic one and a local one answer differently here: a real conversion,
// an identity, and a refusal because there is no geographic system to go to.
TEST(Spatial_reference_gcs, transformations_are_new_each_call_and_shift_no_datum)
{
    const auto utm = Spatial_reference::create(32633);
    const auto to = utm->get_transformation_to_gcs();
    const auto from = utm->get_transformation_from_gcs();
    EXPECT_EQ(to->get_input_spatial_reference(), utm);
    EXPECT_EQ(to->get_output_spatial_reference(), utm->get_gcs());
    EXPECT_EQ(from->get_input_spatial_reference(), utm->get_gcs());
    EXPECT_EQ(from->get_output_spatial_reference(), utm);
    // No geographic transformation steps means no datum shift, yet the whole is not an identity,
    // since the projection itself remains to be undone.
    EXPECT_EQ(to->get_geographic_transformation()->get_size(), 0);
    EXPECT_FALSE(to->is_identity());
    // The first transformation is still held by "to", so its address cannot be reused and unequal
    // pointers do prove a new object.
    EXPECT_NE(utm->get_transformation_to_gcs(), to);

    const auto wgs84 = Spatial_reference::create(4326);
    EXPECT_TRUE(wgs84->get_transformation_to_gcs()->is_identity());
    EXPECT_TRUE(wgs84->get_transformation_from_gcs()->is_identity());
    EXPECT_THROW(Spatial_reference::create_local()->get_transformation_to_gcs(), Common::Invalid_call_exception);
}

TEST(Spatial_reference_gcs, point_runs_check_their_arguments)
{
    const auto utm = Spatial_reference::create(32633);
    std::vector<Point_2D> none, one(1);
    // A destination longer than the source is accepted, and the count follows the source: no
    // points in, 0 out.
    EXPECT_EQ(impl(utm).to_gcs_points(none, one), 0);
    std::vector<Point_2D> two = { { 500000, 0 }, { 500000, 1000 } };
    try {
        // The source size alone decides. 500000 is no longitude, yet two points into one slot must
        // throw rather than be judged by how many would convert.
        impl(utm).from_gcs_points(two, one);
        ADD_FAILURE() << "a short destination is taken";
    } catch (const Common::Invalid_argument_exception& e) {
        EXPECT_EQ(e.message(), "coordsSrc.size() > coordsDst.size()");
    }
    const auto local = Spatial_reference::create_local();
    // Source and destination have the same size here, so the local system is the one ground for
    // refusal.
    EXPECT_THROW(impl(local).to_gcs_points(two, two), Common::Invalid_call_exception);
    // A geographic system's points are its own.
    const auto wgs84 = Spatial_reference::create(4326);
    // With nothing to project, even NaN and a latitude of -100 are copied and counted. On a
    // projected system such points would be dropped.
    const std::vector<Point_2D> odd = { { not_a_number, 1 }, { 400, -100 } };
    const std::vector<Point_2D> copied = to_gcs(wgs84, odd);
    ASSERT_EQ(copied.size(), 2u);
    EXPECT_TRUE(std::isnan(copied[0].x));
    EXPECT_EQ(copied[1].x, 400);
}

// Points with no place on the earth, or none on the map, are left out and
// the others close up in order: the same points as converting the good ones
// alone. Nothing hangs or throws.
TEST(Spatial_reference_gcs, points_that_cannot_be_converted_are_left_out)
{
    // One row per system, with points for both directions: geographic ones as longitude and
    // latitude in degrees, projected ones in metres.
    struct Case
    {
        int wkid;
        std::vector<Point_2D> good_geographic, bad_geographic, good_projected, bad_projected;
    };
    // The bad points sit where the projection has no answer: latitude 90 is infinitely far away in
    // Mercator, longitudes 195 and -165 lie half a turn from the 15 degree central meridian of
    // zone 33, and -90 is the pole opposite the centre of the northern stereographic map. Good
    // points may lie outside a zone's own area, such as latitude -30 in the northern zone.
    const Case cases[] = {
        { 3857, { { 10, 45 }, { -170, -60 } }, { { 10, 90 }, { 10, 100 } }, { { 1e6, 2e6 }, { -1e7, 3e7 } },
            { { 5e7, 0 }, { 0, 1e9 } } },
        { 32633, { { 15, 45 }, { 13, -30 } }, { { 195, 45 }, { 15, 91 } }, { { 500000, 5e6 }, { 300000, 9e6 } },
            { { 1e9, 1e9 }, { 3e7, 0 } } },
        { 32733, { { 15, -45 }, { 17, 20 } }, { { -165, 10 } }, { { 400000, 3e6 } }, { { -1e8, 0 } } },
        { 3413, { { -45, 80 }, { 100, 60 } }, { { 0, -90 } }, { { 1e6, -1e6 } }, { { 1e9, 1e9 } } },
    };
    const std::vector<Point_2D> non_finite
        = { { not_a_number, 10 }, { 10, not_a_number }, { inf, 10 }, { 10, -inf }, { -inf, inf } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wkid);
        const auto sr = Spatial_reference::create(c.wkid);
        for (int direction = 0; direction < 2; ++direction) {
            const auto& good = direction == 0 ? c.good_geographic : c.good_projected;
            // Bad points go before, between and after the good ones, so the output has to close up
            // everywhere. For 3857 from geographic, two rounds of 1 + 1 + 2 points and the five
            // non-finite ones make 13, of which 2 must come back.
            std::vector<Point_2D> mixed;
            for (std::size_t i = 0; i < good.size(); ++i) {
                mixed.push_back(non_finite[i % non_finite.size()]);
                mixed.push_back(good[i]);
                for (const Point_2D& bad : direction == 0 ? c.bad_geographic : c.bad_projected)
                    mixed.push_back(bad);
            }
            mixed.insert(mixed.end(), non_finite.begin(), non_finite.end());
            const auto convert = direction == 0 ? from_gcs : to_gcs;
            const std::vector<Point_2D> expected = convert(sr, good);
            // Stops the case if a good point fails by itself, as the comparison below would then
            // have nothing to measure against.
            ASSERT_EQ(expected.size(), good.size());
            const std::vector<Point_2D> converted = convert(sr, mixed);
            ASSERT_EQ(converted.size(), good.size()) << "direction " << direction;
            for (std::size_t i = 0; i < good.size(); ++i) {
                // Exact equality is meant: a point's result may not depend on its neighbours in
                // the run.
                EXPECT_EQ(converted[i].x, expected[i].x);
                EXPECT_EQ(converted[i].y, expected[i].y);
            }
        }
        // The convergence angle is asked for one point at a time and cannot leave it out, so NaN
        // stands for no answer. It takes projected coordinates, hence only the bad projected
        // points follow.
        for (const Point_2D& p : non_finite)
            EXPECT_TRUE(std::isnan(sr->convergence_angle(p)));
        for (const Point_2D& p : c.bad_projected)
            EXPECT_TRUE(std::isnan(sr->convergence_angle(p))) << p.x << " " << p.y;
    }
}

TEST(Spatial_reference_gcs, notations_of_projected_points_go_through_the_geographic_system)
{
    const auto utm = Spatial_reference::create(32633);
    const auto wgs84 = Spatial_reference::create(4326);
    const std::vector<Point_2D> geographic = { { 15.5, 47.25 } };
    const std::vector<Point_2D> projected = from_gcs(utm, geographic);
    ASSERT_EQ(projected.size(), 1u);
    // The geographic system of 32633 is 4326, so both calls must arrive at the same text from the
    // same place.
    EXPECT_EQ(
        utm->to_military_grid(projected, 0, 5, true, false), wgs84->to_military_grid(geographic, 0, 5, true, false));
    const std::vector<Point_2D> back = utm->from_military_grid(utm->to_military_grid(projected, 0, 5, true, false), 0);
    ASSERT_EQ(back.size(), 1u);
    // Five digits name a 1 m cell, so the way back can only be held to about a metre.
    EXPECT_NEAR(back[0].x, projected[0].x, 1.0);
    EXPECT_NEAR(back[0].y, projected[0].y, 1.0);
    try {
        // Unlike the point runs, which drop such a point, writing a notation throws, so texts
        // never silently fall out of step with their points.
        utm->to_utm({ { 1e9, 1e9 } }, false, false);
        ADD_FAILURE() << "a point off the map is written";
    } catch (const Common::Invalid_argument_exception& e) {
        EXPECT_EQ(e.message(), "c_error_coordinates_out_of_range");
    }
}

} // namespace Spatial_reference_gcs_test
