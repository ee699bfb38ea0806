// Attribute units, the attribute descriptions and attribute parameter
// values.

#include "routing/AttributeParameterValue.h"
#include "routing/AttributeUnits.h"
#include "routing/CostAttribute.h"
#include "routing/RestrictionAttribute.h"

#include <gtest/gtest.h>

#include <memory>

using namespace VexaRuntimeQt;

TEST(NetworkAttributeTest, UnitLiteralsAreExactAndUnknownOutsideTheTable)
{
    // The position in this array is the unit number minus one, so the order matters: units 7 reads
    // literals[6], "vexaNAUMinutes".
    const char* literals[] = { "vexaNAUFeet", "vexaNAUMiles", "vexaNAUMeters", "vexaNAUKilometers",
        "vexaNAUNauticalMiles", "vexaNAUDecimalDegrees", "vexaNAUMinutes", "vexaNAUHours" };
    for (int units = 1; units <= 8; ++units) {
        EXPECT_EQ(attribute_units_to_rest_string(units), literals[units - 1]);
        EXPECT_EQ(attribute_units_from_rest_string(literals[units - 1]), units);
        EXPECT_EQ(attribute_units_from_solver_units(units), units);
    }
    EXPECT_EQ(attribute_units_from_rest_string("vexaNAUMinutes"), AttributeUnitsMinutes);
    // Matching is case-sensitive, and "vexaUnknownUnits", the text written for unknown numbers,
    // reads back as 0 like any other unknown text.
    for (const char* text : { "VEXANAUMINUTES", "vexaNAUUnknown", "vexaNAUYards", "", "vexaUnknownUnits" })
        EXPECT_EQ(attribute_units_from_rest_string(text), 0) << text;
    // These are the values just outside both ends of 1 to 8, plus a negative one, which must not
    // be used as an index.
    for (int units : { 0, 9, -1 })
        EXPECT_EQ(attribute_units_to_rest_string(units), "vexaUnknownUnits");
    EXPECT_EQ(attribute_units_to_rest_string(8), "vexaNAUHours");
    for (int units : { 0, 9, -3, 42 })
        EXPECT_EQ(attribute_units_from_solver_units(units), 0);
}

TEST(NetworkAttributeTest, DescriptionsKeepWhatTheyAreGivenAndCopiesAreIndependent)
{
    const CostAttribute empty;
    EXPECT_EQ(empty.name(), "");
    EXPECT_EQ(empty.units(), 0);
    EXPECT_TRUE(empty.parameters().isEmpty());

    const CostAttribute odd("Odd", 42, {});
    // The description keeps the number 42 as given. Only the conversion to text treats it as
    // unknown.
    EXPECT_EQ(odd.units(), 42);
    EXPECT_EQ(attribute_units_to_rest_string(odd.units()), "vexaUnknownUnits");

    // Held on the heap so that it can be destroyed before the copies are read.
    auto source = std::make_unique<RestrictionAttribute>(
        "Height", "Restriction Usage", QList<AttributeParameter> { { "Vehicle height", "4.5" }, { "Usage", "-1" } });
    const RestrictionAttribute copy(*source);
    RestrictionAttribute assigned;
    assigned = *source;
    // From here on, a copy that still pointed into the source would read freed memory.
    source.reset();
    // The braced list copies both objects once more, so the checks run on copies of copies.
    for (const RestrictionAttribute& kept : { copy, assigned }) {
        EXPECT_EQ(kept.name(), "Height");
        EXPECT_EQ(kept.restrictionUsageName(), "Restriction Usage");
        ASSERT_EQ(kept.parameters().size(), 2);
        EXPECT_EQ(kept.parameters().at(0).name(), "Vehicle height");
        EXPECT_EQ(kept.parameters().at(1).defaultValue(), "-1");
    }
    auto cost = std::make_unique<CostAttribute>("Minutes", AttributeUnitsMinutes, QList<AttributeParameter> { { "Speed", "50" } });
    const CostAttribute cost_copy(*cost);
    cost.reset();
    // Pins the number behind AttributeUnitsMinutes, which is also the position of minutes in the
    // literal table.
    EXPECT_EQ(cost_copy.units(), 7);
    EXPECT_EQ(cost_copy.parameters().at(0).defaultValue(), "50");
}

TEST(NetworkAttributeTest, ParameterValueReadsEachMemberAsText)
{
    AttributeParameterValue value;
    // Qt reports the nearest class that has its own meta-object, here the base. The class name
    // therefore can't tell this type apart, unlike StopGraphic.
    EXPECT_STREQ(value.metaObject()->className(), "VexaRuntimeQt::Object");
    value.fromJson(R"({"attributeName":"Height","parameterName":"Vehicle height"})");
    EXPECT_EQ(value.attributeName(), "Height");
    EXPECT_EQ(value.parameterName(), "Vehicle height");
    // A member missing from the JSON reads as an empty string.
    EXPECT_EQ(value.value(), "");
    value.fromJson(R"({"attributeName":"Weight","parameterName":"Tons","value":7.5})");
    // The JSON number 7.5 is turned into text rather than being dropped for not being a string.
    EXPECT_EQ(value.value(), "7.5");
    // Not an object: every member empty.
    value.fromJson("[1,2]");
    // "Weight" from the previous call must not survive: input that can't be used clears the object
    // instead of leaving it unchanged.
    EXPECT_EQ(value.attributeName(), "");
    value.setValue("x");
    EXPECT_EQ(value.value(), "x");
}
