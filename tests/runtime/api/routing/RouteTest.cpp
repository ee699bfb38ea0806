// Routes: totals from the route graphic, unit conversion, and the route
// graphic that copies share.

#include "features/Graphic.h"
#include "geometry/Point.h"
#include "routing/Route.h"
#include "routing/Route_impl.h"
#include "routing/Routing_direction_impl.h"

#include <gtest/gtest.h>

#include <QPointer>

#include <memory>

using namespace VexaRuntimeQt;

namespace {

Graphic* route_graphic(const QVariantMap& attributes, QObject* parent = nullptr)
{
    return new Graphic(Point(0, 0), Symbol(), attributes, parent);
}

} // namespace

TEST(RouteTest, TotalCostAndUnitConversion)
{
    Route empty;
    EXPECT_EQ(empty.totalCost("Minutes"), 0);
    empty.setTotalDriveMinutes(2);
    empty.setTotalWaitMinutes(3);
    empty.setTotalViolationMinutes(4);
    RoutingDirection direction;
    direction.get_impl().set_time(1.5);
    direction.get_impl().set_length(7);
    empty.setRoutingDirections({ direction });
    empty.get_impl().convert_units("Hours", "Meters", 60, 1 / 1609.344, 0.001);
    EXPECT_EQ(empty.totalMinutes(), 0);
    EXPECT_EQ(empty.totalMiles(), 0);
    EXPECT_EQ(empty.totalKilometers(), 0);
    EXPECT_EQ(empty.totalDriveMinutes(), 120);
    EXPECT_EQ(empty.totalWaitMinutes(), 180);
    EXPECT_EQ(empty.totalViolationMinutes(), 240);
    EXPECT_EQ(empty.routingDirections().at(0).time(), 90);
    EXPECT_EQ(empty.routingDirections().at(0).length(), 7);
    EXPECT_EQ(direction.time(), 1.5); // the caller's copy is untouched

    Route route;
    route.setRoute(route_graphic({ { "Total_Minutes", 2.5 }, { "Total_Meters", 1609.344 }, { "Total_Name", "x" } }));
    EXPECT_EQ(route.totalCost("Minutes"), 2.5);
    EXPECT_EQ(route.totalCost("Name"), 0);
    EXPECT_EQ(route.totalCost("Missing"), 0);
    route.get_impl().convert_units("Minutes", "", 60, 1, 1);
    EXPECT_EQ(route.totalMinutes(), 0); // an empty name changes nothing
    route.get_impl().convert_units("Minutes", "Meters", 60, 1 / 1609.344, 0.001);
    EXPECT_EQ(route.totalMinutes(), 150);
    EXPECT_DOUBLE_EQ(route.totalMiles(), 1);
    EXPECT_DOUBLE_EQ(route.totalKilometers(), 1.609344);
    EXPECT_EQ(route.totalStopMinutes(), 0);
}

TEST(RouteTest, ReplacedAndDestroyedGraphics)
{
    QObject owner;
    Route route;
    auto* a = route_graphic({}, &owner);
    auto* b = route_graphic({}, &owner);
    route.setRoute(a);
    route.setRoute(b);
    delete a;
    EXPECT_EQ(route.route(), b);
    delete b;
    EXPECT_EQ(route.route(), nullptr);

    // A graphic given without parent and then replaced is left alone.
    QPointer<Graphic> loose = route_graphic({});
    route.setRoute(loose);
    route.setRoute(nullptr);
    ASSERT_FALSE(loose.isNull());
    delete loose.data();
}

// Copies share one route graphic: the pointer a copy hands out stays valid
// while any copy lives, and the last copy deletes a parentless graphic.
TEST(RouteTest, CopiesShareTheRouteGraphic)
{
    QPointer<Graphic> graphic = route_graphic({ { "Total_Minutes", 3 } });
    auto first = std::make_unique<Route>();
    first->setRoute(graphic);
    first->setRouteName("R");
    Graphic* handed_out = Route(*first).route();
    EXPECT_EQ(handed_out, graphic.data());
    EXPECT_FALSE(graphic.isNull());

    Route second;
    second = *first;
    second.setRouteName("S");
    EXPECT_EQ(first->routeName(), "R");
    first.reset();
    ASSERT_FALSE(graphic.isNull());
    EXPECT_EQ(second.totalCost("Minutes"), 3);
    second = Route();
    EXPECT_TRUE(graphic.isNull());

    // A graphic with a parent outlives every copy.
    QObject owner;
    QPointer<Graphic> owned = route_graphic({}, &owner);
    {
        Route holder;
        holder.setRoute(owned);
        Route copy(holder);
    }
    EXPECT_FALSE(owned.isNull());
}
