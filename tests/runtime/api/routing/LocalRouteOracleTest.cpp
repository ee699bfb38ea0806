// Local routes on generated grids against two oracles: networkx's shortest
// paths over the same network (totals and each solved stop's cumulative
// minutes), and the bare engine's solve of the same settings (totals, stop
// sequences and every direction), in several languages and every style.

#include "local_route_grid.h"

#include "routing/engine_route_task.h"

#include "features/FeatureSet.h"
#include "routing/AttributeParameterValue.h"
#include "routing/LocalRouteTask.h"
#include "routing/Local_route_task_parameters_impl.h"
#include "routing/RouteTaskParameters.h"
#include "routing/RoutingResult.h"
#include "vocabulary/directions_lists.h"

#include <QFile>

#include <cmath>
#include <memory>

namespace {

using namespace VexaRuntimeQt;
using local_route_grid::Placed_stop;
namespace Na = Vexa_runtimecore::Network_analyst;

std::unique_ptr<RouteTaskParameters> route_parameters(
    LocalRouteTask& task, const local_route_grid::Grid& grid, const std::vector<Placed_stop>& stops)
{
    std::unique_ptr<RouteTaskParameters> parameters(task.defaultParameters());
    parameters->setParent(nullptr);
    QList<Graphic*> graphics;
    for (const Placed_stop& stop : stops)
        graphics.append(grid.stop_graphic(stop));
    parameters->setStops(local_route_grid::collection(graphics, parameters.get()));
    parameters->setReturnStops(true);
    parameters->setRestrictUTurns(UTurnRestrictionAllowBacktrack);
    parameters->setUseHierarchy(false);
    parameters->setImpedanceAttributeName(QStringLiteral("Minutes"));
    parameters->setAccumulateAttributeNames({ QStringLiteral("Meters") });
    auto* prohibited = new AttributeParameterValue(parameters.get());
    prohibited->setAttributeName(QStringLiteral("Oneway"));
    prohibited->setParameterName(QStringLiteral("Restriction Usage"));
    prohibited->setValue(QStringLiteral("Prohibited"));
    parameters->setAttributeParameterValues({ prohibited });
    return parameters;
}

bool near(double value, double expected, double relative)
{
    return std::abs(value - expected) <= relative * std::max(1.0, std::abs(expected));
}

TEST(LocalRouteOracleTest, TotalsAndStopCostsEqualNetworkx)
{
    int routes = 0;
    int agreeing = 0;
    for (std::uint32_t g = 0; g < 4; ++g) {
        const local_route_grid::Grid grid("local_route_oracle_" + std::to_string(g), 7 + int(g), 2320 + g);
        LocalRouteTask task(grid.path(), grid.network(), false);
        ASSERT_TRUE(task.isValid());
        std::mt19937 random(23200 + g);
        std::vector<std::vector<Placed_stop>> cases;
        for (int r = 0; r < 25; ++r)
            cases.push_back(grid.random_stops(random, 2 + r % 4));
        const auto expected = grid.oracle(cases);
        ASSERT_EQ(expected.size(), cases.size());
        for (std::size_t r = 0; r < cases.size(); ++r, ++routes) {
            SCOPED_TRACE("grid " + std::to_string(g) + " route " + std::to_string(r));
            const auto parameters = route_parameters(task, grid, cases[r]);
            const std::unique_ptr<RoutingResult> result(task.solveSynchronously(parameters.get()));
            ASSERT_TRUE(result);
            ASSERT_EQ(result->routes().size(), 1);
            const Route route = result->routes().at(0);
            const double minutes = expected[r].cumulative_minutes.back();
            bool same = near(route.totalCost(QStringLiteral("Minutes")), minutes, 1e-9);
            EXPECT_TRUE(same) << route.totalCost(QStringLiteral("Minutes")) << " networkx " << minutes;
            EXPECT_TRUE(near(route.totalMinutes(), minutes, 1e-9));
            EXPECT_TRUE(near(route.totalKilometers(), expected[r].meters / 1000, 1e-9))
                << route.totalKilometers() << " networkx " << expected[r].meters / 1000;
            EXPECT_TRUE(near(route.totalMiles(), expected[r].meters / 1609.344, 1e-9));
            ASSERT_TRUE(result->stops());
            const QList<Graphic*> stops = result->stops()->features();
            ASSERT_EQ(std::size_t(stops.size()), cases[r].size());
            for (int s = 0; s < stops.size(); ++s) {
                // The solved values travel as texts of six significant digits.
                const double at = stops.at(s)->attributeValue(QStringLiteral("Attr_Minutes")).toDouble();
                const bool stop_same = near(at, expected[r].cumulative_minutes[std::size_t(s)], 5e-6);
                EXPECT_TRUE(stop_same) << "stop " << s << ": " << at << " networkx "
                                       << expected[r].cumulative_minutes[std::size_t(s)];
                EXPECT_EQ(stops.at(s)->attributeValue(QStringLiteral("Status")).toInt(), 1);
                EXPECT_EQ(stops.at(s)->attributeValue(QStringLiteral("Sequence")).toInt(), s + 1);
                same = same && stop_same;
            }
            agreeing += same;
        }
    }
    EXPECT_EQ(routes, 100);
    EXPECT_EQ(agreeing, routes);
}

// The same settings solved by a route task of the engine's own, with the
// same directions document.
Na::Solved_route bare_solve(const local_route_grid::Grid& grid, Na::Route_settings& settings, const QString& style,
    const QString& language)
{
    Na::Route_task bare(grid.located.streets.network);
    QFile document(directions_language_resource(style, language));
    EXPECT_TRUE(document.open(QIODevice::ReadOnly | QIODevice::Text));
    bare.set_directions_language(document.readAll().toStdString());
    return bare.solve(settings);
}

TEST(LocalRouteOracleTest, ResultsEqualTheBareEngineInLanguagesAndStyles)
{
    const local_route_grid::Grid grid("local_route_engine", 8, 2330);
    std::mt19937 random(2331);
    const std::vector<std::pair<QString, QString>> choices { { QStringLiteral("NA Plenar"), QStringLiteral("en") },
        { QStringLiteral("NA Plenar"), QStringLiteral("de") }, { QStringLiteral("NA Campus"), QStringLiteral("en") },
        { QStringLiteral("NA Navigation"), QStringLiteral("en") } };
    int compared = 0;
    int equal = 0;
    for (const auto& [style, language] : choices) {
        LocalRouteTask task(grid.path(), grid.network(), false);
        for (int r = 0; r < 10; ++r) {
            SCOPED_TRACE((style + QLatin1Char(' ') + language).toStdString() + " route " + std::to_string(r));
            const auto parameters = route_parameters(task, grid, grid.random_stops(random, 2 + r % 4));
            parameters->setReturnDirections(true);
            parameters->setDirectionsStyleName(style);
            parameters->setDirectionsLanguage(language);
            const std::unique_ptr<RoutingResult> result(task.solveSynchronously(parameters.get()));
            ASSERT_TRUE(result);
            // The parameters' settings now hold what the task wrote before
            // solving its copy (impedance, accumulations).
            const auto* impl = static_cast<Local_route_task_parameters_impl*>(parameters->get_impl());
            Na::Route_settings settings = *impl->route_settings();
            const Na::Solved_route expected = bare_solve(grid, settings, style, language);
            const Route route = result->routes().at(0);
            bool same = route.totalCost(QStringLiteral("Minutes")) == expected.total("Minutes")
                && route.totalCost(QStringLiteral("Meters")) == expected.total("Meters");
            EXPECT_TRUE(same) << "totals";
            const QList<Graphic*> stops = result->stops()->features();
            EXPECT_EQ(std::size_t(stops.size()), settings.stops.size());
            for (int s = 0; same && s < stops.size(); ++s)
                same = stops.at(s)->attributeValue(QStringLiteral("Sequence")).toInt()
                    == settings.stops[std::size_t(s)].sequence;
            EXPECT_TRUE(same) << "sequences";
            const QList<RoutingDirection> directions = route.routingDirections();
            EXPECT_EQ(std::size_t(directions.size()), expected.directions.size());
            same = same && std::size_t(directions.size()) == expected.directions.size() && !directions.isEmpty();
            for (int d = 0; same && d < directions.size(); ++d) {
                const Na::Directions_item& item = expected.directions[std::size_t(d)];
                same = int(directions.at(d).maneuver()) == item.maneuver_type
                    && directions.at(d).length() == item.length && directions.at(d).time() == item.time
                    && directions.at(d).text() == QString::fromStdString(item.strings.front().text);
                EXPECT_TRUE(same) << "direction " << d << ": " << directions.at(d).text().toStdString() << " | "
                                  << item.strings.front().text << " " << directions.at(d).time() << " " << item.time
                                  << " " << directions.at(d).length() << " " << item.length;
            }
            ++compared;
            equal += same;
        }
    }
    EXPECT_EQ(equal, compared);
}

} // namespace
