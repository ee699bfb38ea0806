// Horizon records, the world and cap generators, the builders and the
// extents of projected systems.

#include "projection/curves/geodesic.h"
#include "projection/math/pe_closeness.h"
#include "projection/projecting/pe_horizon_builders.h"
#include "projection/projecting/pe_horizon_generators.h"
#include "projection/projecting/pe_projcs_points.h"
#include "projection/projecting/pe_projcs_setup.h"

#include "plate_carree_double.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <memory>
#include <type_traits>

namespace pe_horizon_test {

using Vexa_runtimecore::Geometry::geodesic_inverse;

// Distance in radians that the world envelope keeps from its bounding meridians: a world centred
// on 0 runs from -π + 2e-7 to π - 2e-7.
constexpr double eps = 2e-7;
constexpr double degree = 0.017453292519943295;

// Serves single horizons and arrays alike, since both are released through the pointer to their
// first record.
struct Free_horizon
{
    void operator()(pe_horizon* horizon) const { pe_horizon_array_free(horizon); }
};
using Horizon = std::unique_ptr<pe_horizon, Free_horizon>;

// Coordinates are interleaved, so point i sits at 2i and 2i + 1; point 1, for example, is at
// indices 2 and 3.
double x(const Horizon& h, int i)
{
    return h->points[2 * i];
}

double y(const Horizon& h, int i)
{
    return h->points[2 * i + 1];
}

// An envelope is stored as two points, the lower left and the upper right corner. An ASSERT leaves
// only this helper, so a null horizon is reported without being dereferenced, and the calling test
// goes on. The tolerance is absolute: near 2π neighbouring doubles are already about 9e-16 apart,
// so little more than exact agreement passes.
void expect_envelope(const Horizon& h, double x0, double y0, double x1, double y1, int edges, int inclusive = 1)
{
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->count, 1);
    EXPECT_EQ(h->kind, PE_HORIZON_ENVELOPE);
    EXPECT_EQ(h->npoints, 2);
    EXPECT_EQ(h->inclusive, inclusive);
    EXPECT_EQ(h->edges, edges);
    EXPECT_NEAR(x(h, 0), x0, 1e-15);
    EXPECT_NEAR(y(h, 0), y0, 1e-15);
    EXPECT_NEAR(x(h, 1), x1, 1e-15);
    EXPECT_NEAR(y(h, 1), y1, 1e-15);
}

// Compared without a tolerance: the last point has to repeat the first bit for bit, and a
// recomputed value that is merely close fails.
void expect_closed(const Horizon& h)
{
    ASSERT_NE(h, nullptr);
    const int last = h->npoints - 1;
    EXPECT_EQ(x(h, 0), x(h, last));
    EXPECT_EQ(y(h, 0), y(h, last));
}

TEST(Pe_horizon, record_layout_and_allocation)
{
    // Fixes the five leading integer fields at four-byte steps. For points only the type is
    // checked, as its offset depends on the width of a pointer.
    EXPECT_EQ(offsetof(pe_horizon, count), 0u);
    EXPECT_EQ(offsetof(pe_horizon, kind), 4u);
    EXPECT_EQ(offsetof(pe_horizon, inclusive), 8u);
    EXPECT_EQ(offsetof(pe_horizon, edges), 12u);
    EXPECT_EQ(offsetof(pe_horizon, npoints), 16u);
    EXPECT_TRUE((std::is_same_v<decltype(pe_horizon::points), double*>));
    Horizon array(pe_horizon_array_new(3));
    ASSERT_NE(array, nullptr);
    for (int i = 0; i < 3; ++i) {
        // Every record carries the length of the whole array, not just the first.
        EXPECT_EQ(array.get()[i].count, 3);
        EXPECT_EQ(array.get()[i].kind, 0);
        EXPECT_EQ(array.get()[i].edges, 0); // never left for clipping code to read unset
        EXPECT_EQ(array.get()[i].npoints, 0);
        EXPECT_EQ(array.get()[i].points, nullptr);
    }
    // Records without points free cleanly.
    array.reset();
    pe_horizon_array_free(nullptr);
}

TEST(Pe_horizon_generators, world_envelopes)
{
    // Slot 2 acts as the central longitude in radians, as the shifted ranges below show.
    double values[16] = {};
    expect_envelope(Horizon(pe_horizon_world(nullptr, values)), -PE_PI + eps, -PE_PI2, PE_PI - eps, PE_PI2, 3);
    // Centres π and -π name the same meridian and must give the same range, 0 to 2π, each end
    // drawn in by eps.
    values[2] = PE_PI;
    expect_envelope(Horizon(pe_horizon_world(nullptr, values)), eps, -PE_PI2, PE_2PI - eps, PE_PI2, 1);
    values[2] = -PE_PI;
    expect_envelope(Horizon(pe_horizon_world(nullptr, values)), eps, -PE_PI2, PE_2PI - eps, PE_PI2, 1);
    // The range is the centre plus and minus π, so π/2 gives -π/2 to 3π/2 and is not wrapped back
    // to π.
    values[2] = PE_PI2;
    expect_envelope(Horizon(pe_horizon_world(nullptr, values)), -PE_PI2 + eps, -PE_PI2, 3 * PE_PI2 - eps, PE_PI2, 3);
}

TEST(Pe_horizon_generators, caps)
{
    const double a = 6378137.0;
    const double e2 = 0.0066943799901413165;
    // The arguments after the spheroid are the centre's longitude and latitude, the angular radius
    // in radians and the step in degrees. Around a pole the cap is a band of latitudes, here π/4
    // to π/2, and its longitudes span two full turns on either side of 0, widened by eps.
    expect_envelope(
        Horizon(pe_horizon_cap(a, e2, 0.0, PE_PI2, PE_PI / 4, 1.0)), -PE_2PI - eps, PE_PI / 4, PE_2PI + eps, PE_PI2, 0);
    expect_envelope(Horizon(pe_horizon_cap(a, e2, 0.0, -PE_PI2, PE_PI / 4, 1.0)), -PE_2PI - eps, -PE_PI2, PE_2PI + eps,
        -PE_PI / 4, 0);
    // A quarter turn around a point on the equator is a hemisphere bounded by two meridians, so an
    // envelope describes it exactly.
    expect_envelope(Horizon(pe_horizon_cap(a, e2, 0.0, 0.0, PE_PI2, 1.0)), -PE_PI2, -PE_PI2, PE_PI2, PE_PI2, 3);
    // The right edge, 2.5 + π/2 or about 4.07, lies beyond π and is kept as it is.
    expect_envelope(
        Horizon(pe_horizon_cap(a, e2, 2.5, 0.0, PE_PI2, 1.0)), 2.5 - PE_PI2, -PE_PI2, 2.5 + PE_PI2, PE_PI2, 1);

    // Wider than a hemisphere: the outside of the antipodal cap.
    Horizon wide(pe_horizon_cap(a, 0.0, 0.0, 0.0, 3 * PE_PI / 4, 10.0));
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(wide->inclusive, 0);
    EXPECT_EQ(wide->kind, PE_HORIZON_POLYGON);
    EXPECT_EQ(wide->npoints, 37);
    EXPECT_EQ(wide->edges, 1);
    expect_closed(wide);
    for (int i = 0; i < wide->npoints; ++i) {
        // Every point a quarter turn from (π, 0) on the sphere.
        const double lon = x(wide, i);
        const double lat = y(wide, i);
        // The cosine of the distance to (π, 0) is cos(lat)·cos(lon - π), which equals
        // -cos(lat)·cos(lon); each point must be π/4 away.
        EXPECT_NEAR(std::acos(-std::cos(lat) * std::cos(lon)), PE_PI / 4, 1e-9) << i;
    }

    // No pole inside: the ring and its first point again.
    Horizon small(pe_horizon_cap(a, e2, 0.2, 0.3, 0.1, 1.0));
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(small->npoints, 361);
    EXPECT_EQ(small->inclusive, 1);
    EXPECT_EQ(small->edges, 3);
    expect_closed(small);

    // Touching the north pole: along the pole between the meridians 90
    // degrees either side of the centre.
    Horizon touching(pe_horizon_cap(a, 0.0, 0.5, PE_PI / 4, PE_PI / 4, 1.0));
    ASSERT_NE(touching, nullptr);
    EXPECT_EQ(touching->npoints, 361);
    EXPECT_EQ(touching->edges, 3);
    EXPECT_EQ(x(touching, 0), 0.5 + PE_PI2);
    EXPECT_EQ(y(touching, 0), PE_PI2);
    EXPECT_EQ(x(touching, 359), 0.5 - PE_PI2);
    EXPECT_EQ(y(touching, 359), PE_PI2);
    expect_closed(touching);
    // In the south the order is mirrored, starting west of the centre. The start, -2 - π/2 or
    // about -3.57, is again not wrapped.
    Horizon touching_south(pe_horizon_cap(a, 0.0, -2.0, -PE_PI / 4, PE_PI / 4, 1.0));
    ASSERT_NE(touching_south, nullptr);
    EXPECT_EQ(touching_south->edges, 2);
    EXPECT_EQ(x(touching_south, 0), -2.0 - PE_PI2);
    EXPECT_EQ(y(touching_south, 0), -PE_PI2);
    EXPECT_EQ(x(touching_south, 359), -2.0 + PE_PI2);

    // The north pole inside: two turns of longitude from +2π to -2π.
    Horizon polar(pe_horizon_cap(a, e2, 0.0, 80 * degree, 20 * degree, 1.0));
    ASSERT_NE(polar, nullptr);
    EXPECT_EQ(polar->kind, PE_HORIZON_POLYGON);
    EXPECT_EQ(polar->edges, 0);
    expect_closed(polar);
    EXPECT_EQ(x(polar, 0), PE_2PI);
    EXPECT_EQ(y(polar, 0), PE_PI2);
    EXPECT_EQ(x(polar, polar->npoints - 2), -PE_2PI);
    EXPECT_EQ(y(polar, polar->npoints - 2), PE_PI2);
    for (int i = 2; i < polar->npoints - 2; ++i)
        EXPECT_LE(x(polar, i), x(polar, i - 1) + 1e-12) << i; // westwards all the way
    // The 360 boundary points over two turns (each once unshifted, once
    // shifted by 2π), at the length of the meridian arc from 70 N to the pole
    // away from the centre.
    ASSERT_EQ(polar->npoints, 2 * 360 + 5);
    double radius = 0;
    geodesic_inverse(a, e2, 0.0, 70 * degree, 0.0, PE_PI2, &radius, nullptr, nullptr);
    // Skips the first two points and stops before the last three, which leaves the 720 boundary
    // points. Their longitudes cover two turns, and the distance is the same for a longitude
    // shifted by 2π.
    for (int i = 2; i < 2 + 2 * 360; ++i) {
        double distance = 0;
        geodesic_inverse(a, e2, 0.0, 80 * degree, x(polar, i), y(polar, i), &distance, nullptr, nullptr);
        EXPECT_NEAR(distance, radius, 1e-6) << i;
    }
}

TEST(Pe_horizon_builders, world_outlines)
{
    // The outline begins at longitude 0 on the south pole and keeps 2e-13 away from the meridians
    // at ±π.
    Horizon dense(pe_horizon_world_dense(0.25, 2e-13));
    ASSERT_NE(dense, nullptr);
    EXPECT_EQ(dense->npoints, 1465);
    EXPECT_EQ(dense->kind, PE_HORIZON_POLYGON);
    EXPECT_EQ(dense->inclusive, 1);
    EXPECT_EQ(dense->edges, 0);
    EXPECT_EQ(x(dense, 0), 0.0);
    EXPECT_EQ(y(dense, 0), -PE_PI2);
    expect_closed(dense);
    for (int i = 0; i < dense->npoints; ++i) {
        EXPECT_GE(x(dense, i), -PE_PI + 2e-13);
        EXPECT_LE(x(dense, i), PE_PI - 2e-13);
    }
    // Latitudes advance by 0.1 degree up to -89, reached at point 10, and then by 0.25: 712 steps
    // cover 178 degrees and reach 89 at point 722. The equality is exact, so the values must be
    // formed in degrees and converted last.
    EXPECT_EQ(y(dense, 1), (-90.0 + 0.1) * degree);
    EXPECT_EQ(y(dense, 10), -89.0 * degree);
    EXPECT_EQ(y(dense, 10 + 712), (-89.0 + 712 * 0.25) * degree);

    // Takes the coarse step, the fine step and the latitude where the fine step begins. From
    // equator to pole that is 89 / 0.25 = 356 plus 1 / 0.1 = 10 steps; four such stretches and
    // three further points give 1467.
    Horizon banded(pe_horizon_world_banded(0.25, 0.1, 89, 2e-13));
    ASSERT_NE(banded, nullptr);
    EXPECT_EQ(banded->npoints, 1467);
    EXPECT_EQ(x(banded, 0), 2e-13 - PE_PI);
    EXPECT_EQ(y(banded, 0), -PE_PI2);
    expect_closed(banded);
    // The same count with other steps: 85 / 0.25 = 340 and 5 / 0.01 = 500.
    Horizon fine(pe_horizon_world_banded(0.25, 0.01, 85, 2e-9));
    EXPECT_EQ(fine->npoints, 4 * (340 + 500) + 3);
}

TEST(Pe_horizon_builders, circles)
{
    // A circle of 20 degrees around the north pole is the parallel at 70 degrees. A step of 0.25
    // degree gives 1440 points and the closing one.
    Horizon parallel(pe_horizon_circle(6371000.0, 0.0, PE_PI2, 20 * degree, 0.25));
    ASSERT_NE(parallel, nullptr);
    EXPECT_EQ(parallel->npoints, 1441);
    expect_closed(parallel);
    for (int i = 0; i < parallel->npoints; ++i)
        EXPECT_NEAR(y(parallel, i), 70 * degree, 1e-15);
    EXPECT_EQ(x(parallel, 0), PE_PI);
    EXPECT_LT(x(parallel, 1), x(parallel, 0)); // westwards

    // A quarter turn around a point on the equator consists of the two meridians at 0.5 ± π/2.
    Horizon meridians(pe_horizon_circle(6371000.0, 0.5, 0.0, PE_PI2, 1.0));
    ASSERT_NE(meridians, nullptr);
    EXPECT_EQ(meridians->npoints, 361);
    expect_closed(meridians);
    EXPECT_EQ(y(meridians, 180), -PE_PI2);
    for (int i = 0; i < meridians->npoints; ++i) {
        EXPECT_GE(y(meridians, i), -PE_PI2);
        EXPECT_LE(y(meridians, i), PE_PI2);
        // Leaves out the points where the outline passes from one meridian to the other; point 360
        // repeats point 0.
        if (i != 0 && i != 180 && i != 360) {
            EXPECT_NEAR(std::fabs(x(meridians, i) - 0.5), PE_PI2, 1e-15);
        }
    }

    Horizon ring(pe_horizon_circle(6371000.0, 0.3, 0.4, 0.2, 1.0));
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring->npoints, 361);
    expect_closed(ring);
    // Wider than a hemisphere: the antipodal ring in reverse order.
    Horizon wide(pe_horizon_circle(6371000.0, 0.3, 0.4, 2.0, 1.0));
    Horizon antipodal(pe_horizon_cap(6371000.0, 0.0, 0.3, 0.4, 2.0, 1.0));
    ASSERT_NE(wide, nullptr);
    ASSERT_EQ(wide->npoints, antipodal->npoints);
    EXPECT_EQ(wide->inclusive, 1);
    for (int i = 0; i < wide->npoints; ++i)
        EXPECT_EQ(x(wide, i), x(antipodal, antipodal->npoints - 1 - i));
    // Touching a pole: one point fewer than the generator's; a pole inside:
    // the band's points from the third on, closed.
    Horizon touching(pe_horizon_circle(6371000.0, 0.0, PE_PI / 4, PE_PI / 4, 1.0));
    ASSERT_NE(touching, nullptr);
    EXPECT_EQ(touching->npoints, 360);
    expect_closed(touching);
    Horizon polar(pe_horizon_circle(6371000.0, 0.0, 80 * degree, 20 * degree, 1.0));
    Horizon band(pe_horizon_cap(6371000.0, 0.0, 0.0, 80 * degree, 20 * degree, 1.0));
    ASSERT_NE(polar, nullptr);
    EXPECT_EQ(polar->npoints, 358);
    EXPECT_EQ(x(polar, 0), x(band, 2));
    expect_closed(polar);
}

TEST(Pe_horizon_builders, conic_outlines)
{
    double values[16] = {};
    values[3] = PE_PI2;
    values[4] = PE_PI2;
    // Slots 3 and 4 hold two latitudes in radians, and the shape of the outline depends on them:
    // both at one pole, opposite each other, one at a pole, or neither.
    Horizon pole(pe_horizon_conic(values));
    ASSERT_NE(pole, nullptr);
    EXPECT_EQ(pole->npoints, 1441);
    EXPECT_EQ(y(pole, 0), -PE_PI2);
    expect_closed(pole);

    values[3] = 30 * degree;
    values[4] = -30 * degree;
    // Latitudes of 30 and -30 degrees cancel out, and the result is a plain world envelope. Its
    // bounds are ±(π - 2e-9), a narrower inset than the eps used for the world generator.
    expect_envelope(Horizon(pe_horizon_conic(values)), -3.141592651589793, -PE_PI2, 3.141592651589793, PE_PI2, 0);
    values[3] = PE_PI2;
    values[4] = -PE_PI2;
    // Opposite poles also cancel out but have no outline, so the result is null and callers have
    // to be ready for that.
    EXPECT_EQ(pe_horizon_conic(values), nullptr);

    values[3] = PE_PI2;
    values[4] = 30 * degree;
    Horizon one_pole(pe_horizon_conic(values));
    ASSERT_NE(one_pole, nullptr);
    EXPECT_EQ(one_pole->npoints, 1443);
    // Point 1441 lies on the north pole and point 1442, the last of the 1443, closes the outline.
    EXPECT_EQ(y(one_pole, 1441), PE_PI2);
    expect_closed(one_pole);

    values[3] = 20 * degree;
    values[4] = 60 * degree;
    Horizon general(pe_horizon_conic(values));
    ASSERT_NE(general, nullptr);
    EXPECT_EQ(general->npoints, 2883);
    EXPECT_EQ(y(general, 0), -PE_PI2);
    // With neither latitude at a pole, this point stays 2e-6 radians below the north pole instead
    // of lying on it.
    EXPECT_NEAR(y(general, 1442), PE_PI2 - 2e-6, 1e-15);
    expect_closed(general);
}

// A projected horizon for the extent: the double's world box.
pe_horizon* box_pcs(const double* spheroid, double*)
{
    // The box is in the projection's own length, the semi-major axis times radians, before any
    // unit or false origin is applied.
    const double corners[] = { -PE_PI * spheroid[0], -PE_PI2 * spheroid[0], PE_PI * spheroid[0], PE_PI2 * spheroid[0] };
    return pe_horizon_single(PE_HORIZON_ENVELOPE, 1, 0, corners, 2);
}

// Passes the arguments straight on, giving the projection a geographic horizon next to the
// projected one from box_pcs.
pe_horizon* world_gcs(const double* spheroid, double* values)
{
    return pe_horizon_world(spheroid, values);
}

TEST(Pe_projcs_horizons, units_false_origin_and_extents)
{
    pe_projcs* system = plate_carree_double::system(0.0, 1000.0, 2000.0, 1000.0);
    // Starts at 1 so that the NaN checks prove the call overwrites the bounds even when it returns
    // 0 for a projection without horizons.
    double min[2] = { 1, 1 };
    double max[2] = { 1, 1 };
    EXPECT_EQ(pe_projcs_extent_horizon(system, min, max), 0);
    EXPECT_TRUE(std::isnan(min[0]) && std::isnan(min[1]) && std::isnan(max[0]) && std::isnan(max[1]));
    EXPECT_EQ(pe_projcs_horizon_gcs(system), nullptr);
    pe_projcs_free(system);

    const double a = 6378137.0;
    pe_projcs* with_horizons = plate_carree_double::system(0.0, 1000.0, 2000.0, 1000.0);
    // The system's projection is released before its pointer is replaced; without this nothing
    // would refer to the old one any more.
    pe_projection_free(with_horizons->projection);
    with_horizons->projection = pe_projection_new_extended(
        "Box", plate_carree_double::forward, plate_carree_double::inverse, world_gcs, box_pcs, nullptr, 0, nullptr);
    Horizon pcs(pe_projcs_horizon_pcs(with_horizons));
    ASSERT_NE(pcs, nullptr);
    // The box is divided by the unit factor of 1000 and the false origin is added afterwards,
    // undivided: -20037.508 + 1000 = -19037.508 on the left and 10018.754 + 2000 = 12018.754 at
    // the top.
    EXPECT_NEAR(x(pcs, 0), -PE_PI * a / 1000.0 + 1000.0, 1e-9);
    EXPECT_NEAR(y(pcs, 1), PE_PI2 * a / 1000.0 + 2000.0, 1e-9);
    Horizon gcs(pe_projcs_horizon_gcs(with_horizons));
    ASSERT_NE(gcs, nullptr);
    // The geographic horizon comes back in the system's degrees, so the inset of 2e-7 radians
    // becomes about 1.15e-5 degrees.
    EXPECT_NEAR(x(gcs, 0), -180.0 + eps / degree, 1e-9);
    ASSERT_EQ(pe_projcs_extent_horizon(with_horizons, min, max), 1);
    EXPECT_EQ(min[0], x(pcs, 0));
    EXPECT_EQ(max[1], y(pcs, 1));
    // The extents taken from the corners and from the edges must agree with the horizon's box to
    // within 1e-9.
    ASSERT_EQ(pe_projcs_extent_corners(with_horizons, min, max), 1);
    EXPECT_NEAR(min[0], -PE_PI * a / 1000.0 + 1000.0, 1e-9);
    EXPECT_NEAR(max[1], PE_PI2 * a / 1000.0 + 2000.0, 1e-9);
    ASSERT_EQ(pe_projcs_extent_edges(with_horizons, min, max), 1);
    EXPECT_NEAR(max[0], PE_PI * a / 1000.0 + 1000.0, 1e-9);
    pe_projcs_free(with_horizons);

    // A geographic system's horizon is the world in its own unit.
    Horizon world(pe_geogcs_horizon(nullptr));
    expect_envelope(world, -PE_PI + eps, -PE_PI2, PE_PI - eps, PE_PI2, 3);
    pe_geogcs* grads = pe_geogcs_from_string_errext(
        "GEOGCS[\"GCS_Grad\",DATUM[\"D_WGS_1984\",SPHEROID[\"WGS_1984\",6378137.0,298.257223563]],"
        "PRIMEM[\"Greenwich\",0.0],UNIT[\"Grad\",0.01570796326794897]]",
        nullptr, nullptr);
    // The expected values use the factor stored in the parsed unit. In grads the world runs to
    // about ±200 by ±100, where neighbouring doubles lie further apart than the helper's tolerance
    // of 1e-15, so the bounds have to match exactly.
    const double grad = pe_angunit_factor(grads->angunit);
    Horizon world_in_grads(pe_geogcs_horizon(grads));
    expect_envelope(world_in_grads, (-PE_PI + eps) / grad, -PE_PI2 / grad, (PE_PI - eps) / grad, PE_PI2 / grad, 3);
    pe_geogcs_free(grads);
}

} // namespace pe_horizon_test
