// Goode's homolosine: the constants and layouts read from Option, the band
// and the caps meeting at the switch latitude, the lobes of both interrupted
// layouts, the inverse's box, the regions and the outline, the properties
// and the extent.

#include "projection_fixture.h"

#include "projection/core/pe_memory.h"
#include "projection/projecting/pe_horizon.h"
#include "projection/projecting/pe_projcs_points.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace pe_goode_homolosine_test {

using namespace projection_fixture;

constexpr double pi = 3.141592653589793;
constexpr double a = 6400000.0;
// The switch latitude in radians, about 40.737°. The band up to and including it is sinusoidal,
// and the caps beyond it are Mollweide.
constexpr double phi0 = 0.7109888814838452;
const double spheroid[2] = { a, 0.0 };

const Method goode("Goode_Homolosine");

// Takes the central meridian in degrees as the third value, then widens the list to 16 so that the
// option fits in slot 15. The slots between are 0.
std::vector<double> values_for(double option, double lon0 = 0.0)
{
    std::vector<double> v = values_from_degrees({ 0, 0, lon0 });
    v.resize(16, 0.0);
    v[15] = option;
    return v;
}

// The doubles of the block the constants build for an option.
std::vector<double> block_for(double option)
{
    pe_coef_block* block = pe_coef_block_new();
    const std::vector<double> v = values_for(option);
    // constants returns the number of doubles it stored. They belong to the block, so they are
    // copied out before it is freed; a count of 0 or less gives an empty vector.
    const int n = goode.def->constants(block, spheroid, v.data());
    std::vector<double> d;
    if (n > 0)
        d.assign(static_cast<double*>(block->third), static_cast<double*>(block->third) + n);
    pe_coef_block_free(block);
    return d;
}

// Projects p in place in the chosen direction and returns the number of points converted. The
// points are x, y or longitude, latitude pairs, in metres or radians, and lon0 is in degrees.
int run(bool inverse, double option, std::vector<double>& p, double lon0 = 0.0)
{
    const std::vector<double> v = values_for(option, lon0);
    const int n = static_cast<int>(p.size() / 2);
    return inverse ? goode.def->inverse(spheroid, v.data(), n, p.data(), nullptr, nullptr)
                   : goode.def->forward(spheroid, v.data(), n, p.data(), nullptr, nullptr);
}

// Mollweide's angle by bisection, independent of the engine's root finder.
double mollweide_theta(double lat)
{
    // Solves 2θ + sin 2θ = π·sin|lat|. The left side rises from 0 at θ = 0 to π at θ = π/2, so
    // this bracket holds the one root for any latitude; the sign is put back at the end.
    double lo = 0.0;
    double hi = pi / 2;
    const double k = pi * std::sin(std::fabs(lat));
    // 200 halvings are far more than a double can resolve, so the bracket has shrunk as far as it
    // can and no stopping test is needed.
    for (int i = 0; i < 200; ++i) {
        // The conditional below yields one of the two bounds as the target of the assignment: a
        // value too small at mid raises lo, any other lowers hi.
        const double mid = (lo + hi) / 2;
        (2 * mid + std::sin(2 * mid) < k ? lo : hi) = mid;
    }
    return std::copysign((lo + hi) / 2, lat);
}

TEST(Pe_goode_homolosine, constants_join_the_caps_to_the_band_and_hold_the_lobes_of_the_layout)
{
    const std::vector<double> d = block_for(0);
    ASSERT_EQ(d.size(), 6u);
    EXPECT_DOUBLE_EQ(d[0], a * 1.4142135623730951);
    EXPECT_DOUBLE_EQ(d[1], d[0] / (pi / 2));
    EXPECT_EQ(d[2], 0.017453292519943295);
    EXPECT_EQ(d[3], phi0);
    // How far each cap is moved towards the equator: the Mollweide ordinate at the switch latitude
    // minus the sinusoidal one. Taking it off the cap's y is what makes the two parts meet.
    EXPECT_NEAR(d[4], d[0] * std::sin(mollweide_theta(phi0)) - a * phi0, 1e-6);
    // The ordinate of the switch latitude itself, 6400000 · 0.71098888 or about 4550329 m.
    EXPECT_NEAR(d[5], a * phi0, 1e-6);

    // Option is truncated after adding 0.001; anything but 1 or 2 is 0.
    const std::pair<double, std::size_t> options[]
        = { { 3, 6 }, { -1, 6 }, { 0.7, 6 }, { 1.9995, 30 }, { 0.9991, 30 }, { 2.9, 30 } };
    // Traced: 1.9995 + 0.001 = 2.0005 gives 2, 0.9991 + 0.001 = 1.0001 gives 1, and −1 + 0.001 =
    // −0.999 truncates to 0. An interrupted layout stores 6 constants, 12 bounds in radians and 12
    // in metres, so 30 doubles.
    for (const auto& [option, size] : options)
        EXPECT_EQ(block_for(option).size(), size) << option;

    const std::vector<double> one = block_for(1);
    // West and east bound of each of the six lobes, in degrees. The first two lobes are northern
    // and the last four southern; each lobe starts where its neighbour ends, and each hemisphere
    // runs from −180 to 180.
    const double bounds[12] = { -180, -40, -40, 180, -180, -100, -100, -20, -20, 80, 80, 180 };
    for (int i = 0; i < 12; ++i) {
        EXPECT_DOUBLE_EQ(one[6 + i], bounds[i] * pi / 180) << i;
        EXPECT_DOUBLE_EQ(one[18 + i], one[6 + i] * a) << i;
    }
    const std::vector<double> two = block_for(2);
    // The second layout has three lobes in each hemisphere: index 3 is the east bound of the
    // second northern lobe, and indices 6 and 7 bound the first southern one.
    EXPECT_DOUBLE_EQ(two[6 + 3], 60 * pi / 180);
    EXPECT_DOUBLE_EQ(two[6 + 6], -180 * pi / 180);
    EXPECT_DOUBLE_EQ(two[6 + 7], -60 * pi / 180);
}

TEST(Pe_goode_homolosine, forward_is_sinusoidal_in_the_band_and_shifted_mollweide_beyond)
{
    const std::vector<double> d = block_for(0);
    std::mt19937 random(7);
    std::uniform_real_distribution<double> lon(-pi, pi);
    std::uniform_real_distribution<double> lat(-pi / 2, pi / 2);
    for (int i = 0; i < 500; ++i) {
        const double l = lon(random);
        const double f = lat(random);
        std::vector<double> p { l, f };
        ASSERT_EQ(run(false, 0, p), 1);
        // The comparison includes phi0 itself, so a point exactly on the switch latitude is
        // expected from the sinusoidal formula.
        if (std::fabs(f) <= phi0) {
            EXPECT_NEAR(p[0], a * l * std::cos(f), 1e-6);
            EXPECT_NEAR(p[1], a * f, 1e-6);
        } else {
            const double theta = mollweide_theta(f);
            // The tolerance is a millimetre here against a micrometre in the band, because this
            // side compares two separate numerical solutions for θ.
            EXPECT_NEAR(p[0], d[1] * l * std::cos(theta), 1e-3);
            EXPECT_NEAR(p[1], d[0] * std::sin(theta) - std::copysign(d[4], f), 1e-3);
        }
    }
    // Both parts give the same ordinate where they meet.
    std::vector<double> edge { 0.3, phi0, 0.3, std::nextafter(phi0, 1.0), 0.3, -phi0, 0.3, -std::nextafter(phi0, 1.0) };
    // nextafter gives the closest double beyond phi0, so each pair has one point in the band and
    // one in the cap with practically the same latitude. A wrong shift would show as a step
    // between them.
    ASSERT_EQ(run(false, 0, edge), 4);
    EXPECT_NEAR(edge[1], edge[3], 1e-6);
    EXPECT_NEAR(edge[0], edge[2], 1e-6);
    EXPECT_NEAR(edge[5], edge[7], 1e-6);
}

TEST(Pe_goode_homolosine, lobes_are_west_inclusive_and_each_hemisphere_takes_its_east_edge)
{
    const double deg = pi / 180;
    struct Case
    {
        double option;
        double lon;
        double lat;
        // The lobe's central meridian in degrees, which is not the middle of its bounds: the lobe
        // from −40 to 180 is centred on 30, not 70.
        double centre;
    };
    const Case cases[] = {
        { 1, -40, 20, 30 }, // the northern cut belongs to the lobe east of it
        { 1, -40.000001, 20, -100 },
        { 1, 180, 20, 30 }, // the last lobe keeps the east edge
        { 1, -180, 20, -100 },
        { 1, -100, -20, -60 },
        { 1, 80, -20, 140 },
        { 1, 180, -20, 140 },
        { 1, 50, 0, 30 }, // the equator is northern
        { 2, -100, 10, -10 },
        { 2, 60, 10, 130 },
        { 2, -60, -10, 20 },
        { 2, 100, -10, 140 },
        { 2, 180, -10, 140 },
    };
    for (const Case& c : cases) {
        std::vector<double> p { c.lon * deg, c.lat * deg };
        ASSERT_EQ(run(false, c.option, p), 1);
        const double f = c.lat * deg;
        // Each lobe is a sinusoidal map about its own centre, set down where that centre falls on
        // the equator; the latitudes in the table stay inside the band. For −40, 20 and centre 30
        // this is −70·cos 20° + 30, or about −35.78° of arc times a.
        EXPECT_NEAR(p[0], std::cos(f) * (c.lon - c.centre) * deg * a + a * c.centre * deg, 1e-6)
            << c.option << " " << c.lon << " " << c.lat;
    }
    // A pole is the point on its lobe's central meridian.
    std::vector<double> pole { 50 * deg, pi / 2 };
    ASSERT_EQ(run(false, 1, pole), 1);
    // At the pole the width of the lobe is 0, so just the offset of its centre remains: longitude
    // 50 is in the northern lobe centred on 30°, which gives a·π/6.
    EXPECT_NEAR(pole[0], a * pi / 6, 1e-6);
    // The central meridian shifts the lobes with it.
    std::vector<double> shifted { -10 * deg, 20 * deg };
    ASSERT_EQ(run(false, 1, shifted, 50), 1);
    // Lobes are chosen by longitude relative to the central meridian: −10 − 50 = −60 falls in the
    // northern lobe from −180 to −40 with centre −100, 40° east of that centre.
    EXPECT_NEAR(shifted[0], std::cos(20 * deg) * (-60 - -100) * deg * a + a * -100 * deg, 1e-6);
}

TEST(Pe_goode_homolosine, a_point_that_is_not_a_number_is_marked_alone)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    std::vector<double> p { 0.5, 0.2, nan, 0.3, 0.1, -0.8 };
    // One bad point lowers the count but does not end the call. The third point lies in the
    // southern cap, and it must still be converted after the NaN.
    EXPECT_EQ(run(false, 1, p), 2);
    EXPECT_TRUE(std::isnan(p[2]) && std::isnan(p[3]));
    EXPECT_TRUE(std::isfinite(p[4]) && std::isfinite(p[5]));
}

TEST(Pe_goode_homolosine, inverse_returns_forward_points_of_every_layout)
{
    std::mt19937 random(11);
    std::uniform_real_distribution<double> lon(-pi, pi);
    // Latitudes stop 1e-6 short of the poles, where the longitude could not be recovered.
    std::uniform_real_distribution<double> lat(-pi / 2 + 1e-6, pi / 2 - 1e-6);
    for (const double option : { 0.0, 1.0, 2.0 }) {
        for (const double lon0 : { 0.0, 37.5 }) {
            double worst = 0.0;
            for (int i = 0; i < 1000; ++i) {
                std::vector<double> p { lon(random), lat(random) };
                const std::vector<double> given = p;
                ASSERT_EQ(run(false, option, p, lon0), 1);
                ASSERT_EQ(run(true, option, p, lon0), 1);
                // remainder brings the difference into −π..π, so a longitude that comes back a
                // full turn away counts as equal.
                const double dlon = std::remainder(p[0] - given[0], 2 * pi);
                worst = std::fmax(worst, std::fmax(std::fabs(dlon) * std::cos(given[1]), std::fabs(p[1] - given[1])));
            }
            // The limit is 1e-9 degrees, written in radians.
            EXPECT_LT(worst, 1e-9 * pi / 180) << option << " " << lon0;
        }
    }
}

TEST(Pe_goode_homolosine, inverse_clamps_to_the_box_within_the_tolerance_and_refuses_beyond)
{
    const std::vector<double> d = block_for(0);
    // Five points: x just over the edge, x 1% over, y just over, y 1% under the bottom, and the
    // origin. An excess of 1e-15 is pulled back to the edge while 1% is refused, so three points
    // count.
    std::vector<double> p { a * pi * (1 + 1e-15), 0.0, 1.01 * a * pi, 0.0, 0.0, d[0] * (1 + 1e-15), 0.0, -1.01 * d[0],
        0.0, 0.0 };
    EXPECT_EQ(run(true, 1, p), 3);
    // The absolute value leaves open whether the antimeridian comes back as π or −π.
    EXPECT_NEAR(std::fabs(p[0]), pi, 1e-15);
    EXPECT_TRUE(std::isnan(p[2]) && std::isnan(p[3]));
    // The box reaches to d[0], which is above the top of the cap at d[0] − d[4]; a y there still
    // gives the pole and not NaN.
    EXPECT_DOUBLE_EQ(p[5], pi / 2);
    EXPECT_TRUE(std::isnan(p[6]) && std::isnan(p[7]));
    EXPECT_EQ(p[8], 0.0);
    EXPECT_EQ(p[9], 0.0);

    // The top of a cap is the pole on the lobe's centre; a gap between lobes
    // is inverted with the lobe of its x.
    const double deg = pi / 180;
    // The second point has the y of the south pole and an x about 1 km west of −40°. That x
    // belongs to the southern lobe from −100 to −20, so the pole comes back on its centre, −60°.
    std::vector<double> top { a * 30 * deg, d[0] - d[4], a * -40 * deg - 1000.0, -(d[0] - d[4]) };
    EXPECT_EQ(run(true, 1, top), 2);
    EXPECT_NEAR(top[0], 30 * deg, 1e-12);
    EXPECT_DOUBLE_EQ(top[1], pi / 2);
    EXPECT_NEAR(top[2], -60 * deg, 1e-12);
    EXPECT_DOUBLE_EQ(top[3], -pi / 2);
}

TEST(Pe_goode_homolosine, interrupted_regions_exclude_five_slivers_along_the_cuts)
{
    const double deg = pi / 180;
    std::vector<double> v0 = values_for(0);
    pe_horizon* world = goode.info->horizon_gcs(spheroid, v0.data());
    ASSERT_NE(world, nullptr);
    // Without interruptions there is nothing to cut out, so the region is one envelope.
    EXPECT_EQ(world[0].count, 1);
    EXPECT_EQ(world[0].kind, PE_HORIZON_ENVELOPE);
    pe_horizon_array_free(world);

    struct Layout
    {
        double option;
        double lon0;
        // Longitudes of the cuts in degrees, already moved by lon0 and brought back into the
        // range: with lon0 = 20 the cut at 180 becomes 200 and so −160, and −40 becomes −20.
        double cuts[5];
        int edges[5];
    };
    const Layout layouts[] = {
        { 1, 0, { 180, -40, -100, -20, 80 }, { 1, 2, 2, 2, 1 } },
        { 2, 0, { 180, -100, 60, -60, 100 }, { 1, 2, 1, 2, 1 } },
        { 1, 20, { -160, -20, -80, 0, 100 }, { 2, 2, 2, 3, 1 } },
    };
    for (const Layout& l : layouts) {
        std::vector<double> v = values_for(l.option, l.lon0);
        pe_horizon* h = goode.info->horizon_gcs(spheroid, v.data());
        ASSERT_NE(h, nullptr);
        ASSERT_EQ(h[0].count, 5);
        for (int k = 0; k < 5; ++k) {
            const pe_horizon& r = h[k];
            EXPECT_EQ(r.kind, PE_HORIZON_POLYGON);
            EXPECT_EQ(r.inclusive, 0);
            EXPECT_EQ(r.edges, l.edges[k]) << l.option << " cut " << k;
            // The first cut runs from pole to pole and the others cover one hemisphere, hence
            // about twice as many points: 2 · 722 − 1 = 1443.
            ASSERT_EQ(r.npoints, k == 0 ? 1443 : 722);
            EXPECT_EQ(r.points[0], r.points[2 * r.npoints - 2]);
            EXPECT_EQ(r.points[1], r.points[2 * r.npoints - 1]);
            double lat_min = 1;
            double lat_max = -1;
            for (int i = 0; i < r.npoints; ++i) {
                // The slivers are very thin: 2e-7 radians on either side of the cut is about 1.3 m
                // at the equator on this sphere.
                EXPECT_NEAR(r.points[2 * i], l.cuts[k] * deg, 2.0001e-7) << k << " " << i;
                lat_min = std::fmin(lat_min, r.points[2 * i + 1]);
                lat_max = std::fmax(lat_max, r.points[2 * i + 1]);
            }
            // Tells the northern cuts from the southern ones: −40 in the first layout, −100 and 60
            // in the second.
            const bool north = k == 1 || (l.option == 2 && k == 2);
            // The conditional operator binds last, so this reads (k == 0 || north) ? pi / 2 : 0.0.
            // The antimeridian sliver spans both poles; another one goes from its pole exactly to
            // the equator.
            EXPECT_EQ(lat_max, k == 0 || north ? pi / 2 : 0.0) << k;
            EXPECT_EQ(lat_min, k == 0 || !north ? -pi / 2 : 0.0) << k;
        }
        pe_horizon_array_free(h);
    }
}

TEST(Pe_goode_homolosine, projected_outline_runs_round_the_lobes)
{
    const std::vector<double> d = block_for(0);
    std::vector<double> v0 = values_for(0, 45);
    pe_horizon* plain = goode.info->horizon_pcs(spheroid, v0.data());
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain[0].npoints, 1465);
    // The call has changed the caller's values: the central meridian of 45° set above is now 0.
    // The outline is drawn about meridian 0, and a second call with the same vector would start
    // from the changed value.
    EXPECT_EQ(v0[2], 0.0);
    pe_horizon_array_free(plain);

    for (const double option : { 1.0, 2.0 }) {
        std::vector<double> v = values_for(option, 45);
        pe_horizon* h = goode.info->horizon_pcs(spheroid, v.data());
        ASSERT_NE(h, nullptr);
        ASSERT_EQ(h[0].count, 1);
        EXPECT_EQ(h[0].inclusive, 1);
        // Six segments of 720 points and the closing point: 6 · 720 + 1 = 4321.
        ASSERT_EQ(h[0].npoints, 4321);
        double x_max = 0;
        double y_max = 0;
        int poles = 0;
        for (int i = 0; i < 4321; ++i) {
            const double x = h[0].points[2 * i];
            const double y = h[0].points[2 * i + 1];
            ASSERT_TRUE(std::isfinite(x) && std::isfinite(y)) << i;
            x_max = std::fmax(x_max, std::fabs(x));
            y_max = std::fmax(y_max, std::fabs(y));
            // Counts the points at the very top or bottom of a cap, whose ordinate is d[0] − d[4]
            // in absolute value.
            poles += std::fabs(std::fabs(y) - (d[0] - d[4])) < 1e-6 ? 1 : 0;
        }
        EXPECT_EQ(h[0].points[0], h[0].points[2 * 4320]);
        EXPECT_EQ(h[0].points[1], h[0].points[2 * 4320 + 1]);
        // Six segments each start at a pole point; the closing point is one
        // more.
        EXPECT_EQ(poles, 7);
        // The outline is widest on the equator at the outer edges, a·π from the middle. The
        // central meridian of 45° does not move it.
        EXPECT_NEAR(x_max, a * pi, 2.0);
        EXPECT_NEAR(y_max, d[0] - d[4], 1e-6);
        // The first point is the south pole on the first lobe's centre.
        EXPECT_NEAR(h[0].points[0], a * (option == 1 ? -160 : -110) * pi / 180, 1e-6);
        pe_horizon_array_free(h);
    }
}

TEST(Pe_goode_homolosine, properties_extent_and_checks_through_a_projected_system)
{
    for (const double option : { 0.0, 1.0, 2.0 }) {
        std::vector<double> v = values_for(option, 30);
        pe_proj_properties record {};
        ASSERT_EQ(goode.info->properties(&record, nullptr, spheroid, pi / 180, v.data()), 0);
        // The interrupted layouts set one bit more than the plain one: 0x555 − 0x455 = 0x100.
        EXPECT_EQ(record.flags, option == 0 ? 0x455u : 0x555u);
        // The central meridian is stored in radians and reported in the unit passed in, so 30
        // comes back in degrees.
        EXPECT_DOUBLE_EQ(record.value, 30.0);
    }
    // Rebuilds the first six constants for a radius of 6371000, since those of block_for belong to
    // a different sphere. The lambda copies them out before it frees the block that holds them.
    const std::vector<double> d = [] {
        const double s[2] = { 6371000.0, 0.0 };
        pe_coef_block* block = pe_coef_block_new();
        const std::vector<double> v = values_for(1);
        goode.def->constants(block, s, v.data());
        std::vector<double> out(static_cast<double*>(block->third), static_cast<double*>(block->third) + 6);
        pe_coef_block_free(block);
        return out;
    }();
    Projcs projcs = make("Goode_Homolosine",
        { { "False_Easting", 1000 }, { "False_Northing", 0 }, { "Central_Meridian", 75 }, { "Option", 1 } }, sphere);
    ASSERT_NE(projcs, nullptr);
    double min[2];
    double max[2];
    ASSERT_EQ(goode.info->extent(projcs.get(), min, max), 1);
    // The false easting moves both ends by 1000, while the central meridian of 75 leaves the
    // extent where it is.
    EXPECT_NEAR(min[0], -6371000.0 * pi + 1000, 1e-6);
    EXPECT_NEAR(max[0], 6371000.0 * pi + 1000, 1e-6);
    EXPECT_NEAR(max[1], d[0] - d[4], 1e-6);
    EXPECT_NEAR(min[1], -(d[0] - d[4]), 1e-6);
    std::vector<double> p { 75, 10 };
    EXPECT_EQ(forward(projcs.get(), p), 1);
    // Longitude 75 is 0 relative to the central meridian and lies in the northern lobe centred on
    // 30. So x is 30° of arc minus the same arc shortened by cos 10°, plus 1000: about 51679 m.
    EXPECT_NEAR(p[0], 1000 + 6371000.0 * 30 * pi / 180 * (1 - std::cos(10 * pi / 180)), 1e-6);

    pe_err err {};
    // The text leaves out the central meridian and the option, so reading it has to fail with a
    // null result and an error code.
    Projcs missing = read(projcs_text("Goode_Homolosine", { { "False_Easting", 0 }, { "False_Northing", 0 } }), &err);
    EXPECT_EQ(missing, nullptr);
    EXPECT_EQ(err.code, 347);
}

} // namespace pe_goode_homolosine_test
