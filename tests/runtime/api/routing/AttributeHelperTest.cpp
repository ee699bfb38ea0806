// The attribute resolution the route tasks share: which accumulations give
// minutes, miles and kilometres, and the factors of their units.

#include "routing/routing_attribute_helpers.h"

#include <gtest/gtest.h>

using namespace VexaRuntimeQt;

TEST(AttributeHelperTest, ResolvesTimeAndLengthWithTheirFactors)
{
    Attribute_helper helper;
    make_attribute_helper({ "Minutes", "Meters" }, { "vexaNAUMinutes", "vexaNAUMeters" }, "Minutes", {}, "Minutes",
        helper);
    ASSERT_TRUE(helper);
    QStringList names { "", "", "" };
    QList<double> factors { 1, 1, 1 };
    const QStringList accumulate = resolve_attribute_names(helper, "Minutes", {}, names, factors);
    EXPECT_EQ(names, (QStringList { "Minutes", "Minutes", "Meters" }));
    // Meters is added so that the service returns its total.
    EXPECT_TRUE(accumulate.contains("Meters"));
    EXPECT_EQ(factors.at(0), 1.0);
    EXPECT_DOUBLE_EQ(factors.at(1), 1 / 1609.344);
    EXPECT_DOUBLE_EQ(factors.at(2), 0.001);

    // Hours: 60 minutes to the unit.
    Attribute_helper hours;
    make_attribute_helper({ "Hours", "Miles" }, { "vexaNAUHours", "vexaNAUMiles" }, "Hours", {}, "", hours);
    resolve_attribute_names(hours, "Hours", {}, names, factors);
    EXPECT_EQ(factors.at(0), 60.0);
    EXPECT_DOUBLE_EQ(factors.at(2), 1.609344);
}

TEST(AttributeHelperTest, NothingFromEmptyListsOrWrongShapes)
{
    Attribute_helper helper;
    make_attribute_helper({}, { "vexaNAUMinutes" }, "Minutes", {}, "", helper);
    EXPECT_FALSE(helper);
    make_attribute_helper({ "Minutes" }, {}, "Minutes", {}, "", helper);
    EXPECT_FALSE(helper);
    QStringList names { "a", "b", "c" };
    QList<double> factors { 2, 2, 2 };
    EXPECT_TRUE(resolve_attribute_names(helper, "Minutes", {}, names, factors).isEmpty());
    EXPECT_EQ(names.at(0), "a");

    // A literal outside the table adds no code: the attribute counts as of
    // unknown units, so no length is found.
    make_attribute_helper({ "Minutes", "Furlongs" }, { "vexaNAUMinutes", "vexaNAUFurlongs" }, "Minutes", {}, "",
        helper);
    ASSERT_TRUE(helper);
    QStringList two { "", "" };
    EXPECT_TRUE(resolve_attribute_names(helper, "Minutes", {}, two, factors).isEmpty());
    resolve_attribute_names(helper, "Minutes", {}, names, factors);
    EXPECT_EQ(names.at(1), "Minutes");
    EXPECT_EQ(names.at(2), "");
    EXPECT_EQ(factors.at(1), -1.0);
}
