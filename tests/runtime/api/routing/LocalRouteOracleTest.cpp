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

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

using namespace VexaRuntimeQt;
using local_route_grid::Placed_stop;
namespace Na = Vexa_runtimecore::Network_analyst;

// Stops in order; a restriction point barrier at the middle of each blocked
// edge (index) closes it both ways.
std::unique_ptr<RouteTaskParameters> route_parameters(LocalRouteTask& task, const local_route_grid::Grid& grid,
    const std::vector<Placed_stop>& stops, const std::vector<int>& blocked = {})
{
    // Parameters come from the task rather than from a constructor, so they already carry solver
    // settings for this network and the setters below write straight into them.
    std::unique_ptr<RouteTaskParameters> parameters(task.defaultParameters());
    // Taken from any QObject parent so that the unique_ptr is the sole owner and decides when the
    // parameters are deleted.
    parameters->setParent(nullptr);
    QList<Graphic*> graphics;
    for (const Placed_stop& stop : stops)
        graphics.append(grid.stop_graphic(stop));
    parameters->setStops(local_route_grid::collection(graphics, parameters.get()));
    if (!blocked.empty()) {
        QList<Graphic*> barriers;
        for (const int e : blocked) {
            // Blocked edges are counted from zero, while ends() counts from one: index 0 asks for
            // ends(1), and index 19 for ends(20). Dropping the + 1 would close the neighbouring
            // edge in the list instead of the one the oracle was told about.
            const auto [a, b] = grid.located.ends(e + 1);
            barriers.append(new Graphic(Point((a.x + b.x) / 2, (a.y + b.y) / 2), Symbol(), {}));
        }
        parameters->setPointBarriers(local_route_grid::collection(barriers, parameters.get()));
    }
    // Needed by the stop checks: default parameters leave the solved stops out of the result, and
    // result->stops() would then be missing.
    parameters->setReturnStops(true);
    // A plain shortest path may turn back at any node, so the solver must not forbid U-turns, or
    // its totals could exceed those of networkx.
    parameters->setRestrictUTurns(UTurnRestrictionAllowBacktrack);
    // A search by hierarchy prefers the higher road classes and may miss the least cost, which an
    // exact oracle would report as a difference.
    parameters->setUseHierarchy(false);
    parameters->setImpedanceAttributeName(QStringLiteral("Minutes"));
    // The route must be least in minutes while its meters are only summed along it; the kilometer,
    // mile and Meters totals compared below rest on this.
    parameters->setAccumulateAttributeNames({ QStringLiteral("Meters") });
    // The usage of Oneway is set explicitly because its default in these networks is the factor
    // 0.5, not a ban. Prohibited closes the wrong direction completely, so that both sides search
    // the same set of allowed streets.
    auto* prohibited = new AttributeParameterValue(parameters.get());
    prohibited->setAttributeName(QStringLiteral("Oneway"));
    prohibited->setParameterName(QStringLiteral("Restriction Usage"));
    prohibited->setValue(QStringLiteral("Prohibited"));
    parameters->setAttributeParameterValues({ prohibited });
    return parameters;
}

bool near(double value, double expected, double relative)
{
    // The tolerance is relative but never falls below that of an expected value of 1. With 1e-9,
    // an expected 200 allows 2e-7, while an expected 0 still allows 1e-9 instead of demanding
    // equality. A NaN value compares false and so counts as different.
    return std::abs(value - expected) <= relative * std::max(1.0, std::abs(expected));
}

// Whether the solve of the route gives networkx's answer: its totals and
// each solved stop's cumulative minutes, or no route where networkx finds
// no path.
bool solves_as_networkx(LocalRouteTask& task, const local_route_grid::Grid& grid, const std::vector<Placed_stop>& stops,
    const local_route_grid::Grid::Expected& expected, const std::vector<int>& blocked = {})
{
    const auto parameters = route_parameters(task, grid, stops, blocked);
    const std::unique_ptr<RoutingResult> result(task.solveSynchronously(parameters.get()));
    // An empty list of minutes is how the oracle says that no path exists. Agreement then means a
    // null result or one without routes, and nothing further can be compared.
    if (expected.cumulative_minutes.empty()) {
        EXPECT_TRUE(!result || result->routes().isEmpty()) << "networkx finds no path";
        return !result || result->routes().isEmpty();
    }
    EXPECT_TRUE(result);
    // Checked by hand after the expectation, since EXPECT_TRUE does not stop the function and the
    // lines below dereference the result and take its first route.
    if (!result || result->routes().size() != 1) {
        ADD_FAILURE() << "no route";
        return false;
    }
    const Route route = result->routes().at(0);
    const double minutes = expected.cumulative_minutes.back();
    // The returned flag combines the Minutes total and the stops' minutes. The kilometers, miles,
    // Status and Sequence below fail the test through their own expectations but do not change the
    // count of agreeing routes.
    bool same = near(route.totalCost(QStringLiteral("Minutes")), minutes, 1e-9);
    EXPECT_TRUE(same) << route.totalCost(QStringLiteral("Minutes")) << " networkx " << minutes;
    EXPECT_TRUE(near(route.totalMinutes(), minutes, 1e-9));
    EXPECT_TRUE(near(route.totalKilometers(), expected.meters / 1000, 1e-9))
        << route.totalKilometers() << " networkx " << expected.meters / 1000;
    // A mile is 1609.344 meters, so 3218.688 meters are expected as 2 miles.
    EXPECT_TRUE(near(route.totalMiles(), expected.meters / 1609.344, 1e-9));
    EXPECT_TRUE(result->stops());
    if (!result->stops())
        return false;
    const QList<Graphic*> solved = result->stops()->features();
    EXPECT_EQ(std::size_t(solved.size()), stops.size());
    // Without this return, a longer list of solved stops would index past the end of the expected
    // minutes.
    if (std::size_t(solved.size()) != stops.size())
        return false;
    for (int s = 0; s < solved.size(); ++s) {
        // The solved values travel as texts of six significant digits.
        const double at = solved.at(s)->attributeValue(QStringLiteral("Attr_Minutes")).toDouble();
        // Rounding to six significant digits moves a value by at most 5e-6 of itself: 123.4567
        // arrives as 123.457, off by 0.0003 where about 0.0006 is allowed. The 1e-9 used for the
        // totals would fail here.
        const bool stop_same = near(at, expected.cumulative_minutes[std::size_t(s)], 5e-6);
        EXPECT_TRUE(stop_same) << "stop " << s << ": " << at << " networkx "
                               << expected.cumulative_minutes[std::size_t(s)];
        EXPECT_EQ(solved.at(s)->attributeValue(QStringLiteral("Status")).toInt(), 1);
        // These routes keep the order given, so the stop at index s is visited as number s + 1 and
        // its minutes can be compared by the same index.
        EXPECT_EQ(solved.at(s)->attributeValue(QStringLiteral("Sequence")).toInt(), s + 1);
        same = same && stop_same;
    }
    return same;
}

TEST(LocalRouteOracleTest, TotalsAndStopCostsEqualNetworkx)
{
    int routes = 0;
    int agreeing = 0;
    for (std::uint32_t g = 0; g < 4; ++g) {
        // Size and seed both change with g, giving four different networks with sizes 7 to 10. The
        // seeds are fixed, so a failure named by grid and route can be run again.
        const local_route_grid::Grid grid("local_route_oracle_" + std::to_string(g), 7 + int(g), 2320 + g);
        LocalRouteTask task(grid.path(), grid.network(), false);
        ASSERT_TRUE(task.isValid());
        std::mt19937 random(23200 + g);
        std::vector<std::vector<Placed_stop>> cases;
        // The remainder makes the number of stops run through 2, 3, 4 and 5.
        for (int r = 0; r < 25; ++r)
            cases.push_back(grid.random_stops(random, 2 + r % 4));
        // The oracle gets the cases of a grid in one call and answers in the same order; the size
        // check that follows guards the indexing by r.
        const auto expected = grid.oracle(cases);
        ASSERT_EQ(expected.size(), cases.size());
        for (std::size_t r = 0; r < cases.size(); ++r, ++routes) {
            SCOPED_TRACE("grid " + std::to_string(g) + " route " + std::to_string(r));
            // The bool adds 1 or 0, so the loop goes on after a disagreement and the final count
            // shows how many routes differ.
            agreeing += solves_as_networkx(task, grid, cases[r], expected[r]);
        }
    }
    // Four grids of 25 routes. The fixed number keeps the comparison after it from passing on an
    // empty run.
    EXPECT_EQ(routes, 100);
    EXPECT_EQ(agreeing, routes);
}

// Stops placed exactly on junctions (as an application that snaps to
// intersections places them) among stops beside streets, with two streets
// closed at their middles in each route, whose halves are dead ends and
// whose ends often carry a stop: a stop on a junction leaves and arrives by
// any street there, whichever edge it was located on and whatever that
// edge's one-way direction, as networkx's route from and to that node. A
// junction's cost is paid on arriving at it, never on leaving it.
TEST(LocalRouteOracleTest, StopsOnJunctionsLeaveAndArriveByAnyStreetAsNetworkx)
{
    int routes = 0;
    int agreeing = 0;
    int junction_stops = 0;
    for (std::uint32_t g = 0; g < 4; ++g) {
        const local_route_grid::Grid grid("local_route_junctions_" + std::to_string(g), 6 + int(g), 2750 + g);
        LocalRouteTask task(grid.path(), grid.network(), false);
        ASSERT_TRUE(task.isValid());
        const auto& network = grid.located.grid.network;
        const int edges = grid.located.grid.edge_count();
        std::mt19937 random(27500 + g);
        std::uniform_int_distribution<int> edge(0, edges - 1);
        // Junction numbers start at 1, which leaves 0 in Placed_stop::junction to mean a stop
        // beside a street.
        std::uniform_int_distribution<std::int64_t> junction(1, network.junction_count);
        std::uniform_real_distribution<double> unit(0, 1);
        std::vector<std::vector<Placed_stop>> cases;
        std::vector<std::vector<int>> blocked;
        for (int r = 0; r < 30; ++r) {
            std::vector<int> closed { edge(random) };
            // Drawn again until the two edges differ; the same edge twice would put both barriers
            // on one point and close a single street.
            while (closed.size() < 2) {
                const int e = edge(random);
                if (e != closed.front())
                    closed.push_back(e);
            }
            std::vector<Placed_stop> stops;
            for (int s = 0, count = 2 + r % 4; s < count; ++s) {
                // One draw picks the kind of stop: 30 percent at an end of a closed street, 40
                // percent on a random junction and 30 percent beside a street.
                const double kind = unit(random);
                if (kind < 0.3) {
                    // The remainder alternates between the two closed streets, so stops of this
                    // kind at s = 0 and s = 1 belong to different ones.
                    const auto& end = network.edges[std::size_t(closed[std::size_t(s % 2)])];
                    stops.push_back({ 0, 0, unit(random) < 0.5 ? end.from : end.to });
                } else if (kind < 0.7) {
                    stops.push_back({ 0, 0, junction(random) });
                } else {
                    int e = edge(random);
                    // Closed streets are left out because their barrier sits at the middle, where
                    // a stop beside the street could fall too. The fraction drawn next lies
                    // between 0.1 and 0.9, which keeps these stops off the junctions.
                    while (e == closed[0] || e == closed[1])
                        e = edge(random);
                    stops.push_back({ e, 0.1 + 0.8 * unit(random) });
                }
            }
            // Twice on one junction in a row: a leg of no length.
            if (r == 7)
                stops = { { 0, 0, 5 }, { 0, 0, 5 }, { 0, 0, 9 } };
            // Counted after the replacement for r == 7, so the count describes the stops that are
            // really solved.
            for (const Placed_stop& stop : stops)
                junction_stops += stop.junction > 0;
            cases.push_back(stops);
            // Both lists grow together, so that blocked[r] holds the closed streets of cases[r]
            // for the oracle and the solve alike.
            blocked.push_back(closed);
        }
        const auto expected = grid.oracle(cases, blocked);
        ASSERT_EQ(expected.size(), cases.size());
        for (std::size_t r = 0; r < cases.size(); ++r, ++routes) {
            SCOPED_TRACE("grid " + std::to_string(g) + " route " + std::to_string(r));
            agreeing += solves_as_networkx(task, grid, cases[r], expected[r], blocked[r]);
        }
    }
    EXPECT_EQ(routes, 120);
    EXPECT_EQ(agreeing, routes);
    // The grids hold 404 stops in all, of which about 286 are expected on junctions. The bound
    // leaves room for chance but fails if the mix drifts towards stops beside streets.
    EXPECT_GT(junction_stops, 200);
}

// Five stops, most on junctions, ordered by the solve after the first: the
// total is networkx's least over every order, and each stop's cumulative
// minutes are networkx's for the solve's order. The last stop is free, so
// an order that ends on a junction saves nothing on leaving it.
TEST(LocalRouteOracleTest, StopsOnJunctionsAreOrderedAsNetworkxOrdersThem)
{
    int routes = 0;
    int agreeing = 0;
    for (std::uint32_t g = 0; g < 2; ++g) {
        const local_route_grid::Grid grid("local_route_sequence_" + std::to_string(g), 6 + int(g), 2760 + g);
        LocalRouteTask task(grid.path(), grid.network(), false);
        ASSERT_TRUE(task.isValid());
        std::mt19937 random(27600 + g);
        std::uniform_int_distribution<std::int64_t> junction(1, grid.located.grid.network.junction_count);
        std::uniform_real_distribution<double> unit(0, 1);
        std::vector<std::vector<Placed_stop>> cases;
        for (int r = 0; r < 10; ++r) {
            // Distinct junctions: two stops on one would tie two orders.
            std::vector<Placed_stop> stops;
            for (const Placed_stop& beside : grid.random_stops(random, 5)) {
                Placed_stop stop = beside;
                // Each pass tries a junction with probability 0.7. A junction already taken leaves
                // the stop unchanged, and the loop draws again; when the draw fails, the stop
                // stays beside its street.
                while (unit(random) < 0.7 && stop.junction == 0) {
                    const std::int64_t j = junction(random);
                    if (std::none_of(stops.begin(), stops.end(), [&](const Placed_stop& s) { return s.junction == j; }))
                        stop = { 0, 0, j };
                }
                stops.push_back(stop);
            }
            cases.push_back(stops);
        }
        // The last argument asks the oracle for the orders too: besides the best one, each result
        // then carries a map from an order to its cumulative minutes. With the first of five stops
        // fixed, there are 24 orders.
        const auto expected = grid.oracle(cases, {}, true);
        ASSERT_EQ(expected.size(), cases.size());
        for (std::size_t r = 0; r < cases.size(); ++r, ++routes) {
            SCOPED_TRACE("grid " + std::to_string(g) + " route " + std::to_string(r));
            const auto parameters = route_parameters(task, grid, cases[r]);
            parameters->setFindBestSequence(true);
            parameters->setPreserveFirstStop(true);
            parameters->setPreserveLastStop(false);
            const std::unique_ptr<RoutingResult> result(task.solveSynchronously(parameters.get()));
            if (expected[r].cumulative_minutes.empty()) {
                EXPECT_TRUE(!result || result->routes().isEmpty()) << "networkx finds no path";
                agreeing += !result || result->routes().isEmpty();
                // The loop header still counts the route, so an agreed absence of a path adds one
                // to both counters.
                continue;
            }
            ASSERT_EQ(expected[r].order.size(), cases[r].size());
            ASSERT_TRUE(result && result->routes().size() == 1 && result->stops());
            const double minutes = expected[r].cumulative_minutes.back();
            const double total = result->routes().at(0).totalCost(QStringLiteral("Minutes"));
            bool same = near(total, minutes, 1e-9);
            EXPECT_TRUE(same) << total << " networkx " << minutes;
            // The solve's order, whose minutes networkx gives too: another
            // order may tie with networkx's best where a leg passes a stop.
            const QList<Graphic*> solved = result->stops()->features();
            ASSERT_EQ(std::size_t(solved.size()), cases[r].size());
            // Turns the stops' sequences into the stop index at each place, the form of the
            // oracle's keys. Sequences 1, 3, 4, 2, 5 give the order 0, 3, 1, 2, 4.
            std::vector<int> order(cases[r].size(), -1);
            for (int s = 0; s < solved.size(); ++s) {
                const int place = solved.at(s)->attributeValue(QStringLiteral("Sequence")).toInt() - 1;
                // The -1 marks a free place. A missing or zero Sequence gives place -1 and a
                // repeated one finds its place taken, so both stop the test before anything is
                // written out of range.
                ASSERT_TRUE(place >= 0 && place < solved.size() && order[std::size_t(place)] == -1);
                order[std::size_t(place)] = s;
            }
            const auto of_order = expected[r].orders.find(order);
            ASSERT_NE(of_order, expected[r].orders.end()) << "the first stop stays";
            for (int s = 0; s < solved.size(); ++s) {
                const int place = solved.at(s)->attributeValue(QStringLiteral("Sequence")).toInt() - 1;
                const double at = solved.at(s)->attributeValue(QStringLiteral("Attr_Minutes")).toDouble();
                // The oracle's minutes are listed by place in the order, not by input index, hence
                // the lookup by place although the loop runs over the stops.
                const bool stop_same = near(at, of_order->second[std::size_t(place)], 5e-6);
                EXPECT_TRUE(stop_same) << "stop " << s << " visited " << place + 1 << ": " << at << " networkx "
                                       << of_order->second[std::size_t(place)];
                same = same && stop_same;
            }
            agreeing += same;
        }
    }
    EXPECT_EQ(routes, 20);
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
    // The directions document has to be set before the solve, which writes the texts that are
    // compared afterwards.
    bare.set_directions_language(document.readAll().toStdString());
    // The settings are passed by non-const reference, and the caller reads the stops' sequences
    // from them after this call.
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
            // The generator is shared by the four choices, so each style and language is tried on
            // other stops.
            const auto parameters = route_parameters(task, grid, grid.random_stops(random, 2 + r % 4));
            parameters->setReturnDirections(true);
            parameters->setDirectionsStyleName(style);
            parameters->setDirectionsLanguage(language);
            const std::unique_ptr<RoutingResult> result(task.solveSynchronously(parameters.get()));
            ASSERT_TRUE(result);
            // The parameters' settings now hold what the task wrote before
            // solving its copy (impedance, accumulations).
            const auto* impl = static_cast<Local_route_task_parameters_impl*>(parameters->get_impl());
            // A copy, so that the bare solve cannot alter the settings that the parameters still
            // hold.
            Na::Route_settings settings = *impl->route_settings();
            const Na::Solved_route expected = bare_solve(grid, settings, style, language);
            const Route route = result->routes().at(0);
            // Compared exactly and without a tolerance: the same engine with the same settings
            // must give identical doubles, and any difference means that the task changed
            // something on the way.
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
            // Equal sizes make the indexing below valid, and the check for emptiness keeps two
            // missing lists of directions from counting as equal.
            same = same && std::size_t(directions.size()) == expected.directions.size() && !directions.isEmpty();
            for (int d = 0; same && d < directions.size(); ++d) {
                const Na::Directions_item& item = expected.directions[std::size_t(d)];
                // A direction's text is the first of the item's strings; the others are not
                // compared here.
                same = int(directions.at(d).maneuver()) == item.maneuver_type
                    && directions.at(d).length() == item.length && directions.at(d).time() == item.time
                    && directions.at(d).text() == QString::fromStdString(item.strings.front().text);
                // The loop ends once same is false, so the first differing direction is the one
                // printed.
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
