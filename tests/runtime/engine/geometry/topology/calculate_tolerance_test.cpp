#include "geometry/topology/calculate_tolerance.h"

#include "geometry/base/Envelope_1D.h"
#include "geometry/base/Envelope_2D.h"
#include "geometry/support/Xml_operand.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace {

using namespace Vexa_runtimecore::Geometry;

constexpr double nan = std::numeric_limits<double>::quiet_NaN();

Envelope_2D empty_extent()
{
    Envelope_2D e;
    e.set_empty();
    return e;
}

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
    for (const auto& c : cases)
        EXPECT_EQ(calculate_tolerance(c.reference, c.extent, c.conservative), c.expected) << c.name;
    EXPECT_NEAR(calculate_tolerance(1e-3, Envelope_2D(-1, -2, 3, 4), true), 1.1e-3, 1e-18);
    EXPECT_TRUE(std::isnan(calculate_tolerance(nan, Envelope_2D(-1, -2, 3, 4), false)));
    EXPECT_TRUE(std::isnan(calculate_tolerance(nan, empty_extent(), true)));
}

TEST(calculate_tolerance, without_a_spatial_reference_only_the_numeric_term_counts)
{
    const std::shared_ptr<Spatial_reference> none;
    EXPECT_EQ(calculate_tolerance(none, Envelope_2D(-1, -2, 3, 4), false), 2.4424906541753444e-13);
    EXPECT_EQ(calculate_geometry_tolerance(none, *read_xml_operand("POLYGON ((-1 -2, 3 -2, 3 4, -1 -2))"), false),
        2.4424906541753444e-13);
    EXPECT_EQ(calculate_geometry_tolerance(none, *read_xml_operand("POINT EMPTY"), true), 8.881784197001252e-14);
}

TEST(calculate_z_tolerance, the_rule_on_the_z_interval)
{
    EXPECT_EQ(calculate_z_tolerance(0.0, Envelope_1D(), false), 2.220446049250313e-14);
    EXPECT_EQ(calculate_z_tolerance(0.0, Envelope_1D(-2, 5), false), ((5.0 + 2.0) + 1.0) * 2.220446049250313e-16 * 100.0);
    EXPECT_EQ(calculate_z_tolerance(0.0, Envelope_1D(-2, 5), true), 4.0 * (8.0 * 2.220446049250313e-16 * 100.0));
    EXPECT_EQ(calculate_z_tolerance(0.25, Envelope_1D(-2, 5), false), 0.25);

    const std::shared_ptr<Spatial_reference> none;
    EXPECT_EQ(calculate_z_tolerance(none, *read_xml_operand("LINESTRING Z (0 0 -2, 1 1 5)"), false),
        8.0 * 2.220446049250313e-16 * 100.0);
    EXPECT_EQ(calculate_z_tolerance(none, *read_xml_operand("LINESTRING (0 0, 1 1)"), false), 2.220446049250313e-14);
}

} // namespace
