/*
 * Checks Carlson's symmetric integrals against published constants and Boost, then the second-kind
 * integral, then its inverse by a round trip through the forward function. The inverse test leans
 * on the forward one, so a forward failure should be looked into first. NaN as the last argument
 * stands for a complete integral that the caller does not have.
 */
#include "geometry/math/elliptic_integrals.h"
#include "projection/math/pe_elliptic_integrals.h"

#include <boost/math/special_functions/ellint_2.hpp>
#include <boost/math/special_functions/ellint_rd.hpp>
#include <boost/math/special_functions/ellint_rf.hpp>
#include <gtest/gtest.h>

#include <cmath>

namespace elliptic_integrals_test {

using namespace Vexa_runtimecore::Geometry;

// The arc lengths' shorter duplication keeps double precision.
TEST(Elliptic_integrals, carlson_forms_at_the_arc_tolerance_match_the_published_values)
{
    EXPECT_NEAR(pe_ellint_rf(0.0, 1.0, 2.0, carlson_arc_tolerance), 1.3110287771460599, 1e-15);
    EXPECT_NEAR(pe_ellint_rd(0.0, 2.0, 1.0, carlson_arc_tolerance), 1.7972103521033883, 1e-15);
    for (double x : { 0.5, 1.0, 3.0 })
        for (double y : { 0.25, 2.0 }) {
            EXPECT_NEAR(pe_ellint_rf(x, y, 1.0, carlson_arc_tolerance), boost::math::ellint_rf(x, y, 1.0), 2e-15);
            EXPECT_NEAR(pe_ellint_rd(x, y, 1.0, carlson_arc_tolerance), boost::math::ellint_rd(x, y, 1.0), 2e-15);
        }
}

TEST(Elliptic_integrals, second_kind_is_odd_and_matches_boost)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_NEAR(elliptic_e(M_PI / 2, 0.5, nan), 1.3506438810476755, 1e-15);
    // With m = 0 the integrand is 1, so the integral equals the angle exactly.
    EXPECT_EQ(elliptic_e(0.7, 0.0, nan), 0.7);
    struct Case
    {
        double phi;
        double m;
    };
    // Angles past pi/2 need whole half turns added: 12.0 lies near 4 pi, so several complete
    // integrals enter the sum.
    const Case cases[] = { { 0.3, 0.5 }, { 1.2, 0.3 }, { 2.5, 0.9 }, { 4.0, 0.1 }, { 7.5, 0.75 }, { 12.0, 0.99 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.phi << " | " << c.m);
        const double e = elliptic_e(c.phi, c.m, nan);
        // Boost takes the modulus k first, while m here is k squared, hence the square root.
        EXPECT_NEAR(e, boost::math::ellint_2(std::sqrt(c.m), c.phi), 1e-14);
        EXPECT_EQ(elliptic_e(-c.phi, c.m, nan), -e);
        // A given complete integral gives the same result.
        EXPECT_NEAR(elliptic_e(c.phi, c.m, boost::math::ellint_2(std::sqrt(c.m))), e, 1e-14);
    }
}

TEST(Elliptic_integrals, inverse_recovers_the_angle_with_its_sign)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_NEAR(elliptic_e_inverse(elliptic_e(1.2, 0.3, nan), 0.3, nan), 1.2, 1e-15);
    EXPECT_EQ(elliptic_e_inverse(0.0, 0.3, nan), 0.0);
    for (double phi : { 0.1, 1.0, 2.0, 3.5, 9.0 }) {
        for (double m : { 0.2, 0.6, 0.9 }) {
            SCOPED_TRACE(testing::Message() << phi << " | " << m);
            const double d = elliptic_e(phi, m, nan);
            // The slope sqrt(1 - m sin^2 phi) falls to about 0.32 for m = 0.9, which magnifies
            // rounding in d roughly threefold on the way back.
            EXPECT_NEAR(elliptic_e_inverse(d, m, nan), phi, 1e-13);
            // Clockwise arcs pass negative targets.
            EXPECT_NEAR(elliptic_e_inverse(-d, m, nan), -phi, 1e-13);
        }
    }
}

} // namespace elliptic_integrals_test
