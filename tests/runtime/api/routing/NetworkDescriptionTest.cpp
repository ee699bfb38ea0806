// Solve messages and the network description of a route service.

#include "routing/NAMessage.h"
#include "routing/NetworkDescription.h"
#include "routing/Network_description.h"

#include <gtest/gtest.h>

using namespace VexaRuntimeQt;

namespace {

// The data mixes ordinary entries with edge cases: a units name that reads as 0, two values for
// one parameter, a restriction with an empty name, an attribute that is neither cost nor
// restriction, and a value for an attribute that is not listed. A new entry changes the counts
// expected below.
const char* description_text = R"({
  "networkDataset": {"name": "Streets", "networkAttributes": [
    {"name": "Minutes", "usageType": "vexaNAUTCost", "units": "vexaNAUMinutes", "parameterNames": ["Speed", "Other"]},
    {"name": "Meters", "usageType": "vexaNAUTCost", "units": "vexaNAUFurlongs"},
    {"name": "Height", "usageType": "vexaNAUTRestriction", "restrictionUsageParameterName": "Usage",
     "parameterNames": ["Usage"]},
    {"name": "", "usageType": "vexaNAUTRestriction"},
    {"name": "Hierarchy", "usageType": "vexaNAUTHierarchy"}]},
  "attributeParameterValues": [
    {"attributeName": "Minutes", "parameterName": "Speed", "value": 50},
    {"attributeName": "Minutes", "parameterName": "Speed", "value": 60},
    {"attributeName": "Height", "parameterName": "Usage", "value": "Prohibited"},
    {"attributeName": "Unlisted", "parameterName": "P", "value": "1"}],
  "defaultLanguage": "en", "directionsTimeAttribute": "Minutes", "impedance": "Minutes",
  "directionsSupportedLanguages": ["en", "de"], "directionsStyleNames": ["NA Desktop"],
  "accumulateAttributeNames": ["Meters"]
})";

} // namespace

TEST(NAMessageTest, ReadsTypeAndDescription)
{
    NAMessage message(50, "x");
    EXPECT_EQ(message.toString(), "NAMessage [type=50, description=x]");
    // A read replaces both fields, so the description "x" is cleared although the text does not
    // mention it.
    message.fromJson(R"({"type":1})");
    EXPECT_EQ(message.type(), 1);
    EXPECT_EQ(message.description(), "");
    // A type given as text is converted to its number.
    message.fromJson(R"({"type":"7","description":"Located"})");
    EXPECT_EQ(message.type(), 7);
    // An array has neither field, so the type falls from 7 back to 0.
    message.fromJson("[]");
    EXPECT_EQ(message.type(), 0);
    // Taken while the type is 0, so the assignment of 3 that follows would show in it if the two
    // shared data.
    const NAMessage copy(message);
    message = NAMessage(3, "y");
    EXPECT_EQ(copy.type(), 0);
}

TEST(NetworkDescriptionTest, ReadsAttributesWithParameterValues)
{
    NetworkDescription description;
    EXPECT_TRUE(description.isEmpty());
    ASSERT_TRUE(description.fromJson(description_text));
    EXPECT_EQ(description.name(), "Streets");
    const QList<CostAttribute> costs = description.costAttributes();
    // Minutes and Meters count as costs; Hierarchy does not.
    ASSERT_EQ(costs.size(), 2);
    EXPECT_EQ(costs.at(0).units(), 7);
    EXPECT_EQ(costs.at(1).units(), 0);
    // The parameters follow parameterNames, so Other is listed even though no value is given for
    // it.
    ASSERT_EQ(costs.at(0).parameters().size(), 2);
    EXPECT_EQ(costs.at(0).parameters().at(0).defaultValue(), "60"); // the later entry wins
    EXPECT_EQ(costs.at(0).parameters().at(1).defaultValue(), "");
    const QList<RestrictionAttribute> restrictions = description.restrictionAttributes();
    ASSERT_EQ(restrictions.size(), 2); // a nameless restriction is kept
    EXPECT_EQ(restrictions.at(0).restrictionUsageName(), "Usage");
    EXPECT_EQ(restrictions.at(0).parameters().at(0).defaultValue(), "Prohibited");
    EXPECT_EQ(description.supportedDirectionsLanguages(), (QStringList { "en", "de" }));

    // A second read doubles every list and keeps the name.
    ASSERT_TRUE(description.fromJson(description_text));
    EXPECT_EQ(description.costAttributes().size(), 4);
    // The text names one style, so two reads give 1 + 1 = 2.
    EXPECT_EQ(description.supportedDirectionsStyles().size(), 2);
    EXPECT_EQ(description.name(), "Streets");

    // Copies are independent.
    NetworkDescription copy(description);
    // This gives the copy one more style, while the original must stay at two.
    copy.fromJson(R"({"directionsStyleNames":["More"]})");
    EXPECT_EQ(description.supportedDirectionsStyles().size(), 2);
}

TEST(NetworkDescriptionTest, NamelessCostAttributeEndsReading)
{
    NetworkDescription description;
    // Reading goes in order and stops at the empty cost name. What came before stays in the object
    // (the name N and attribute A), while B and the impedance are not taken over, so a false
    // result does not mean an empty description.
    EXPECT_FALSE(description.fromJson(R"({"networkDataset":{"name":"N","networkAttributes":[
        {"name":"A","usageType":"vexaNAUTCost"},{"name":"","usageType":"vexaNAUTCost"},
        {"name":"B","usageType":"vexaNAUTCost"}]},"impedance":"A"})"));
    EXPECT_EQ(description.name(), "N");
    EXPECT_EQ(description.costAttributes().size(), 1);
    EXPECT_EQ(description.get_impl()->impedance, "");

    // One field outside networkDataset is enough for a successful read and a description that is
    // not empty.
    NetworkDescription only_impedance;
    EXPECT_TRUE(only_impedance.fromJson(R"({"impedance":"Minutes"})"));
    EXPECT_FALSE(only_impedance.isEmpty());
    EXPECT_EQ(NetworkDescription::restrictionUsageParameterValues(),
        (QStringList { "Prohibited", "Avoid_High", "Avoid_Medium", "Avoid_Low", "Prefer_Low", "Prefer_Medium",
            "Prefer_High" }));
}
