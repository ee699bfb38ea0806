/*
 * Pins down how a tolerance is chosen from a numeric term, which grows with the size of the
 * coordinates, and a term taken from the spatial reference. The larger of the two wins, and the
 * conservative flag scales the numeric term by 4 and the reference term by 1.1. The first tests
 * pass plain numbers or a null reference to isolate the arithmetic; the later ones use real
 * references and altered precision descriptors. The z variant follows the same rule on a z
 * interval.
 */
#include "geometry/topology/calculate_tolerance.h"

#include "geometry/base/Envelope_1D.h"
#include "geometry/base/Envelope_2D.h"
#include "geometry/spatial_reference/Spatial_reference.h"
#include "geometry/spatial_reference/Spatial_reference_impl.h"
#include "geometry/support/Xml_operand.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace calculate_tolerance_test {

using namespace Vexa_runtimecore::Geometry;

constexpr double nan = std::numeric_limits<double>::quiet_NaN();

Envelope_2D empty_extent()
{
    Envelope_2D e;
    e.set_empty();
    return e;
}

// The numeric term is (sum of the magnitudes of the four bounds + 1) * 2.220446049250313e-16 *
// 100. For (-1, -2, 3, 4) that is 11 * 2.22e-14 = 2.44e-13. An empty extent leaves just the 1,
// giving 2.22e-14, or four times that when conservative.
TEST(calculate_tolerance, the_rule_on_extents_and_reference_terms)
{
    Envelope_2D with_nan(-1, -2, 3, 4);
    with_nan.ymax = nan; // not flagged empty, but its sum is NaN
    const struct
    {
        const char* name;
        double reference;
        Envelope_2D extent;
        bool conservative;
        double expected;
    } cases[] = {
        { "empty", 0.0, empty_extent(), false, 2.220446049250313e-14 },
        { "empty, conservative", 0.0, empty_extent(), true, 8.881784197001252e-14 },
        { "sum of magnitudes plus one", 0.0, Envelope_2D(-1, -2, 3, 4), false, 2.4424906541753444e-13 },
        { "larger reference wins", 1e-3, Envelope_2D(-1, -2, 3, 4), false, 1e-3 },
        { "conservative reference", 1e-3, Envelope_2D(-1, -2, 3, 4), true, 1e-3 * 1.1 },
        { "conservative reference, empty", 1e-3, empty_extent(), true, 1e-3 * 1.1 },
        { "equal terms give the reference", 2.4424906541753444e-13, Envelope_2D(-1, -2, 3, 4), false,
            2.4424906541753444e-13 },
        { "large extent beats the reference", 1e-9, Envelope_2D(0, 0, 1e9, 1e9), false,
            (((1e9 + 0.0) + 0.0) + 1e9 + 1.0) * 2.220446049250313e-16 * 100.0 },
        { "NaN numeric term gives the reference", 5e-4, with_nan, false, 5e-4 },
    };
    // The comparison is exact, so even the order of the additions and multiplications behind an
    // expected value matters.
    for (const auto& c : cases)
        EXPECT_EQ(calculate_tolerance(c.reference, c.extent, c.conservative), c.expected) << c.name;
    EXPECT_NEAR(calculate_tolerance(1e-3, Envelope_2D(-1, -2, 3, 4), true), 1.1e-3, 1e-18);
    // A NaN reference comes through, whereas a NaN numeric term in the table yields the reference.
    // Both fit a rule that keeps the reference unless the numeric term compares greater.
    EXPECT_TRUE(std::isnan(calculate_tolerance(nan, Envelope_2D(-1, -2, 3, 4), false)));
    EXPECT_TRUE(std::isnan(calculate_tolerance(nan, empty_extent(), true)));
}

TEST(calculate_tolerance, without_a_spatial_reference_only_the_numeric_term_counts)
{
    const std::shared_ptr<Spatial_reference> none;
    EXPECT_EQ(calculate_tolerance(none, Envelope_2D(-1, -2, 3, 4), false), 2.4424906541753444e-13);
    // The polygon's bounds are (-1, -2) to (3, 4), so the geometry overload must arrive at the
    // same 11-unit sum as the extent above.
    EXPECT_EQ(calculate_geometry_tolerance(none, *read_xml_operand("POLYGON ((-1 -2, 3 -2, 3 4, -1 -2))"), false),
        2.4424906541753444e-13);
    EXPECT_EQ(calculate_geometry_tolerance(none, *read_xml_operand("POINT EMPTY"), true), 8.881784197001252e-14);
}

TEST(calculate_z_tolerance, the_rule_on_the_z_interval)
{
    EXPECT_EQ(calculate_z_tolerance(0.0, Envelope_1D(), false), 2.220446049250313e-14);
    // The interval contributes 5 + 2, and the added 1 makes 8, so the term is about 1.78e-13. A
    // default interval contributes nothing, as an empty extent does.
    EXPECT_EQ(calculate_z_tolerance(0.0, Envelope_1D(-2, 5), false), ((5.0 + 2.0) + 1.0) * 2.220446049250313e-16 * 100.0);
    EXPECT_EQ(calculate_z_tolerance(0.0, Envelope_1D(-2, 5), true), 4.0 * (8.0 * 2.220446049250313e-16 * 100.0));
    EXPECT_EQ(calculate_z_tolerance(0.25, Envelope_1D(-2, 5), false), 0.25);

    const std::shared_ptr<Spatial_reference> none;
    EXPECT_EQ(calculate_z_tolerance(none, *read_xml_operand("LINESTRING Z (0 0 -2, 1 1 5)"), false),
        8.0 * 2.220446049250313e-16 * 100.0);
    // A line without z gives the same value as an empty interval.
    EXPECT_EQ(calculate_z_tolerance(none, *read_xml_operand("LINESTRING (0 0, 1 1)"), false), 2.220446049250313e-14);
}

// The same system with its precision descriptor changed, as a reference made
// in another precision mode would carry it.
std::shared_ptr<Spatial_reference> with_precision(
    const std::shared_ptr<Spatial_reference>& sr, int mode, double xy_tolerance)
{
    // The cast is unchecked, so the reference passed in must be a Spatial_reference_impl. The
    // descriptor is edited in a local copy and goes into a newly created reference.
    const auto& impl = static_cast<const Spatial_reference_impl&>(*sr);
    Spatial_reference_precision precision = impl.get_precision();
    precision.precision = mode;
    precision.xy_tolerance = xy_tolerance;
    return Spatial_reference_impl::create_with_precision(impl, precision);
}

TEST(calculate_tolerance, reads_the_spatial_reference_tolerance)
{
    // Degrees: ten cells of the 1e-9 degree grid; a UTM system: a millimetre.
    const auto wgs84 = Spatial_reference::create(4326);
    const auto utm = Spatial_reference::create(32633);
    ASSERT_EQ(wgs84->get_coordinate_system_type(), Spatial_reference::geographic);
    ASSERT_EQ(utm->get_coordinate_system_type(), Spatial_reference::projected);
    // Both extents keep the numeric term well below the reference's: 541 * 2.22e-14 is about
    // 1.2e-11 in degrees, and about 2.4e-7 for the metric extent.
    const Envelope_2D degrees(-180, -90, 180, 90);
    const Envelope_2D metres(300000, 4000000, 700000, 6000000);

    EXPECT_DOUBLE_EQ(calculate_tolerance(wgs84, degrees, false), 1e-8);
    EXPECT_DOUBLE_EQ(calculate_tolerance(wgs84, degrees, true), 1.1e-8);
    EXPECT_NEAR(calculate_tolerance(utm, metres, false), 1e-3, 1e-15);
    EXPECT_NEAR(calculate_tolerance(utm, metres, true), 1.1e-3, 1e-15);
    EXPECT_DOUBLE_EQ(
        calculate_geometry_tolerance(wgs84, *read_xml_operand("LINESTRING (-10 20, 30 40)"), false), 1e-8);
    // Coordinates large enough for their own rounding still win over the
    // reference's term.
    const Envelope_2D huge(-1e9, -1e9, 1e9, 1e9);
    // The numeric term here is about 4e9 * 2.22e-14 = 8.9e-5, far above 1e-8, so the result equals
    // that of a call with a zero reference term.
    EXPECT_EQ(calculate_tolerance(wgs84, huge, false), calculate_tolerance(0.0, huge, false));

    // Without a vertical system the z tolerance is a millimetre too.
    EXPECT_EQ(calculate_z_tolerance(wgs84, *read_xml_operand("LINESTRING Z (0 0 -2, 1 1 5)"), false), 1e-3);
    EXPECT_NEAR(calculate_z_tolerance(utm, *read_xml_operand("LINESTRING Z (0 0 -2, 1 1 5)"), true), 1.1e-3, 1e-15);
}

TEST(calculate_tolerance, a_floating_reference_gives_its_stored_tolerance)
{
    // With no grid the ten-cell floor is gone: the stored 1 mm on the
    // ground in degrees, below the gridded reference's 1e-8.
    const auto wgs84 = Spatial_reference::create(4326);
    const auto floating = with_precision(wgs84, 2, 8.983152841195214e-9);
    const Envelope_2D degrees(-180, -90, 180, 90);
    // The stored value is still larger than the numeric term of about 1.2e-11, so it is returned
    // unchanged.
    EXPECT_EQ(calculate_tolerance(floating, degrees, false), 8.983152841195214e-9);
    EXPECT_LT(calculate_tolerance(floating, degrees, false), calculate_tolerance(wgs84, degrees, false));
    // A floating reference with a zero stored tolerance leaves the numeric term.
    EXPECT_EQ(calculate_tolerance(with_precision(wgs84, 2, 0.0), Envelope_2D(-1, -2, 3, 4), false),
        2.4424906541753444e-13);
    // A NaN stored tolerance comes through as NaN, as a NaN term always does.
    EXPECT_TRUE(std::isnan(calculate_tolerance(with_precision(wgs84, 2, nan), degrees, true)));
}

} // namespace calculate_tolerance_test
