/*
 * Compares the authalic, conformal and rectifying latitudes, forward and inverse, with
 * GeographicLib and with their own alternative forms. A table of function pointers lets the same
 * loops drive all three. Each block of coefficients must be set up for the same e2 that is later
 * passed to the conversion reading it; the _e2 forms take no block and must give identical bits.
 * The chosen ellipsoids lie on both sides of the series threshold, so the series and the closed or
 * iterative forms are both exercised, and several tests add the sphere.
 */
#include "projection/math/pe_closeness.h"
#include "projection/math/pe_latitude_series.h"
#include "projection/math/pe_latitudes.h"

#include <GeographicLib/Ellipsoid.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace pe_latitudes_test {

constexpr double wgs84_a = 6378137.0;
constexpr double wgs84_f = 1.0 / 298.257223563;
// e² = f·(2 - f), about 0.00669 here.
constexpr double wgs84_e2 = (2.0 - wgs84_f) * wgs84_f;
// A body flatter than the series threshold: the closed forms serve it.
constexpr double flat_f = 1.0 / 150.0;
// About 0.0133, roughly twice the e2 at which the closed forms take over.
constexpr double flat_e2 = (2.0 - flat_f) * flat_f;
constexpr double degree = PE_PI / 180.0;

using Conversion = double (*)(double, double);
using Block_conversion = double (*)(double, double, const double*);
using Series_setup = void (*)(double*, int, double);

// One auxiliary latitude with its forms and its oracle.
struct Auxiliary
{
    const char* name;
    // Fills the coefficient block; the arguments are the block, the group flags and e2.
    Series_setup setup;
    int block_size;
    // Takes e2, the angle in radians and a block prepared by setup for that e2.
    Block_conversion forward;
    Block_conversion inverse;
    Conversion forward_e2;
    Conversion inverse_e2;
    // The oracle takes and returns degrees, unlike the conversions above, so callers multiply its
    // result by degree.
    double (GeographicLib::Ellipsoid::*oracle_forward)(double) const;
    double (GeographicLib::Ellipsoid::*oracle_inverse)(double) const;
};

// Rows are filled by position, and forward and inverse share types, so swapping two entries
// compiles and shows up only as failing comparisons.
const Auxiliary auxiliaries[] = {
    { "authalic", pe_authalic_series, PE_AUTHALIC_BLOCK_SIZE, pe_authalic_latitude, pe_authalic_latitude_inverse,
        pe_authalic_latitude_e2, pe_authalic_latitude_inverse_e2, &GeographicLib::Ellipsoid::AuthalicLatitude,
        &GeographicLib::Ellipsoid::InverseAuthalicLatitude },
    { "conformal", pe_conformal_series, PE_CONFORMAL_BLOCK_SIZE, pe_conformal_latitude, pe_conformal_latitude_inverse,
        pe_conformal_latitude_e2, pe_conformal_latitude_inverse_e2, &GeographicLib::Ellipsoid::ConformalLatitude,
        &GeographicLib::Ellipsoid::InverseConformalLatitude },
    { "rectifying", pe_rectifying_series, PE_RECTIFYING_BLOCK_SIZE, pe_rectifying_latitude,
        pe_rectifying_latitude_inverse, pe_rectifying_latitude_e2, pe_rectifying_latitude_inverse_e2,
        &GeographicLib::Ellipsoid::RectifyingLatitude, &GeographicLib::Ellipsoid::InverseRectifyingLatitude },
};

// Near the poles asin and the closed authalic form magnify rounding by about
// 1/cos φ; elsewhere every conversion holds 1e-14 rad.
double pole_scale(double phi)
{
    // The factor stays 1 until cos φ drops below 0.1, at about 84.3°. At 89.5° it is about 11.5,
    // so 1e-14 becomes 1.15e-13.
    return std::max(1.0, 0.1 / std::cos(phi));
}

TEST(Pe_latitudes, every_conversion_and_its_inverse_agree_with_the_oracle)
{
    for (double f : { wgs84_f, flat_f }) {
        const double e2 = (2.0 - f) * f;
        const GeographicLib::Ellipsoid oracle(wgs84_a, f);
        for (const Auxiliary& aux : auxiliaries) {
            // One array serves all three latitudes, so it has to hold the largest block. Flags 0
            // fill every group, which the forward and inverse calls below both rely on.
            double block[18];
            aux.setup(block, 0, e2);
            // Half degrees are exact in binary, so the loop does not drift: it visits the equator
            // at exactly 0 and ends on 89.5.
            for (double lat = -89.5; lat <= 89.5; lat += 0.5) {
                const double phi = lat * degree;
                const double expected = (oracle.*aux.oracle_forward)(lat) * degree;
                EXPECT_NEAR(aux.forward(e2, phi, block), expected, 1e-14 * pole_scale(phi)) << aux.name << " f " << f << " lat " << lat;
                // Exact equality is required: the form without a block must follow the same
                // arithmetic as the one with it.
                EXPECT_EQ(aux.forward_e2(e2, phi), aux.forward(e2, phi, block)) << aux.name << " lat " << lat;
                // Here the same number is read as an auxiliary latitude and converted back to a
                // geodetic one.
                const double back = (oracle.*aux.oracle_inverse)(lat) * degree;
                EXPECT_NEAR(aux.inverse(e2, phi, block), back, 1e-14 * pole_scale(phi)) << aux.name << " f " << f << " lat " << lat;
                EXPECT_EQ(aux.inverse_e2(e2, phi), aux.inverse(e2, phi, block)) << aux.name << " lat " << lat;
                // The round trip is held tighter than the oracle comparison, because it involves
                // no error from the oracle or from converting its degrees.
                EXPECT_NEAR(aux.inverse(e2, aux.forward(e2, phi, block), block), phi, 4e-15 * pole_scale(phi)) << aux.name << " " << lat;
            }
        }
    }
}

TEST(Pe_latitudes, guards_return_the_input_bit_for_bit)
{
    const double inputs[] = { 0.0, -0.0, PE_PI2, -PE_PI2, PE_PI2 - 1e-16, 0.7 };
    for (const Auxiliary& aux : auxiliaries) {
        for (double e2 : { wgs84_e2, flat_e2, 0.0 }) {
            double block[18];
            aux.setup(block, 0, e2);
            for (double x : inputs) {
                if (x == 0.7 && e2 != 0.0)
                    continue; // only the sphere returns an ordinary latitude unchanged
                for (double r : { aux.forward(e2, x, block), aux.inverse(e2, x, block), aux.forward_e2(e2, x),
                         aux.inverse_e2(e2, x) }) {
                    EXPECT_EQ(r, x) << aux.name << " e2 " << e2 << " x " << x;
                    // The comparison above treats 0.0 and -0.0 as equal, so the sign bit is
                    // checked separately.
                    EXPECT_EQ(std::signbit(r), std::signbit(x)) << aux.name << " e2 " << e2 << " x " << x;
                }
            }
        }
    }
}

TEST(Pe_latitudes, non_finite_angles_give_nan_on_every_path)
{
    // The series (WGS 84), the closed forms and iterations (the flat
    // ellipsoid) and the sphere's pass-through.
    const double inf = std::numeric_limits<double>::infinity();
    for (const Auxiliary& aux : auxiliaries) {
        for (double e2 : { wgs84_e2, flat_e2, 0.0 }) {
            double block[18];
            aux.setup(block, 0, e2);
            // The sphere returns ordinary latitudes unchanged, yet an infinite one must still
            // become NaN and not pass through.
            for (double x : { inf, -inf, std::numeric_limits<double>::quiet_NaN() }) {
                for (double r : { aux.forward(e2, x, block), aux.inverse(e2, x, block), aux.forward_e2(e2, x),
                         aux.inverse_e2(e2, x) })
                    EXPECT_TRUE(std::isnan(r)) << aux.name << " e2 " << e2 << " x " << x << " gives " << r;
            }
        }
    }
}

TEST(Pe_latitudes, series_and_closed_forms_meet_at_the_threshold)
{
    // The true result shifts by up to a third to a half of any change in e2, so this value must
    // sit right beside the threshold for 4e-15 to hold.
    const double below = 0.006884661117170035;
    for (const Auxiliary& aux : auxiliaries) {
        for (double lat : { -80.0, -30.0, 10.0, 45.0, 75.0 }) {
            const double phi = lat * degree;
            EXPECT_NEAR(aux.forward_e2(below, phi), aux.forward_e2(PE_SERIES_E2, phi), 4e-15) << aux.name << " " << lat;
            EXPECT_NEAR(aux.inverse_e2(below, phi), aux.inverse_e2(PE_SERIES_E2, phi), 4e-15) << aux.name << " " << lat;
        }
    }
}

TEST(Pe_latitudes, set_up_flags_write_one_group_or_all)
{
    // A marker that no coefficient may equal, since an entry counts as written when it differs
    // from it.
    constexpr double mark = -12345.0;
    struct Case
    {
        Series_setup setup;
        int size;
    };
    const Case cases[] = { { pe_authalic_series, PE_AUTHALIC_BLOCK_SIZE },
        { pe_conformal_series, PE_CONFORMAL_BLOCK_SIZE }, { pe_rectifying_series, PE_RECTIFYING_BLOCK_SIZE } };
    for (const Case& c : cases) {
        // Returns a bit mask with bit i set when entry i was written. The array is longer than the
        // blocks, so writing past the end of a block would set a bit above those in all.
        const auto written = [&](int flags, double e2) {
            double block[20];
            for (double& v : block)
                v = mark;
            c.setup(block, flags, e2);
            int mask = 0;
            for (int i = 0; i < 20; ++i)
                if (block[i] != mark)
                    mask |= 1 << i;
            return mask;
        };
        const int all = (1 << c.size) - 1;
        // Entries 0 to 13 are the two series groups of seven; what remains are the entries from 14
        // on, if the block has any.
        const int closed = all & ~0x3fff;
        // With flags 0 the whole block is written even where the closed forms apply, so no entry
        // is left undefined.
        EXPECT_EQ(written(0, flat_e2), all) << c.size;
        EXPECT_EQ(written(0, wgs84_e2), all) << c.size;
        // Flag 1 writes entries 0 to 6, flag 2 writes 7 to 13, and 3 writes both. The entries from
        // 14 on stay untouched below the threshold.
        EXPECT_EQ(written(1, wgs84_e2), 0x7f) << c.size;
        EXPECT_EQ(written(2, wgs84_e2), 0x7f << 7) << c.size;
        EXPECT_EQ(written(3, wgs84_e2), 0x3fff) << c.size;
        // From the threshold on, nonzero flags skip the series and write just the entries from 14
        // on; a block of 14 is then left as it was.
        for (int flags : { 1, 2, 3 })
            EXPECT_EQ(written(flags, PE_SERIES_E2), closed) << c.size << " flags " << flags;
    }
}

TEST(Pe_latitudes, coefficients_follow_the_tables_through_horners_form)
{
    // At x = e2 the first Horner coefficient of the authalic forward series is
    // a1 - a3 + a5 - a7 of its table.
    double block[PE_AUTHALIC_BLOCK_SIZE];
    pe_authalic_series(block, 1, 0.001);
    const double x = 0.001;
    // The alternating sum is the value of Σ aₖ·sin 2kφ at 45°, where even terms vanish and odd
    // ones change sign in turn. Two terms of a1 suffice: what is left out starts at x³ = 1e-9
    // times small coefficients, within the 1e-10 allowed.
    const double a1 = x * (-1.0 / 3.0 + x * -0.17222222222222222);
    EXPECT_NEAR(block[0], a1, 1e-10);
    // The rectifying inverse series runs in the third flattening n.
    pe_rectifying_series(block, 2, wgs84_e2);
    const double n = (1.0 - std::sqrt(1.0 - wgs84_e2)) / (1.0 + std::sqrt(1.0 - wgs84_e2));
    const double n2 = n * n;
    const double a1_r = n * (1.5 + n2 * (-0.84375 + n2 * (0.525390625 + n2 * -0.2688395182291667)));
    const double a3_r = n2 * n * (1.5729166666666667 + n2 * (-3.2578125 + n2 * 4.295068359375));
    const double a5_r = n2 * n2 * n * (3.129296875 + n2 * -11.249837239583334);
    const double a7_r = n2 * n2 * n2 * n * 7.958636765252976;
    // Entry 7 opens the inverse group. Its value is about 1.5·n = 0.0025, where doubles are
    // 4.3e-19 apart, so 1e-18 allows about two rounding steps.
    EXPECT_NEAR(block[7], a1_r - a3_r + a5_r - a7_r, 1e-18);
}

TEST(Pe_latitudes, rectifying_inverse_is_odd_and_the_iterations_end)
{
    for (double e2 : { wgs84_e2, flat_e2, 0.5 }) {
        const double mu = 0.8;
        // The rectifying inverse must be odd to the last bit, while the other two may differ by
        // 1e-15. An e2 of 0.5 tests the iterations far from Earth-like shapes.
        EXPECT_EQ(pe_rectifying_latitude_inverse_e2(e2, -mu), -pe_rectifying_latitude_inverse_e2(e2, mu)) << e2;
        EXPECT_NEAR(pe_authalic_latitude_inverse_e2(e2, -mu), -pe_authalic_latitude_inverse_e2(e2, mu), 1e-15) << e2;
        EXPECT_NEAR(pe_conformal_latitude_inverse_e2(e2, -mu), -pe_conformal_latitude_inverse_e2(e2, mu), 1e-15) << e2;
    }
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // At flat_e2 the inverses iterate, and a NaN fails every comparison, so the loops must still
    // end.
    EXPECT_TRUE(std::isnan(pe_authalic_latitude_inverse_e2(flat_e2, nan)));
    EXPECT_TRUE(std::isnan(pe_conformal_latitude_inverse_e2(flat_e2, nan)));
    EXPECT_TRUE(std::isnan(pe_rectifying_latitude_inverse_e2(flat_e2, nan)));
}

TEST(Pe_latitudes, quadrangle_area)
{
    const GeographicLib::Ellipsoid oracle(wgs84_a, wgs84_f);
    const double lat1 = 10.0 * degree;
    const double lat2 = 50.0 * degree;
    const double dlon = 3.0 * degree;
    const double area = pe_quadrangle_area(wgs84_a, wgs84_e2, lat1, lat2, dlon);
    // The area is a magnitude: swapping the latitudes or reversing the longitude difference gives
    // exactly the same positive number.
    EXPECT_EQ(area, pe_quadrangle_area(wgs84_a, wgs84_e2, lat2, lat1, dlon));
    EXPECT_EQ(area, pe_quadrangle_area(wgs84_a, wgs84_e2, lat1, lat2, -dlon));
    EXPECT_EQ(pe_quadrangle_area(wgs84_a, wgs84_e2, lat1, lat2, 0.0), 0.0);
    EXPECT_EQ(pe_quadrangle_area(wgs84_a, wgs84_e2, lat1, lat1, dlon), 0.0);
    const double r = std::sqrt(oracle.Area() / (4.0 * PE_PI));
    // On the authalic sphere, whose area 4π·r² equals the ellipsoid's, the quadrangle covers
    // r²·Δλ·(sin ξ2 - sin ξ1), with ξ the authalic latitudes.
    const double expected = (std::sin(oracle.AuthalicLatitude(50.0) * degree) - std::sin(oracle.AuthalicLatitude(10.0) * degree))
        * r * r * dlon;
    EXPECT_NEAR(area, expected, expected * 1e-13);
    // The whole ellipsoid.
    EXPECT_NEAR(pe_quadrangle_area(wgs84_a, wgs84_e2, -PE_PI2, PE_PI2, 2.0 * PE_PI), oracle.Area(), oracle.Area() * 1e-14);
}

} // namespace pe_latitudes_test
