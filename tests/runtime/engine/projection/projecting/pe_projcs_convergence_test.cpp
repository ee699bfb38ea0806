// The grid convergence of projected systems beside GeographicLib's
// meridian convergence γ (the engine reports -γ: positive when the meridian
// leans east of grid north).

#include "projection_fixture.h"

#include "projection/projecting/pe_projcs_convergence.h"

#include <GeographicLib/TransverseMercatorExact.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace pe_projcs_convergence_test {

using namespace projection_fixture;

TEST(Pe_projcs_convergence, transverse_mercator_beside_the_exact_gamma)
{
    Projcs utm = make("Transverse_Mercator",
        { { "False_Easting", 500000 }, { "False_Northing", 0 }, { "Central_Meridian", 9 }, { "Scale_Factor", 0.9996 },
            { "Latitude_Of_Origin", 0 } });
    ASSERT_NE(utm, nullptr);
    const GeographicLib::TransverseMercatorExact exact(6378137.0, 1 / 298.257223563, 0.9996);
    EXPECT_NEAR(pe_projcs_convergence_angle(utm.get(), 9.0, 45.0), 0.0, 1e-12);
    EXPECT_LT(pe_projcs_convergence_angle(utm.get(), 12.0, 45.0), 0.0) << "east of the meridian, north";
    std::mt19937 random(151);
    std::uniform_real_distribution<double> lon(3.0, 15.0);
    std::uniform_real_distribution<double> lat(-80.0, 84.0);
    for (int i = 0; i < 500; ++i) {
        const double lambda = lon(random);
        const double phi = lat(random);
        double x = 0.0;
        double y = 0.0;
        double gamma = 0.0;
        double k = 0.0;
        exact.Forward(9.0, phi, lambda, x, y, gamma, k);
        // The series differs from the exact map by up to 2.5e-10 here; a
        // step that starts at the point, or one so short that the rounding
        // of northings of 10^7 m shows, misses by some 4e-9.
        EXPECT_NEAR(pe_projcs_convergence_angle(utm.get(), lambda, phi), -gamma * degree, 1e-9) << lambda << " " << phi;
    }
}

TEST(Pe_projcs_convergence, poles_follow_the_pole_flags)
{
    Projcs mercator = make("Mercator",
        { { "False_Easting", 0 }, { "False_Northing", 0 }, { "Central_Meridian", 0 }, { "Standard_Parallel_1", 0 } });
    EXPECT_TRUE(std::isnan(pe_projcs_convergence_angle(mercator.get(), 10.0, 90.0)));
    EXPECT_EQ(pe_projcs_convergence_angle(mercator.get(), 10.0, 30.0), 0.0);
    // The north polar stereographic has its pole inside the map (kind 2,
    // a point): 0 there; elsewhere the meridians run to the pole.
    Projcs polar = make("Stereographic_North_Pole",
        { { "False_Easting", 0 }, { "False_Northing", 0 }, { "Central_Meridian", 0 }, { "Standard_Parallel_1", 70 } });
    EXPECT_EQ(pe_projcs_convergence_angle(polar.get(), 30.0, 90.0), 0.0);
    EXPECT_NEAR(pe_projcs_convergence_angle(polar.get(), 30.0, 80.0), -30.0 * degree, 1e-9);
    // Transverse Mercator on the ellipsoid: both poles on the outline as
    // points, so the meridian of the central longitude is taken.
    Projcs utm = make("Transverse_Mercator",
        { { "False_Easting", 500000 }, { "False_Northing", 0 }, { "Central_Meridian", 9 }, { "Scale_Factor", 0.9996 },
            { "Latitude_Of_Origin", 0 } });
    EXPECT_NEAR(pe_projcs_convergence_angle(utm.get(), 40.0, -90.0), 0.0, 1e-9);
}

} // namespace pe_projcs_convergence_test
