// Solve conditions as messages, their subjects taken from the parameters.

#include "routing/AttributeParameterValue.h"
#include "routing/NAFeaturesAsFeature.h"
#include "routing/NAFeaturesAsLayer.h"
#include "routing/OnlineRouteTaskParameters.h"
#include "routing/SolveCondition.h"
#include "routing/StopGraphic.h"

#include "geometry/Point.h"

#include <gtest/gtest.h>

using namespace VexaRuntimeQt;

namespace {

// Parameters filled so that each kind of subject can be found, with gaps on purpose: a stop
// without a name, a null stop and a null attribute parameter value.
struct Fixture
{
    Fixture()
    {
        // Only this stop has a Name attribute, so messages about it say "Depot" while the others
        // go by index.
        auto* a = new StopGraphic(Point(0, 0), { { "Name", "Depot" } }, &owner);
        auto* b = new StopGraphic(Point(1, 1), &owner);
        stops.setFeatures({ a, b, nullptr });
        parameters.setStops(&stops);
        parameters.setRestrictionAttributeNames({ "Oneway", "Height" });
        parameters.setAccumulateAttributeNames({ "Meters" });
        parameters.setImpedanceAttributeName("Minutes");
        parameters.setDirectionsTimeAttributeName("TravelTime");
        parameters.setDirectionsLengthUnit(DirectionsLengthUnitMiles);
        auto* value = new AttributeParameterValue(&owner);
        value->setAttributeName("Height");
        value->setParameterName("Vehicle height");
        value->setValue("4.5");
        parameters.setAttributeParameterValues({ value, nullptr });
    }

    // A new condition is made for each call, so no code or details carry over from one case to the
    // next.
    QStringList messages(int code, const QList<int>& details)
    {
        SolveCondition condition(code);
        condition.setDetails(details);
        return condition.messagesForCondition(&parameters);
    }

    // Members are destroyed in reverse order, so the owner, declared first, goes last and its
    // graphics and value outlive the stops and parameters that point to them.
    QObject owner;
    NAFeaturesAsFeature stops;
    OnlineRouteTaskParameters parameters;
};

} // namespace

TEST(SolveConditionTest, MessagesPerCode)
{
    Fixture f;
    struct Case
    {
        int code;
        // Positions in whichever list the code is about, so the same 0 means a stop for code 1 and
        // a restriction for code 11.
        QList<int> details;
        QStringList expected;
    };
    // Messages follow the order of the details. Code 11 with 1, 2, 0 gives Height and then Oneway,
    // because 2 lies outside the two names and is dropped. Code 15 with 0, 1, 2 gives one message,
    // as 1 is the null value and 2 is outside. Codes 10, 13 and 14 concern a single setting, so
    // the 9 given with code 13 has no effect. Unknown codes such as 99 and -1 get a general error
    // text.
    const Case cases[] = {
        // Stops by name, by index when nameless or null; outside the list the template.
        { 1, { 0, 5 }, { "Depot was not located", "%1 was not located" } },
        { 2, { 1, 2, -1 },
            { "Stop at index 1 is located on a non traversable element",
                "Stop at index 2 is located on a non traversable element", "%1 is located on a non traversable element" } },
        { 4, { 3 }, { "Point barrer at index 3 was not located" } },
        { 9, {}, {} },
        { 10, {}, { "Minutes is an invalid impedance attribute" } },
        { 11, { 1, 2, 0 }, { "Height is an invalid restriction attribute", "Oneway is an invalid restriction attribute" } },
        { 12, { 0 }, { "Meters is an invalid accumulate attribute" } },
        { 12, {}, {} },
        { 13, { 9 }, { "TravelTime is an invalid directions time attribute" } },
        { 14, {}, { "vexaNAUMiles is an invalid directions distance attribute" } },
        { 15, { 0, 1, 2 }, { "Height is an invalid attribute parameter value attribute name" } },
        { 16, { 0 }, { "Vehicle height is an invalid attribute parameter value parameter value" } },
        { 17, { 0 }, { "4.5 is an invalid attribute paramater value type" } },
        { 18, { 0 }, { "4.5 is an invalid attribute parameter restrictions usage value" } },
        { 19, { 0 }, { "4.5 is a neutral attribute parameter restrictions usage value" } },
        { 20, { 0 }, { "Elements with soft restriction: Oneway were traversed" } },
        { 0, { 1 }, { "Insufficient number of stops" } },
        { 22, {}, { "No path was found between the stops" } },
        { 34, { 0 }, {} },
        { 99, {}, { "Network Analyst Error" } },
        { -1, {}, { "Network Analyst Error" } },
    };
    // EXPECT keeps the loop going after a mismatch, and the streamed code tells which row failed.
    for (const Case& c : cases)
        EXPECT_EQ(f.messages(c.code, c.details), c.expected) << "code " << c.code;
}

// Missing subjects are handled in three ways: an emptied attribute list gives no message, stops
// without a readable list give the unfilled template, and null parameters give nothing even for a
// code that otherwise falls back to its template.
TEST(SolveConditionTest, WithoutListsOrParametersNothingIsSaid)
{
    Fixture f;
    f.parameters.setRestrictionAttributeNames({});
    f.parameters.setAttributeParameterValues({});
    EXPECT_TRUE(f.messages(11, { 0 }).isEmpty());
    EXPECT_TRUE(f.messages(20, { 0 }).isEmpty());
    EXPECT_TRUE(f.messages(15, { 0 }).isEmpty());

    // Stops given as a layer: the template as it is.
    NAFeaturesAsLayer layer;
    // A layer has no stop list to look index 0 up in, so the name that a feature set would supply
    // is not available.
    f.parameters.setStops(&layer);
    EXPECT_EQ(f.messages(1, { 0 }), QStringList { "%1 was not located" });

    SolveCondition condition(1);
    condition.setDetails({ 0 });
    EXPECT_TRUE(condition.messagesForCondition(nullptr).isEmpty());
    // The default code is 34, the one that yields no message in the table above even when it has
    // details.
    EXPECT_EQ(SolveCondition().solveCode(), 34);
    EXPECT_TRUE(SolveCondition().details().isEmpty());
}
