// Route, closest-facility and service-area results read from solve replies.

#include "features/FeatureSet.h"
#include "features/Graphic.h"
#include "routing/ClosestFacilityResult.h"
#include "routing/RoutingResult.h"
#include "routing/Routing_result_impl.h"
#include "routing/ServiceAreaResult.h"

#include "compressed_line.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>

using namespace VexaRuntimeQt;

namespace {

// Makes a polyline feature set with one two-point line per id. The cost is 1.5 times the id, so a
// test can tell from the minutes which graphic a route came from: id 2 costs 3 and id 9 costs
// 13.5.
QString routes_set(const QList<int>& ids)
{
    QString features;
    for (int id : ids) {
        if (!features.isEmpty())
            features += ",";
        // Each arg() call fills the lowest-numbered marker left, so the id goes to %1 and the cost
        // to %2.
        features += QString(R"({"attributes":{"ObjectID":%1,"Total_Minutes":%2},"geometry":{"paths":[[[0,0],[1,1]]]}})")
                        .arg(id)
                        .arg(id * 1.5);
    }
    return QString(R"({"geometryType":"vexaGeometryPolyline","spatialReference":{"wkid":4326},"features":[%1]})")
        .arg(features);
}

// The text is a template: %1 stands for the wkid and must be filled with arg() before use, as it
// is no valid JSON until then.
const char* point_set = R"({"geometryType":"vexaGeometryPoint","spatialReference":{"wkid":%1},
    "features":[{"attributes":{"ObjectID":1},"geometry":{"x":1,"y":2}}]})";

} // namespace

// Graphics 1 and 2 meet directions for routes 2 and 7. The graphics decide which routes exist: 1
// becomes a route without name or directions, 2 gets both, and 7 has no graphic and drops out.
TEST(ResultReplyTest, RoutesComeFromGraphicsMatchedToDirectionsById)
{
    // The compressed line fills %1 and the route graphics fill %2, in the order of the arg() calls
    // below.
    const QString reply = QString(R"({"directions":[{"routeId":2,"routeName":"Two",
        "summary":{"totalLength":3.5,"totalTime":12,"totalDriveTime":10,
                   "envelope":{"xmin":0,"ymin":0,"xmax":1,"ymax":1,"spatialReference":{"wkid":4326}}},
        "features":[{"attributes":{"length":3.5,"time":10,"maneuverType":"vexaDMTDepart","text":"Go"},
                     "compressedGeometry":"%1"},{}]},
        {"routeId":7,"routeName":"Dropped"}],
        "routes":%2,"messages":[{"type":1,"description":"a"},{},{"type":2,"description":"b"},{"type":3}]})")
                              .arg(compressed_line({ { 0, 0 }, { 1, 1 } }, 1000))
                              .arg(routes_set({ 1, 2 }));
    RoutingResult result;
    result.fromJson(reply);
    EXPECT_EQ(result.parent(), nullptr);
    const QList<Route> routes = result.routes();
    ASSERT_EQ(routes.size(), 2);
    EXPECT_EQ(routes.at(0).routeName(), "");
    EXPECT_TRUE(routes.at(0).routingDirections().isEmpty());
    // The cost comes from the graphic's Total_Minutes attribute, 1 * 1.5.
    EXPECT_EQ(routes.at(0).totalCost("Minutes"), 1.5);
    EXPECT_EQ(routes.at(1).routeName(), "Two");
    EXPECT_EQ(routes.at(1).totalMiles(), 3.5);
    // The summary has a single totalLength, and until units are converted it stands for both miles
    // and kilometers.
    EXPECT_EQ(routes.at(1).totalKilometers(), 3.5);
    // The summary's totalTime of 12 wins here over the graphic's own Total_Minutes of 3.
    EXPECT_EQ(routes.at(1).totalMinutes(), 12);
    EXPECT_EQ(routes.at(1).envelope().spatialReference().wkid(), 4326);
    // The second direction feature is an empty object and yields no direction.
    ASSERT_EQ(routes.at(1).routingDirections().size(), 1);
    const RoutingDirection direction = routes.at(1).routingDirections().at(0);
    EXPECT_EQ(direction.maneuver(), RoutingManeuverDepart);
    // The direction feature names no spatial reference itself, so 4326 has to be supplied from
    // elsewhere in the reply.
    EXPECT_EQ(direction.geometry().spatialReference().wkid(), 4326);
    EXPECT_EQ(result.messages().size(), 3); // the empty object is skipped
    EXPECT_EQ(result.messages().at(2).type(), 3);
    // The route graphic a copy hands out lives as long as the result.
    Graphic* graphic = result.routes().at(1).route();
    ASSERT_NE(graphic, nullptr);
    EXPECT_EQ(graphic->attributeValue("ObjectID").toInt(), 2);

    // The factors are 60 for times, 2 for miles and 3 for kilometers. The total is taken anew from
    // the graphic, 3 * 60 = 180, replacing the summary's 12, while the direction's own time is
    // scaled, 10 * 60 = 600.
    result.get_routing_impl()->convert_units("Minutes", "Minutes", 60, 2, 3);
    EXPECT_EQ(result.routes().at(1).totalMinutes(), 180);
    EXPECT_EQ(result.routes().at(1).routingDirections().at(0).time(), 600);
}

// A directions member that is no array counts as absent, and then each graphic yields a route.
// Members given as {} read as null and not as empty feature sets, so callers have to check the
// pointers.
TEST(ResultReplyTest, WithoutDirectionsEachGraphicIsARouteAndEmptyPartsAreNull)
{
    RoutingResult result;
    result.fromJson(QString(R"({"routes":%1,"stops":{},"barriers":{},"directions":"none"})").arg(routes_set({ 5, 6 })));
    ASSERT_EQ(result.routes().size(), 2);
    // Graphic 6 carries a Total_Minutes of 9, but without a summary or a unit conversion the total
    // stays 0.
    EXPECT_EQ(result.routes().at(1).totalMinutes(), 0);
    EXPECT_EQ(result.routes().at(1).routeId(), 0);
    EXPECT_EQ(result.stops(), nullptr);
    EXPECT_EQ(result.pointBarriers(), nullptr);
    EXPECT_EQ(result.barriers(), nullptr);

    RoutingResult summary;
    // The direction matches graphic 1 but its summary is empty, so the lengths fall back to 0 and
    // the envelope to an empty one.
    summary.fromJson(QString(R"({"directions":[{"routeId":1,"summary":{}}],"routes":%1})").arg(routes_set({ 1 })));
    ASSERT_EQ(summary.routes().size(), 1);
    EXPECT_EQ(summary.routes().at(0).totalMiles(), 0);
    EXPECT_TRUE(summary.routes().at(0).envelope().isEmpty());

    RoutingResult nothing;
    // An answer that is no JSON at all, such as an error page, leaves the result empty.
    nothing.fromJson("<html>");
    EXPECT_TRUE(nothing.routes().isEmpty());
    EXPECT_TRUE(nothing.messages().isEmpty());
}

TEST(ResultReplyTest, CombinedBarriersAndFacilityResults)
{
    ServiceAreaResult area;
    // The two-argument arg() replaces both markers in one pass. The barriers get wkid 3857 and the
    // polylines 4326, so the check below shows which set the combined barriers took their
    // reference from.
    area.setJson(QString(R"({"polygonBarriers":%1,"saPolygons":{},"saPolylines":%2,"messages":[1,{"type":4},[]]})")
                     .arg(QString(point_set).arg(3857), QString(point_set).arg(4326)));
    EXPECT_EQ(area.serviceAreaPolygons(), nullptr);
    ASSERT_NE(area.serviceAreaPolylines(), nullptr);
    FeatureSet* barriers = area.barriers();
    ASSERT_NE(barriers, nullptr);
    EXPECT_EQ(barriers->features().size(), 1);
    EXPECT_EQ(barriers->spatialReference().wkid(), 3857);
    EXPECT_EQ(area.barriers(), barriers); // built once
    // The route result skips an empty message object, whereas this class keeps even the number 1
    // and the empty array.
    EXPECT_EQ(area.messages().size(), 3); // every element, objects or not
    EXPECT_EQ(area.toString(), "ServiceAreaResult [Facilities=]");

    ClosestFacilityResult closest;
    EXPECT_EQ(closest.toString(), "ClosestFacilityResult [Facilities=]");
    closest.setJson(QString(R"({"routes":%1,"facilities":%2,"messages":[{"type":1},{"type":2},{"type":3}]})")
                        .arg(routes_set({ 9 }), QString(point_set).arg(4326)));
    ASSERT_EQ(closest.routes().size(), 1);
    EXPECT_EQ(closest.routes().at(0).totalCost("Minutes"), 13.5);
    ASSERT_NE(closest.facilities(), nullptr);
    EXPECT_TRUE(closest.toString().startsWith("ClosestFacilityResult [Facilities=FeatureSet [displayFieldName="));
    EXPECT_EQ(closest.messages().size(), 3);
    EXPECT_EQ(closest.messages().at(1).type(), 2);
}

// Replies are outside input: huge lists and broken parts read in bounded
// time.
TEST(ResultReplyTest, LargeAndBrokenRepliesReadInBoundedTime)
{
    QString features;
    // One feature takes under 80 characters, so this single allocation holds the whole list and
    // the loop never has to move the text.
    features.reserve(100000 * 80);
    // Every seventh line, starting with the first, has an "A" in place of the "1", so the decoder
    // does not see the same text each time.
    for (int i = 0; i < 100000; ++i)
        features += QString(R"({"attributes":{"length":1,"time":1},"compressedGeometry":"+1+%1+0"},)").arg(i % 7 ? "1" : "A");
    // JSON allows no comma after the last element. Left in, it would make the whole reply
    // unparsable, and the test would time a failed parse instead of the readers.
    features.chop(1);
    QString messages;
    for (int i = 0; i < 1000; ++i)
        messages += "7,";
    messages.chop(1);
    // The directions name a route with 100000 features, but the routes member has a text where its
    // feature list belongs.
    const QString reply = QString(R"({"directions":[{"routeId":1,"features":[%1]}],"routes":{"features":"none"},
        "messages":[%2]})")
                              .arg(features, messages);
    QElapsedTimer timer;
    timer.start();
    RoutingResult result;
    result.fromJson(reply);
    EXPECT_TRUE(result.routes().isEmpty()); // no route graphics: no routes
    // The messages are bare numbers, which the route result drops; the closest-facility result
    // below keeps all 1000 of them.
    EXPECT_TRUE(result.messages().isEmpty());
    ClosestFacilityResult closest;
    closest.setJson(reply);
    EXPECT_EQ(closest.messages().size(), 1000);
    EXPECT_LT(timer.elapsed(), 60000);
}
